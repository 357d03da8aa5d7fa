/*
 * Checks the stored dashboard layout, which is two lists of section ids, and the enum lists and
 * raw names used beside it. Decoding and encoding are compared on JSON values, and a list that is
 * missing or holds anything but a known id must refuse the whole layout.
 */
#include "DecodingTestSupport.h"

#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;

TEST(DashboardLayoutTest, ReadsAndWritesBothLists)
{
    // The extra member "x" is ignored on reading and therefore absent when the layout is written
    // again.
    const DashboardLayout layout = DashboardLayout::decode(json(R"({"order":["sleep","training"],"hidden":[],"x":1})"));
    EXPECT_EQ(layout, (DashboardLayout{{DashboardSectionID::sleep, DashboardSectionID::training}, {}}));
    EXPECT_EQ(layout.encode(), json(R"({"order":["sleep","training"],"hidden":[]})"));
    // Duplicates are kept as read; decoding does not tidy the list.
    EXPECT_EQ(DashboardLayout::decode(json(R"({"order":[],"hidden":["vitals","vitals"]})")).hidden,
              QList<DashboardSectionID>({DashboardSectionID::vitals, DashboardSectionID::vitals}));
    // Order counts in the comparison, since the same two sections swapped make a different layout.
    EXPECT_NE(layout, (DashboardLayout{{DashboardSectionID::training, DashboardSectionID::sleep}, {}}));
}

TEST(DashboardLayoutTest, RefusesUnknownSectionsAndMissingLists)
{
    // Ids must match exactly, so "Sleep" fails, and so does "emptyCharts", which a dashboard
    // answer may contain. A null list is refused like a missing one.
    for (const char* text :
         {R"({"order":["emptyCharts"],"hidden":[]})", R"({"order":["Sleep"],"hidden":[]})", R"({"order":[]})",
          R"({"order":[],"hidden":null})", R"({"order":"sleep","hidden":[]})", R"({"order":[1],"hidden":[]})"}) {
        EXPECT_THROW(DashboardLayout::decode(json(text)), DecodingError) << text;
    }
}

TEST(DashboardLayoutTest, CaseListsAndBestsWindowKeys)
{
    const QList<DashboardSectionID> sections = allCases<DashboardSectionID>();
    // The count and both ends pin the list, so adding a section or moving one at either end shows
    // up here.
    EXPECT_EQ(sections.size(), 9);
    EXPECT_EQ(sections.first(), DashboardSectionID::training);
    EXPECT_EQ(sections.last(), DashboardSectionID::sources);
    const QList<BestsWindowChoice> windows = allCases<BestsWindowChoice>();
    EXPECT_EQ(windows.first(), BestsWindowChoice::twelveMonths);
    EXPECT_EQ(windows.last(), BestsWindowChoice::all);
    EXPECT_EQ(fromRaw<BestsWindowChoice>(QStringLiteral("5y")), BestsWindowChoice::fiveYears);
    // Raw values are matched with their case, and unknown or null text gives nullopt without an
    // exception.
    EXPECT_EQ(fromRaw<BestsWindowChoice>(QStringLiteral("5Y")), std::nullopt);
    EXPECT_EQ(fromRaw<BestsWindowChoice>(QStringLiteral("3y")), std::nullopt);
    EXPECT_EQ(fromRaw<BestsWindowChoice>(QString()), std::nullopt);
    EXPECT_EQ(textKey(BestsWindowChoice::tenYears), QStringLiteral("macos.settings.bestsWindow.10y"));
}
