/*
 * Checks the arithmetic behind the charts on tabs built in memory, with no store or backend. A
 * point's x is its index; visible bars widen the domain by half a point at each end, and a focus
 * range narrows it only if it was made for the same number of points. The remaining tests cover
 * which values are drawn, how bars stack and share a point's width, and where the tooltip goes.
 */
#include "DodiZavudiKit/Chart/ChartTooltipPlacement.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

using Values = QList<std::optional<double>>;

ChartSeries series(const QString& key, ChartSeriesKind kind, Values values, std::optional<QString> stack = {})
{
    ChartSeries s;
    s.key = key;
    s.kind = kind;
    s.values = std::move(values);
    s.stack = std::move(stack);
    return s;
}

ChartTab tabWith(qsizetype points, QList<ChartSeries> list = {})
{
    ChartTab tab;
    // Days are numbered from 2025-03-01 with two digits, so they are real dates for up to 31
    // points.
    for (qsizetype i = 0; i < points; ++i)
        tab.points.append({u"2025-03-%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')), {}, {}});
    tab.series = std::move(list);
    return tab;
}

const ChartSeries bars = series(u"b"_s, ChartSeriesKind::bar, {1, 2, 3, 4, 5});

} // namespace

TEST(ChartGeometryTest, PointCountAndXDomain)
{
    EXPECT_EQ(tabWith(0).pointCount(), 0);
    // An empty tab still gets a domain of width 1, so dividing by the width stays possible.
    EXPECT_EQ(tabWith(0).xDomain(), (ChartDomain{0, 1}));
    EXPECT_EQ(tabWith(0).index(0.0), std::nullopt);
    EXPECT_TRUE(tabWith(0).barSlots(300).isEmpty());
    // A single point would give 0 to 0, hence the half point on both sides.
    EXPECT_EQ(tabWith(1).xDomain(), (ChartDomain{-0.5, 0.5}));
    EXPECT_EQ(tabWith(5).xDomain(), (ChartDomain{0, 4}));
    EXPECT_EQ(tabWith(5, {bars}).xDomain(), (ChartDomain{-0.5, 4.5}));

    // Nine reference values do not lengthen the tab of five points, but the hidden line's seven
    // do: hiding a series keeps the axis as it is.
    ChartSeries reference = series(u"r"_s, ChartSeriesKind::refLine, Values(9, 1.0));
    ChartSeries hiddenLine = series(u"h"_s, ChartSeriesKind::line, Values(7, 1.0));
    hiddenLine.hidden = true;
    EXPECT_EQ(tabWith(5, {reference}).pointCount(), 5);
    EXPECT_EQ(tabWith(5, {hiddenLine}).pointCount(), 7);

    ChartSeries hiddenBar = bars;
    hiddenBar.hidden = true;
    const ChartTab hidden = tabWith(5, {hiddenBar});
    EXPECT_FALSE(hidden.hasBars());
    EXPECT_TRUE(hidden.barSegments().isEmpty());
    EXPECT_TRUE(hidden.barGroups().isEmpty());
}

TEST(ChartGeometryTest, IndexAtXRoundsAwayFromZeroAndClamps)
{
    const ChartTab tab = tabWith(10);
    // 2.5 rounds to 3, and -2.5 to -3, which is then clamped to 0. 1e300 does not fit an integer,
    // so the clamp has to come before the conversion. NaN and infinity name no point.
    const struct {
        double x;
        std::optional<qint64> index;
    } cases[] = {
        {2.5, 3},
        {-2.5, 0},
        {1e9, 9},
        {1e300, 9},
        {-1e300, 0},
        {std::nan(""), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tab.index(c.x), c.index) << c.x;
    // Clamped to the window 3 to 6 and not to the whole tab.
    EXPECT_EQ(tab.index(0.0, FocusRange(3, 6, 10)), 3);
    EXPECT_EQ(tab.index(9.0, FocusRange(3, 6, 10)), 6);
}

TEST(ChartGeometryTest, WindowAppliesOnlyToItsOwnCount)
{
    const ChartTab line = tabWith(10);
    EXPECT_EQ(line.xDomain(FocusRange(4, 4, 10)), (ChartDomain{3.5, 4.5}));
    EXPECT_EQ(line.xDomain(FocusRange(2, 6, 10)), (ChartDomain{2, 6}));
    // (4 - 2) / (6 - 2) = 0.5.
    EXPECT_DOUBLE_EQ(line.xFraction(4, FocusRange(2, 6, 10)), 0.5);
    ChartTab barTab = tabWith(10, {series(u"b"_s, ChartSeriesKind::bar, Values(10, 1.0))});
    EXPECT_EQ(barTab.xDomain(FocusRange(2, 6, 10)), (ChartDomain{1.5, 6.5}));

    // Made for 12 points while the tabs have 10, so they behave as if no window were given.
    const FocusRange foreign(2, 6, 12);
    EXPECT_EQ(line.xDomain(foreign), line.xDomain());
    EXPECT_EQ(line.index(0.0, foreign), 0);
    EXPECT_EQ(barTab.barSlots(300, foreign), barTab.barSlots(300));
    const ChartSeries values = series(u"v"_s, ChartSeriesKind::line, {0, 1, 2, 3, std::nullopt, 5, 6, 7});
    // The series itself does not compare counts: the window cuts its 8 values at 2 and 6 although
    // it was made for 12. The gap at 4 is left out.
    EXPECT_EQ(values.drawnPoints(foreign), (QList<ChartValuePoint>{{2, 2}, {3, 3}, {5, 5}, {6, 6}}));
}

TEST(ChartGeometryTest, DrawnBandAndReferencePoints)
{
    ChartSeries band = series(u"b"_s, ChartSeriesKind::band, {});
    band.low = Values{1, std::nullopt, 3};
    band.high = Values{2, 5};
    // A band point needs both bounds. Index 1 has no low value and index 2 no high one, which
    // leaves index 0.
    EXPECT_EQ(band.bandPoints(), (QList<ChartBandPoint>{{0, 1, 2}}));
    ChartSeries refBand = band;
    refBand.kind = ChartSeriesKind::refBand;
    EXPECT_TRUE(refBand.bandPoints().isEmpty());
    EXPECT_EQ(refBand.referenceBounds(), (ChartBandPoint{0, 1, 2}));
    // Only the first entry is read: a missing one is not replaced by the next.
    refBand.low = Values{std::nullopt, 1};
    EXPECT_EQ(refBand.referenceBounds(), std::nullopt);
    // A reference line uses its first value as both bounds and ignores the 70.
    EXPECT_EQ(series(u"r"_s, ChartSeriesKind::refLine, {60, 70}).referenceBounds(), (ChartBandPoint{0, 60, 60}));
    EXPECT_TRUE(series(u"r"_s, ChartSeriesKind::refLine, {60}).drawnPoints().isEmpty());
    EXPECT_EQ(series(u"l"_s, ChartSeriesKind::line, {60}).referenceBounds(), std::nullopt);
}

TEST(ChartGeometryTest, StacksGrowFromTheirOwnTop)
{
    ChartTab tab = tabWith(2, {series(u"a"_s, ChartSeriesKind::bar, {std::nullopt, 2}, u"s"_s),
                               series(u"b"_s, ChartSeriesKind::bar, {std::nullopt, 3}, u"s"_s),
                               series(u"c"_s, ChartSeriesKind::bar, {std::nullopt, 3})});
    // Index 0 has no values and yields no segments. At index 1, b starts where a ends and reaches
    // 2 + 3 = 5, while c stands in a group of its own and starts at 0.
    EXPECT_EQ(tab.barSegments(), (QList<ChartBarSegment>{{u"a"_s, 1, 0, 2, u"stack:s"_s, true},
                                                         {u"b"_s, 1, 2, 5, u"stack:s"_s, true},
                                                         {u"c"_s, 1, 0, 3, u"bar:c"_s, false}}));
    // Heights are now measured from 1: a covers 1 to 2, and b adds 3 - 1 = 2 on top of it, ending
    // at 4.
    tab.zeroY = 1;
    EXPECT_EQ(tab.barSegments(), (QList<ChartBarSegment>{{u"a"_s, 1, 1, 2, u"stack:s"_s, true},
                                                         {u"b"_s, 1, 2, 4, u"stack:s"_s, true},
                                                         {u"c"_s, 1, 1, 3, u"bar:c"_s, false}}));
    EXPECT_EQ(tab.barGroups(), (QList<QString>{u"stack:s"_s, u"bar:c"_s}));
}

TEST(ChartGeometryTest, BarSlots)
{
    const Values ten(10, 1.0);
    const ChartTab three =
        tabWith(10, {series(u"a"_s, ChartSeriesKind::bar, ten), series(u"b"_s, ChartSeriesKind::bar, ten),
                     series(u"c"_s, ChartSeriesKind::bar, ten)});
    const QHash<QString, ChartBarSlot> slots = three.barSlots(300);
    // Neighbouring bars lie 0.3 apart. The offsets are rounded to four places, hence the
    // tolerance.
    const struct {
        const char* group;
        double offset;
    } expected[] = {{"bar:a", -0.3167}, {"bar:b", -0.0167}, {"bar:c", 0.2833}};
    for (const auto& e : expected) {
        EXPECT_NEAR(slots.value(QString::fromLatin1(e.group)).offset, e.offset, 1e-4) << e.group;
        EXPECT_EQ(slots.value(QString::fromLatin1(e.group)).width, 5);
    }
    const ChartTab one = tabWith(10, {series(u"a"_s, ChartSeriesKind::bar, ten)});
    EXPECT_EQ(one.barSlots(600).value(u"bar:a"_s), (ChartBarSlot{0, 14}));
    const ChartTab stacked = tabWith(1, {series(u"a"_s, ChartSeriesKind::bar, {1}, u"s"_s)});
    EXPECT_EQ(stacked.barSlots(30).value(u"stack:s"_s).width, 12);
    // Thirty bars share a width of 10 here, yet each keeps a width of 1.
    EXPECT_EQ(three.barSlots(10).value(u"bar:a"_s).width, 1);
    EXPECT_TRUE(three.barSlots(0).isEmpty());
}

TEST(ChartGeometryTest, DayLookupAndTooltip)
{
    ChartTab tab = tabWith(3);
    // Two points now share a day; the lookup returns the first of them.
    tab.points[2].day = tab.points[1].day;
    EXPECT_EQ(tab.index(std::optional<QString>(tab.points[1].day)), 1);
    EXPECT_EQ(tab.index(std::optional<QString>(u"1999-01-01"_s)), std::nullopt);
    EXPECT_EQ(tab.index(std::optional<QString>()), std::nullopt);

    const QSizeF bounds(300, 200);
    // The tooltip sits 10 to the right of and below the given position: 50 + 10 and 40 + 10.
    EXPECT_EQ(ChartTooltipPlacement::origin(50, 40, {100, 50}, bounds), QPointF(60, 50));
    // To the right it would end at 250 + 10 + 100 = 360, past 300, so it flips to 250 - 10 - 100 =
    // 140. Vertically 240 exceeds 200, which gives 180 - 10 - 50 = 120.
    EXPECT_EQ(ChartTooltipPlacement::origin(250, 180, {100, 50}, bounds), QPointF(140, 120));
    // Larger than the bounds on both axes, it is pinned to the top left corner.
    EXPECT_EQ(ChartTooltipPlacement::origin(50, 20, {400, 300}, bounds), QPointF(0, 0));
}
