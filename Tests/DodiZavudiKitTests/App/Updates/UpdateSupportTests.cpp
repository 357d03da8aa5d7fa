/*
 * Checks the two conditions for updates: a usable feed and key in the info dictionary, and a gate
 * that holds back background checks.
 */
#include "DodiZavudiKit/App/Updates/UpdateSupport.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(UpdateSupportTest, NeedsFeedAndKeyAsNonEmptyTexts)
{
    const QString feed = u"https://example.org/appcast.xml"_qs;
    const QString key = u"pfIShU4dEXqPd5ObYNfDBiQWcXozk7estwzTnF9BamQ="_qs;
    // Both entries have to be texts and not empty. The number 42 is refused although a QVariant
    // could convert it to "42".
    const std::pair<QVariantMap, bool> cases[] = {
        {{}, false},
        {{{u"SUFeedURL"_qs, feed}, {u"SUPublicEDKey"_qs, key}}, true},
        {{{u"SUFeedURL"_qs, feed}, {u"SUPublicEDKey"_qs, QString()}}, false},
        {{{u"SUFeedURL"_qs, feed}}, false},
        {{{u"SUFeedURL"_qs, 42}, {u"SUPublicEDKey"_qs, key}}, false},
        {{{u"SUFeedURL"_qs, QString()}, {u"SUPublicEDKey"_qs, key}}, false},
    };
    for (const auto& [info, configured] : cases)
        EXPECT_EQ(UpdateSupport::isConfigured(info), configured);
}

TEST(UpdateSupportTest, BackgroundChecksWaitForTheAssistantsMarker)
{
    // The argument says whether the marker is present; while it is, background checks wait.
    EXPECT_TRUE(UpdateGate::mayCheckInBackground(false));
    EXPECT_FALSE(UpdateGate::mayCheckInBackground(true));
}

} // namespace
