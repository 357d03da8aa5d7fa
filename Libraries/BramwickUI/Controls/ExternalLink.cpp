/*
 * Turns a click on the link into a call of the open action held by the link's environment, once
 * the address passes the check in opens(). The action is looked up at the click, not at
 * construction, so the value then in force decides.
 */
#include "BramwickUI/Controls/ExternalLink.h"

#include <QDesktopServices>

namespace BramwickUI {

OpenURLAction OpenURLAction::system()
{
    // Kept as one instance because equality compares the shared pointers: two separate custom()
    // actions never compare equal, even with the same function.
    static const OpenURLAction action = custom([](const QUrl& url) { QDesktopServices::openUrl(url); });
    return action;
}

OpenURLAction OpenURLAction::custom(std::function<void(const QUrl&)> open)
{
    return {std::make_shared<std::function<void(const QUrl&)>>(std::move(open))};
}

namespace EnvironmentKeys {
const EnvironmentKey<OpenURLAction> openURL{"openURL", [] { return OpenURLAction::system(); }};
}

ExternalLink::ExternalLink(const QString& title, const QUrl& url, QWidget* parent)
    : LinkButton(title + QStringLiteral(" \u2197"), LinkButtonStyle{13}, parent), m_url(url)
{
    setToolTip(url.toString(QUrl::FullyEncoded));
    connect(this, &ClickableControl::clicked, this, [this] {
        if (opens(m_url))
            Environment::of(this).value(EnvironmentKeys::openURL)(m_url);
    });
}

bool ExternalLink::opens(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace BramwickUI
