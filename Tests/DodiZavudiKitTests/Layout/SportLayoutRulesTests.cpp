/*
 * Checks how a workout page arranges its sport blocks, from positions inside a chart up to the
 * order of page sections. Small builder functions make the blocks, and tests compare the computed
 * numbers, items or groups. A block can be a choice between variants, so the rules that may meet
 * one take a callback that names the picked variant or nothing. Flattening replaces a choice by
 * its pills and the blocks of the variant in use, and the margin and pairing rules follow the same
 * pick.
 */
#include "DodiZavudiKit/Layout/SportBlockLayout.h"
#include "DodiZavudiKit/Layout/SportChartGeometry.h"
#include "DodiZavudiKit/Layout/WorkoutPageLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using ChartKind = SportChartView::Kind;
using Margins = SportBlockMargins::Margins;

namespace {

SportBlock lineBlock() { return {SportBlock::Line{u"t"_s}}; }
SportBlock muted() { return {SportBlock::Muted{u"m"_s}}; }
SportBlock kpis() { return {SportBlock::Kpis{{{u"Time"_s, u"1 h"_s}}, std::nullopt}}; }
SportBlock chart() { return {SportChartView()}; }
// The note and the part are optional because they change results: a note alters the bottom margin,
// and the part decides which page section receives the block.
SportBlock sectionBlock(QList<SportBlock> body, std::optional<QString> note = std::nullopt,
                        std::optional<WorkoutPart> part = std::nullopt, const QString& title = u"S"_s)
{
    return {SportBlock::Section{title, note, std::move(body), part}};
}
// The options offered are km and mi whatever the variants hold, so a test can start from, or pick,
// an id that has no option or no variant.
SportBlock choice(const QString& initial, QHash<QString, QList<SportBlock>> variants)
{
    return {SportChoice{u"c"_s, u"Split"_s, initial, {{u"km"_s, u"km"_s}, {u"mi"_s, u"mi"_s}}, std::move(variants)}};
}

// All series share the key "k", so stacked segments can be told apart only by their order and
// bounds.
SportChartView::Series series(ChartKind kind, bool stacked, QList<std::optional<double>> values = {})
{
    SportChartView::Series s;
    s.key = u"k"_s;
    s.kind = kind;
    s.stacked = stacked;
    s.values = std::move(values);
    return s;
}

// Picks nothing, which leaves a choice at its initial variant.
const SportChoicePick noPick = [](const QString&) { return std::optional<QString>(); };

} // namespace

TEST(SportChartGeometryTest, BandsBarsAndIndices)
{
    // No entries give a band of 0 instead of a division by zero, and bars then have neither offset
    // nor width.
    EXPECT_EQ(SportChartGeometry::band(0, 300), 0);
    EXPECT_EQ(SportChartGeometry::bar(2, 0, 300), std::pair(0.0, 0.0));
    // Ten entries in 300 make bands of 30; the bar takes 80 percent, 24, and is centred by an
    // offset of 3.
    EXPECT_EQ(SportChartGeometry::bar(0, 10, 300), std::pair(3.0, 24.0));
    EXPECT_DOUBLE_EQ(SportChartGeometry::bar(0, 40, 100).second, 2);
    // The band is 3.33 and 80 percent of it only 2.67, yet the bar is 3 wide. For the narrower
    // bands of 2.5 above and 1 below, the width is 80 percent again.
    EXPECT_DOUBLE_EQ(SportChartGeometry::bar(0, 3, 10).second, 3);
    EXPECT_DOUBLE_EQ(SportChartGeometry::bar(0, 100, 100).second, 0.8);
    EXPECT_DOUBLE_EQ(SportChartGeometry::center(1, 10, 300), 45);
    // Points run from edge to edge, unlike bars, which sit in the middle of their bands. A lone
    // point has no span to spread over and goes to the centre.
    EXPECT_DOUBLE_EQ(SportChartGeometry::pointCenter(0, 1, 300), 150);
    EXPECT_DOUBLE_EQ(SportChartGeometry::pointCenter(2, 3, 300), 300);

    // The right edge would compute to index 10, so it is held at the last entry, 9. Positions
    // outside the plot, an empty chart and NaN give no index.
    EXPECT_EQ(SportChartGeometry::index(300, 10, 300), 9);
    EXPECT_EQ(SportChartGeometry::index(29.9, 10, 300), 0);
    EXPECT_EQ(SportChartGeometry::index(-0.1, 10, 300), std::nullopt);
    EXPECT_EQ(SportChartGeometry::index(300.1, 10, 300), std::nullopt);
    EXPECT_EQ(SportChartGeometry::index(10, 0, 300), std::nullopt);
    EXPECT_EQ(SportChartGeometry::index(NAN, 10, 300), std::nullopt);

    // The indexes are held to 0 to 4, so the span covers the full width less the inset of 2 on
    // both sides.
    EXPECT_EQ(SportChartGeometry::span(-3, 99, 5, 100, 2), std::pair(2.0, 96.0));
    // An end before the start is not swapped: the span shrinks to the starting band, 80 to 100,
    // which the inset turns into 82 and a width of 16.
    EXPECT_EQ(SportChartGeometry::span(4, 1, 5, 100, 2), std::pair(82.0, 16.0));
    // The band is only 2 wide, less than both insets together, so the width stops at 0 instead of
    // turning negative.
    EXPECT_EQ(SportChartGeometry::span(0, 0, 50, 100, 2), std::pair(2.0, 0.0));
    EXPECT_EQ(SportChartGeometry::span(0, 0, 0, 100, 2), std::nullopt);
    // The radius is at most 3 and at most half the bar's width. A negative height is judged by its
    // size, so a bar drawn the other way is rounded as well.
    EXPECT_DOUBLE_EQ(SportChartGeometry::cornerRadius(4, -10), 2);
    EXPECT_DOUBLE_EQ(SportChartGeometry::cornerRadius(40, 40), 3);
}

TEST(SportChartGeometryTest, CursorsStacksAndTicks)
{
    SportChartView view;
    // A view without series gets no band cursor but does use the point scale.
    EXPECT_FALSE(SportChartGeometry::usesBandCursor(view));
    EXPECT_TRUE(SportChartGeometry::usesPointScale(view));
    view.series = {series(ChartKind::bar, true), series(ChartKind::bar, true)};
    EXPECT_TRUE(SportChartGeometry::usesBandCursor(view));
    // One unstacked bar is enough to lose the band cursor; it needs every series to be a stacked
    // bar.
    view.series[1].stacked = false;
    EXPECT_FALSE(SportChartGeometry::usesBandCursor(view));
    view.series = {series(ChartKind::bar, true), series(ChartKind::line, true)};
    EXPECT_FALSE(SportChartGeometry::usesBandCursor(view));
    // A single bar series rules out the point scale, so a mix of stacked bar and line has neither
    // the band cursor nor the point scale.
    EXPECT_FALSE(SportChartGeometry::usesPointScale(view));
    view.series = {series(ChartKind::line, false)};
    EXPECT_TRUE(SportChartGeometry::usesPointScale(view));

    const QList<SportChartView::Series> stacked{
        series(ChartKind::bar, true, {2, std::nullopt}), series(ChartKind::line, false, {100, 100}),
        series(ChartKind::bar, true, {-1, 3}), series(ChartKind::bar, true, {5})};
    using Segment = SportChartGeometry::Segment;
    // Each segment starts where the previous one ended, so -1 runs from 2 back to 1 and 5 goes on
    // from there to 6. The unstacked line with its 100 is skipped.
    EXPECT_EQ(SportChartGeometry::stack(stacked, 0), (QList<Segment>{{u"k"_s, 0, 2}, {u"k"_s, 2, 1}, {u"k"_s, 1, 6}}));
    // An empty value and an index past the end of a series both count as 0. They still produce a
    // segment of no height, so there is one for each stacked series.
    EXPECT_EQ(SportChartGeometry::stack(stacked, 1), (QList<Segment>{{u"k"_s, 0, 0}, {u"k"_s, 0, 3}, {u"k"_s, 3, 3}}));

    using Tick = WorkoutSeriesGeometry::Tick;
    EXPECT_EQ(SportChartGeometry::ticks(3, {20, 20, 20}, 300, false), (QList<Tick>{{0, 50}, {1, 150}, {2, 250}}));
    // With the last argument true, the final label is pulled in to end at the plot's edge: 120 -
    // 60 / 2 = 90, and in the next case 120 - 20 / 2 = 110. A label wider than the whole plot
    // yields no tick.
    EXPECT_EQ(SportChartGeometry::ticks(3, {60, 60, 60}, 120, true), (QList<Tick>{{2, 90}}));
    EXPECT_EQ(SportChartGeometry::ticks(3, {20, 20, 20}, 120, true), (QList<Tick>{{1, 60}, {2, 110}}));
    EXPECT_EQ(SportChartGeometry::ticks(1, {400}, 300, true), QList<Tick>());
}

TEST(SportScatterGeometryTest, PlotPointsAndHits)
{
    // Too small an area gives a plot of size 0, never a negative one. The margins are 52 left, 6
    // top, 8 right and 32 bottom, which leaves 100 by 100 of the next area.
    EXPECT_EQ(SportScatterGeometry::plot({50, 30}), QRectF(52, 6, 0, 0));
    const QRectF plot = SportScatterGeometry::plot({160, 138});
    EXPECT_EQ(plot, QRectF(52, 6, 100, 100));
    // Values count upwards but pixels downwards, so 0.25 lands at 106 - 25 = 81.
    EXPECT_EQ(SportScatterGeometry::point({0.5, 0.25}, plot), QPointF(102, 81));
    EXPECT_NEAR(SportScatterGeometry::dotRadius, 3.385137501286538, 1e-12);

    // On this plot the points lie at x 102, 106 and 102, so x 104 is exactly 2 away from all
    // three.
    const QList<SportScatterView::Point> points{{0.5, 0.5}, {0.54, 0.5}, {0.5, 0.5}};
    EXPECT_EQ(SportScatterGeometry::hit({104, 56}, points, plot), 0); // equal distances: the lower index
    EXPECT_EQ(SportScatterGeometry::hit({105.5, 56}, points, plot), 1);
    // A distance equal to the dot's radius still counts as a hit.
    EXPECT_EQ(SportScatterGeometry::hit({102 + SportScatterGeometry::dotRadius, 56}, {{0.5, 0.5}}, plot), 0);
    EXPECT_EQ(SportScatterGeometry::hit({120, 56}, points, plot), std::nullopt);
}

TEST(SportBlockLayoutTest, KpiColumns)
{
    // A column needs 144 and the gap between two is 10.4, so n columns need 154.4 * n - 10.4: two
    // fit from 298.4 on, but not at 298.3. The answer never exceeds the count nor drops below 1,
    // even for no items or NaN. The last case computes the exact limit for three, which must not
    // be lost to rounding.
    const struct {
        qint64 count;
        double width;
        qint64 columns;
    } cases[] = {{5, 298.4, 2}, {5, 298.3, 1}, {5, 0, 1},     {5, 10000, 5},           {5, INFINITY, 5},
                 {0, 500, 1},   {5, NAN, 1},   {5, 1e300, 5}, {3, 154.4 * 3 - 10.4, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(SportKpiLayout::columns(c.count, c.width), c.columns) << c.count << " " << c.width;
    EXPECT_DOUBLE_EQ(SportKpiLayout::columnWidth(0, 100), 100);
    // The two gaps alone take 20.8 of the 10 available, so the width stops at 0. An infinite width
    // falls back to 144.
    EXPECT_DOUBLE_EQ(SportKpiLayout::columnWidth(3, 10), 0);
    EXPECT_DOUBLE_EQ(SportKpiLayout::columnWidth(2, INFINITY), 144);
    EXPECT_DOUBLE_EQ(SportKpiLayout::idealWidth(0), 0);
    EXPECT_DOUBLE_EQ(SportKpiLayout::idealWidth(3), 452.8);
}

TEST(SportBlockLayoutTest, ChoicesFlattenAndMarginsCollapse)
{
    // Flattening puts the pills first and the blocks of the chosen variant after them.
    const SportBlock split = choice(u"km"_s, {{u"km"_s, {lineBlock()}}, {u"mi"_s, {muted()}}});
    const SportChoicePick pickMi = [](const QString& id) {
        return id == u"c"_s ? std::optional(u"mi"_s) : std::nullopt;
    };
    // Picks an id that this choice neither offers nor has a variant for, so the initial km is used
    // instead.
    const SportChoicePick pickNone = [](const QString&) { return std::optional(u"yd"_s); };

    const QList<SportLayoutItem> chosen = SportBlockFlow::items({split}, pickMi);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0].pills()->selected, u"mi"_s);
    EXPECT_EQ(chosen[1], SportLayoutItem{muted()});
    EXPECT_EQ(SportBlockFlow::items({split}, pickNone)[0].pills()->selected, u"km"_s);
    // What counts is that a variant exists for the pick, not that the pills offer it: yd is no
    // option here, yet its chart is shown.
    const SportBlock unlisted = choice(u"km"_s, {{u"km"_s, {lineBlock()}}, {u"yd"_s, {chart()}}});
    EXPECT_EQ(SportBlockFlow::items({unlisted}, pickNone)[1], SportLayoutItem{chart()});
    // The initial id has no variant, so only the pills remain.
    EXPECT_EQ(SportBlockFlow::items({choice(u"gone"_s, {})}, noPick).size(), 1);

    // There is one gap for each item, the first being the space above the first item.
    EXPECT_EQ(SportBlockFlow::gaps(SportBlockFlow::items({kpis(), lineBlock()}, noPick), 0, false, noPick),
              (QList<double>{3.2, 7.2}));
    EXPECT_EQ(SportBlockFlow::gaps(SportBlockFlow::items({muted(), lineBlock()}, noPick), 0, false, noPick),
              (QList<double>{13.12, 13.12}));
    EXPECT_TRUE(SportBlockFlow::gaps({}, 5, false, noPick).isEmpty());
    // An empty flow has no bottom margin at all, which a caller can tell apart from a margin of 0.
    EXPECT_EQ(SportBlockFlow::bottom({}, false, noPick), std::nullopt);

    // A section's top is 17.6 in all of these cases, while its bottom depends on how it ends: 0
    // with a note, 13.12 after a muted block, 7.2 when empty, and 8 when it ends in bare pills.
    EXPECT_EQ(SportBlockMargins::margins(sectionBlock({muted()}, u"note"_s), false, noPick), (Margins{17.6, 0}));
    EXPECT_EQ(SportBlockMargins::margins(sectionBlock({lineBlock(), muted()}), false, noPick), (Margins{17.6, 13.12}));
    EXPECT_EQ(SportBlockMargins::margins(sectionBlock({}), false, noPick), (Margins{17.6, 7.2}));
    EXPECT_EQ(SportBlockMargins::margins(sectionBlock({choice(u"x"_s, {})}), false, noPick), (Margins{17.6, 8}));
    EXPECT_EQ(SportBlockMargins::margins(choice(u"km"_s, {{u"km"_s, {chart()}}}), false, noPick), (Margins{11.2, 0}));
    // With the flag true a choice has no top margin, where it otherwise has 11.2. Its bottom still
    // follows the variant in use, or is 8 when there are only pills.
    EXPECT_EQ(SportBlockMargins::margins(choice(u"km"_s, {}), true, noPick), (Margins{0, 8}));
    EXPECT_EQ(SportBlockMargins::margins(choice(u"km"_s, {{u"km"_s, {muted()}}}), true, noPick), (Margins{0, 13.12}));
}

TEST(SportBlockLayoutTest, TableColumns)
{
    // The longest row counts even when the header is shorter, so a single title over three cells
    // makes three columns.
    EXPECT_EQ(SportTableLayout::columnCount(QList<QString>{u"a"_s}, {{u"1"_s, u"2"_s, u"3"_s}, {}}), 3);
    EXPECT_EQ(SportTableLayout::columnCount(std::nullopt, {}), 0);
    // Columns that fit keep their own widths unless the flag asks them to fill the space. Too wide
    // ones shrink in proportion, 100 and 300 into 200 giving 50 and 150, and all-zero widths are
    // shared out evenly.
    EXPECT_EQ(SportTableLayout::columnWidths({50, 50}, 200, false), (QList<double>{50, 50}));
    EXPECT_EQ(SportTableLayout::columnWidths({50, 50}, 200, true), (QList<double>{100, 100}));
    EXPECT_EQ(SportTableLayout::columnWidths({100, 300}, 200, false), (QList<double>{50, 150}));
    EXPECT_EQ(SportTableLayout::columnWidths({0, 0}, 90, false), (QList<double>{45, 45}));
    EXPECT_TRUE(SportTableLayout::columnWidths({}, 90, true).isEmpty());

    // A column is set trailing when its filled cells begin with a number. Dashes, empty cells and
    // cells absent from short rows are passed over, but a column of dashes alone does not qualify,
    // nor does one with "n/a" or "a". The first column stays leading even though it holds only
    // numbers. Signs, leading spaces, no-break spaces and non-Latin digits are accepted.
    const QList<QList<QString>> rows{
        {u"12"_s, u"12 km"_s, u"12"_s, u"\u2013"_s, u"a"_s, u"\u0663 km"_s},
        {u"7"_s, u"\u2013"_s, u"n/a"_s, u"\u2014"_s, u"1"_s, u"\u00a0\u00a07"_s},
        {u"1"_s, u""_s, u"3"_s},
        {u"2"_s, u"+3"_s},
        {u"3"_s, u"  7"_s},
        {u"4"_s, u"\n7"_s},
    };
    EXPECT_EQ(SportTableLayout::trailingColumns(rows.mid(0, 5), 6),
              (QList<bool>{false, true, false, false, false, true}));
    EXPECT_EQ(SportTableLayout::trailingColumns(rows, 2),
              (QList<bool>{false, false})); // a lineBlock break is not trimmed
}

TEST(SportBlockLayoutTest, SectionPairs)
{
    // Only neighbours pair up: the chart keeps the first section apart from the third. A section
    // nested in another does not stop the outer one from being compact, as the pair of 2 and 3
    // shows.
    const QList<SportLayoutItem> items{{sectionBlock({lineBlock()})},
                                       {chart()},
                                       {sectionBlock({kpis()})},
                                       {sectionBlock({sectionBlock({lineBlock()})})}};
    EXPECT_EQ(SportSectionGrid::groups(items, noPick), (QList<QList<qint64>>{{0}, {1}, {2, 3}}));
    // A choice without variants, or a chart anywhere in the body, keeps a section from being
    // compact; a block that is no section never is.
    EXPECT_FALSE(SportSectionGrid::isCompactSection({sectionBlock({choice(u"x"_s, {})})}, noPick));
    EXPECT_FALSE(SportSectionGrid::isCompactSection({sectionBlock({lineBlock(), chart()})}, noPick));
    EXPECT_FALSE(SportSectionGrid::isCompactSection({lineBlock()}, noPick));
    const QList<SportLayoutItem> three{
        {sectionBlock({lineBlock()})}, {sectionBlock({lineBlock()})}, {sectionBlock({lineBlock()})}};
    // A group holds two sections at most, so the third stands alone.
    EXPECT_EQ(SportSectionGrid::groups(three, noPick), (QList<QList<qint64>>{{0, 1}, {2}}));

    // Finds the pills of a choice that opens the section's body, with the selected id already
    // worked out.
    const std::optional<SportPills> pills =
        SportSectionGrid::leadingPills({sectionBlock({choice(u"km"_s, {{u"km"_s, {lineBlock()}}})})}, noPick);
    ASSERT_TRUE(pills);
    EXPECT_EQ(pills->selected, u"km"_s);
    EXPECT_EQ(SportSectionGrid::leadingPills({sectionBlock({lineBlock()})}, noPick), std::nullopt);
}

TEST(WorkoutPageLayoutTest, SectionsByPart)
{
    WorkoutSummaryView workout;
    workout.start = u"w"_s;
    workout.analysis = QList<SportBlock>{sectionBlock({lineBlock()}, std::nullopt, WorkoutPart::context, u"Context"_s),
                                         kpis(), sectionBlock({muted()})};
    workout.route = WorkoutRouteView();
    // Without part titles the page cannot be split, and the result is absent even though there are
    // blocks and a route.
    EXPECT_EQ(WorkoutPageLayout::sections(workout, true), std::nullopt);

    workout.partTitles = WorkoutPartTitles{u"Context"_s, u"Course"_s, u"Parts"_s, u"Environment"_s};
    workout.route.reset();
    workout.extrasKey = u"k"_s;
    const QList<WorkoutPageSection> sections = *WorkoutPageLayout::sections(workout, true);
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].part, WorkoutPart::context);
    // The title would repeat the part's own title "Context", so it is emptied.
    EXPECT_EQ(sections[0].blocks[0].as<SportBlock::Section>()->title, u""_s);
    EXPECT_EQ(sections[1].part, WorkoutPart::parts);
    // Blocks without a part are gathered here in their original order.
    EXPECT_EQ(sections[1].blocks, (QList<SportBlock>{kpis(), sectionBlock({muted()})}));
    EXPECT_TRUE(sections[2].showsEnvironment);
    EXPECT_TRUE(sections[2].blocks.isEmpty());
    // The environment section comes from the extras key, holds no blocks and is dropped when the
    // second argument is false, leaving two.
    EXPECT_EQ(WorkoutPageLayout::sections(workout, false)->size(), 2);

    WorkoutSummaryView bare;
    bare.partTitles = workout.partTitles;
    // With titles but no content the list is present and empty, unlike the absent result above.
    EXPECT_TRUE(WorkoutPageLayout::sections(bare, true)->isEmpty());
    bare.series = WorkoutSeriesView();
    bare.series->title = u"Course"_s;
    const QList<WorkoutPageSection> course = *WorkoutPageLayout::sections(bare, false);
    ASSERT_EQ(course.size(), 1);
    EXPECT_TRUE(course[0].showsSeries);
    // The series title equals the course part's title, so it is hidden while the series itself is
    // shown.
    EXPECT_FALSE(course[0].showsSeriesTitle);
}
