/*
 * Runs the page's layout and navigation rules as pure functions over tables of cases, without
 * building a widget or a store. Each row holds the inputs and the expected result, and the loop
 * beneath a table feeds the rows through one rule and prints the inputs when a row fails. The rows
 * sit mostly on the edges of a rule: a limit and its neighbour, a missing page, a page without
 * height. The last test does the same for the choice between the compare dialog, the focus view
 * and nothing.
 */
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardPageRules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace DodiZavudiUI;
using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::DashboardPageID;
using DodiZavudiKit::WelcomeState;
using Rules = DashboardPageRules;

TEST(DashboardPageRulesTest, AreaChartHeight)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::optional<DashboardPageID> page;
        double viewport;
        double header;
        double expected;
    };
    // Off the overview, a chart gets half of what the header leaves, but at least 252: (1000 -
    // 200) / 2 = 400, while (500 - 200) / 2 = 150 is raised to 252. Half of 1321 - 200 is 560.5,
    // for which 560 is expected. No page, the overview, and a viewport that is NaN or zero all
    // give 252.
    const Case cases[] = {
        {std::nullopt, 1000, 200, 252},
        {DashboardPageID::overview, 3000, 0, 252},
        {DashboardPageID::sleep, 1000, 200, 400},
        {DashboardPageID::sleep, 500, 200, 252},
        {DashboardPageID::vitals, 1321, 200, 560},
        {DashboardPageID::body, nan, 200, 252},
        {DashboardPageID::body, 0, 0, 252},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::areaChartHeight(c.page, c.viewport, c.header), c.expected) << c.viewport << " " << c.header;
    // The limit itself belongs to the wider layout: 819 is still one column, 820 no longer.
    EXPECT_TRUE(Rules::singleColumn(819));
    EXPECT_FALSE(Rules::singleColumn(820));
}

TEST(DashboardPageRulesTest, TheHeadersLowerRowsScrollOnlyWhenTheWholeHeaderWouldCoverMoreThanHalfThePage)
{
    struct Case {
        double header;
        double page;
        bool scroll;
    };
    // Exactly half is still allowed: 340 of 680 stays pinned, 341 scrolls. A page of height 0 has
    // no layout yet to judge by and must not make the rows scroll.
    const Case cases[] = {
        {300, 680, false}, {340, 680, false}, {341, 680, true}, {560, 627, true}, {200, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::headerRowsScroll(c.header, c.page), c.scroll) << c.header << " of " << c.page;
}

TEST(DashboardPageRulesTest, ScrollRequestsSwitchPagesOnlyForSectionsLivingElsewhere)
{
    struct Case {
        const char* target;
        std::optional<DashboardPageID> page;
        bool canSelect;
        bool shownHere;
        Rules::ScrollDecision expected;
    };
    // Without a page, or when pages can't be selected, the request stays in place whatever its
    // target. A section shown on a board page stays there too, but on the overview "sleep" still
    // switches to its own page although it is shown. Targets without a page of their own, such as
    // "dayBrief" or an unknown name, never switch.
    const Case cases[] = {
        {"vitals", std::nullopt, true, false, Rules::ScrollInPlace{}},
        {"vitals", DashboardPageID::sleep, false, false, Rules::ScrollInPlace{}},
        {"sleep", DashboardPageID::sleep, true, true, Rules::ScrollInPlace{}},
        {"dayTable", DashboardPageID::sleep, true, true, Rules::ScrollInPlace{}},
        // A board page without the day table: the overview shows it.
        {"dayTable", DashboardPageID::sleep, true, false, Rules::SwitchPage{DashboardPageID::overview}},
        {"vitals", DashboardPageID::sleep, true, false, Rules::SwitchPage{DashboardPageID::vitals}},
        {"sleep", DashboardPageID::overview, true, true, Rules::SwitchPage{DashboardPageID::sleep}},
        {"dayBrief", DashboardPageID::sleep, true, false, Rules::ScrollInPlace{}},
        {"nonsense", DashboardPageID::sleep, true, false, Rules::ScrollInPlace{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::decide(QString::fromLatin1(c.target), c.page, c.canSelect, c.shownHere), c.expected)
            << c.target << " on " << (c.page ? DodiZavudiKit::rawValue(*c.page).toStdString() : "no page");
}

TEST(DashboardPageRulesTest, TheDayBriefScrollsToTheTopUnlessShownInlineOutsideEditing)
{
    // Both flags matter for the brief alone: it has an anchor to scroll to only with the first
    // true and the second false. "sleep" keeps its anchor with the flags the other way round.
    EXPECT_EQ(Rules::scrollID(QStringLiteral("dayBrief"), true, false), QStringLiteral("scrollAnchor.dayBrief"));
    EXPECT_EQ(Rules::scrollID(QStringLiteral("dayBrief"), true, true), Rules::pageTopID);
    EXPECT_EQ(Rules::scrollID(QStringLiteral("dayBrief"), false, false), Rules::pageTopID);
    EXPECT_EQ(Rules::scrollID(QStringLiteral("sleep"), false, true), QStringLiteral("scrollAnchor.sleep"));
}

TEST(DashboardModalChoiceTest, TheDialogWinsOverTheFocusView)
{
    using Kind = DashboardModalChoice::Kind;
    struct Case {
        bool compareOpen;
        WelcomeState welcome;
        bool hasView, hasCompare, hostShowsFocus;
        std::optional<ChartSectionID> focus;
        Kind expected;
    };
    const auto sleep = ChartSectionID::sleep;
    // An open comparison wins only if its data is there; in the second row it is missing and the
    // focus gets its turn. A shown welcome or a host that shows the focus itself suppresses the
    // modal altogether, as the fourth and fifth rows check against otherwise complete inputs.
    const Case cases[] = {
        {true, WelcomeState::hidden, true, true, false, sleep, Kind::compare},
        {true, WelcomeState::hidden, true, false, false, sleep, Kind::focus},
        {true, WelcomeState::hidden, true, false, false, std::nullopt, Kind::none},
        {true, WelcomeState::shown, true, true, false, sleep, Kind::none},
        {false, WelcomeState::hidden, true, true, true, sleep, Kind::none},
        {false, WelcomeState::hidden, true, true, false, sleep, Kind::focus},
        {false, WelcomeState::unknown, false, false, false, sleep, Kind::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            DashboardModalChoice::resolve(c.compareOpen, c.welcome, c.hasView, c.hasCompare, c.hostShowsFocus, c.focus)
                .kind,
            c.expected)
            << c.compareOpen << int(c.welcome) << c.hasView << c.hasCompare << c.hostShowsFocus;
}
