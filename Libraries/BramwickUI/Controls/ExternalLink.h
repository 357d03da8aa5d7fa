#pragma once

#include "BramwickUI/Controls/LinkButton.h"
#include "BramwickUI/Environment.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace BramwickUI {

// How a subtree opens addresses; the default hands them to the desktop's handler.
struct OpenURLAction {
    std::shared_ptr<std::function<void(const QUrl&)>> open;

    static OpenURLAction system();
    static OpenURLAction custom(std::function<void(const QUrl&)> open);
    void operator()(const QUrl& url) const { (*open)(url); }
    bool operator==(const OpenURLAction& other) const { return open == other.open; }
};

namespace EnvironmentKeys {
extern const EnvironmentKey<OpenURLAction> openURL;
}

// A text link to a web page: the title, a space and an arrow, the address as its tooltip. Only http
// and https addresses are opened; anything else stays unopened, whoever supplied it.
class ExternalLink : public LinkButton {
    Q_OBJECT

public:
    ExternalLink(const QString& title, const QUrl& url, QWidget* parent = nullptr);

    const QUrl& url() const { return m_url; }
    static bool opens(const QUrl& url);

private:
    QUrl m_url;
};

} // namespace BramwickUI
