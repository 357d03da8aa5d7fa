/*
 * Checks the layout rules for workout series and page heads: which axis ticks survive, which point
 * is nearest, where shading starts, how gaps split a line and at which widths the columns change.
 * Each check passes literal values to static functions, so no state carries over between tests.
 * The last two tests tie sport names to symbol names and require a drawing for every name in the
 * list.
 */
#include "DodiZavudiKit/Layout/WorkoutSeriesGeometry.h"
#include "DodiZavudiKit/Layout/WorkoutSportSymbol.h"

#include "Platform/SymbolImages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using Tick = WorkoutSeriesGeometry::Tick;

TEST(WorkoutSeriesGeometryTest, ThinTicksKeepFromTheRight)
{
    // Ticks are placed from the right, centred on their coordinate, with a gap of 4 inside 0 to
    // 100. In the second case 95 with width 20 would end at 105, so it moves to 90; 30 covers 20
    // to 40 and stays; 10 covers 0 to 20, touches it and is dropped.
    const struct {
        QList<double> coords;
        QList<double> widths;
        QList<Tick> ticks;
    } cases[] = {
        {{10, 50, 90}, {20, 20, 20}, {{0, 10}, {1, 50}, {2, 90}}},
        {{10, 30, 95}, {20, 20, 20}, {{1, 30}, {2, 90}}},
        {{10, 20, 30}, {20, 20, 20}, {{2, 30}}},
        {{5, 50}, {20, 20}, {{1, 50}}},               // sticks out on the left: dropped, not shifted
        {{50}, {120}, {}},                            // wider than the range
        {{10, 50, 90}, {20, 20}, {{0, 10}, {1, 50}}}, // the shorter list decides
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkoutSeriesGeometry::thinTicks(c.coords, c.widths, 4, 0, 100), c.ticks) << c.coords.size();
}

TEST(WorkoutSeriesGeometryTest, NearestShadeAndSegments)
{
    // A tie goes to the lower index, since 0.5 is equally far from 0 and 1.
    EXPECT_EQ(WorkoutSeriesGeometry::nearestIndex(0.5, {0, 1}), 0);
    EXPECT_EQ(WorkoutSeriesGeometry::nearestIndex(0.51, {0, 1}), 1);
    EXPECT_EQ(WorkoutSeriesGeometry::nearestIndex(9, {0, 1, 2}), 2);
    EXPECT_EQ(WorkoutSeriesGeometry::nearestIndex(0.5, {}), std::nullopt);

    // A start below 0 is raised to 0, and a start at 1 or beyond leaves nothing to shade.
    EXPECT_EQ(WorkoutSeriesGeometry::shadeRange(-0.2), std::pair(0.0, 1.0));
    EXPECT_EQ(WorkoutSeriesGeometry::shadeRange(0.4), std::pair(0.4, 1.0));
    EXPECT_EQ(WorkoutSeriesGeometry::shadeRange(1), std::nullopt);
    EXPECT_EQ(WorkoutSeriesGeometry::shadeRange(1.5), std::nullopt);
    EXPECT_EQ(WorkoutSeriesGeometry::shadeRange(INFINITY), std::nullopt);
    EXPECT_EQ(WorkoutSeriesGeometry::shadeRange(std::nullopt), std::nullopt);

    const QList<std::optional<double>> values{1, std::nullopt, 2, 3, std::nullopt};
    EXPECT_EQ(WorkoutSeriesGeometry::segments(values, false), (QList<QList<qint64>>{{0}, {2, 3}}));
    // With the flag set, the run bridges the gap at index 1 instead of being cut there.
    EXPECT_EQ(WorkoutSeriesGeometry::segments(values, true), (QList<QList<qint64>>{{0, 2, 3}}));
    const QList<std::optional<double>> gaps{std::nullopt, std::nullopt};
    EXPECT_TRUE(WorkoutSeriesGeometry::segments(gaps, true).isEmpty());
    EXPECT_TRUE(WorkoutSeriesGeometry::segments(gaps, false).isEmpty());
}

TEST(WorkoutSeriesGeometryTest, HeadAndExploreColumns)
{
    EXPECT_EQ(WorkoutHeadLayout::columns(559.9), (WorkoutHeadLayout::Columns{2, 3, true}));
    EXPECT_EQ(WorkoutHeadLayout::columns(560), (WorkoutHeadLayout::Columns{4, 6, true}));
    EXPECT_EQ(WorkoutHeadLayout::columns(700), (WorkoutHeadLayout::Columns{4, 6, false}));
    // Here the limit itself still counts as narrow, unlike 560 and 700 above, which already belong
    // to the wider layout.
    EXPECT_TRUE(WorkoutExploreLayout::singleColumn(820));
    EXPECT_FALSE(WorkoutExploreLayout::singleColumn(820.5));
}

TEST(WorkoutSportSymbolTest, NamesBySport)
{
    EXPECT_EQ(WorkoutSportSymbol::name(u"running"_s), u"figure.run"_s);
    EXPECT_EQ(WorkoutSportSymbol::name(u"trailRunning"_s), u"figure.run"_s);
    EXPECT_EQ(WorkoutSportSymbol::name(u"strength"_s), u"dumbbell.fill"_s);
    EXPECT_EQ(WorkoutSportSymbol::name(u"equestrian"_s), u"figure.equestrian.sports"_s);
    EXPECT_EQ(WorkoutSportSymbol::name(u"Running"_s), u"figure.mixed.cardio"_s);
    EXPECT_EQ(WorkoutSportSymbol::name(u""_s), u"figure.mixed.cardio"_s);
    EXPECT_EQ(WorkoutSportSymbol::name(std::nullopt), u"figure.mixed.cardio"_s);
    EXPECT_EQ(WorkoutSportSymbol::allNames().size(), 29); // 28 distinct sport symbols and the fallback
}

TEST(WorkoutSportSymbolTest, EverySymbolHasADrawing)
{
    for (const QString& name : WorkoutSportSymbol::allNames())
        EXPECT_TRUE(Platform::SymbolImages::has(name)) << name.toStdString();
}
