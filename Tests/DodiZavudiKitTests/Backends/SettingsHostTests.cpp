/*
 * Checks which links settings may open: only https URLs that name a host, whether they come as
 * text or as a ready QUrl.
 */
#include "DodiZavudiKit/Backends/SettingsHost.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

TEST(SettingsLinksTest, OpensOnlyHttpsLinksWithAHost)
{
    // The scheme is matched without regard to case. A space in the host or the path makes the text
    // invalid instead of being escaped, and text without a scheme is not completed to https.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/help/page", true},
        {"HTTPS://example.org/help", true},
        {"http://example.org/", false},
        {"https:///path", false},
        {"mailto:help@example.org", false},
        {"file:///etc/passwd", false},
        {"lumo://open", false},
        {"/help/page", false},
        {"example.org/help", false},
        {"https://exa mple.org/", false},
        {"https://example.org/a b", false},
        {"", false},
    };
    for (const auto& [text, allowed] : cases) {
        SCOPED_TRACE(text);
        const std::optional<QUrl> url = SettingsLinks::httpsURL(QString::fromUtf8(text));
        EXPECT_EQ(url.has_value(), allowed);
        if (url) {
            EXPECT_EQ(url->host(), QStringLiteral("example.org"));
        }
    }
}

TEST(SettingsLinksTest, IsAllowedChecksSchemeAndHostOfAnyURL)
{
    QUrl url;
    // Built in steps so that one part is wrong at a time: first no host, then complete, then the
    // wrong scheme. An empty QUrl fails as well.
    url.setScheme(QStringLiteral("https"));
    EXPECT_FALSE(SettingsLinks::isAllowed(url));
    url.setHost(QStringLiteral("example.org"));
    EXPECT_TRUE(SettingsLinks::isAllowed(url));
    url.setScheme(QStringLiteral("http"));
    EXPECT_FALSE(SettingsLinks::isAllowed(url));
    EXPECT_FALSE(SettingsLinks::isAllowed(QUrl()));
}
