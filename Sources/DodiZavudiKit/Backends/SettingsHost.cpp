/*
 * Turns text into a link only if it parses strictly and passes the https rule.
 */
#include "DodiZavudiKit/Backends/SettingsHost.h"

namespace DodiZavudiKit {

std::optional<QUrl> SettingsLinks::httpsURL(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isAllowed(url))
        return std::nullopt;
    return url;
}

bool SettingsLinks::isAllowed(const QUrl& url) { return url.scheme().toLower() == u"https" && !url.host().isEmpty(); }

} // namespace DodiZavudiKit
