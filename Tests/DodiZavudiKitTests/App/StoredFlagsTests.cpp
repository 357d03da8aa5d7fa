/*
 * Checks two decisions that rest on small stored values: whether the icon is refreshed for a build
 * and whether to ask about online content. The first gets its values as arguments; the second
 * reads and writes a defaults file.
 */
#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiKit/App/Updates/IconRefresh.h"
#include "Platform/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(IconRefreshTest, RefreshesOncePerBuild)
{
    struct Case {
        std::optional<QString> last;
        std::optional<QString> current;
        bool refresh;
    };
    // Any difference counts, so going back from 42 to 41 refreshes as well. With the current build
    // missing or empty there is nothing to compare and no refresh.
    const Case cases[] = {
        {std::nullopt, u"42"_qs, true}, {u"42"_qs, u"42"_qs, false},     {u"42"_qs, u"43"_qs, true},
        {u"42"_qs, u"41"_qs, true},     {u"42"_qs, std::nullopt, false}, {std::nullopt, QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconRefresh::needsRefresh(c.last, c.current), c.refresh);
}

TEST(OnlineConsentTest, AsksUntilAnswered)
{
    QTemporaryDir dir;
    Platform::Defaults defaults(dir.filePath(u"defaults.json"_qs));
    EXPECT_FALSE(OnlineConsent::isAnswered(defaults));
    EXPECT_TRUE(OnlineConsent::shouldAsk(defaults, std::nullopt)) << "route maps are on by default";
    defaults.setBoolean(u"routeMapBackground"_qs, false);
    EXPECT_FALSE(OnlineConsent::shouldAsk(defaults, std::nullopt));
    // With the map background off, a given text in the second argument is enough to ask.
    EXPECT_TRUE(OnlineConsent::shouldAsk(defaults, u"run-2026-03-05"_qs));

    OnlineConsent::markAnswered(defaults);
    // Reads the file through a new object, so the answer is seen to be stored under this key.
    EXPECT_TRUE(Platform::Defaults(defaults.path()).boolean(u"onlineContentAnswered"_qs).value_or(false));
    EXPECT_FALSE(OnlineConsent::shouldAsk(defaults, u"run-2026-03-05"_qs));
    // An answer outlasts later changes: turning the maps on again does not bring the question
    // back.
    defaults.setBoolean(u"routeMapBackground"_qs, true);
    EXPECT_FALSE(OnlineConsent::shouldAsk(defaults, std::nullopt));
}

} // namespace
