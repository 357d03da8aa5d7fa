/*
 * Checks how a list of optional values becomes points grouped in runs. A point carries its index
 * in the input, the number of its run and its value held within 0 to 1; a gap yields no point.
 */
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkRuns.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using RunPoint = WidgetSparkRunPoint;

TEST(WidgetSparkRunsTest, GapsCloseRunsOnce_bridgeKeepsOneRun_valuesClamped)
{
    const std::optional<double> gap;
    struct Case {
        const char* name;
        QList<std::optional<double>> points;
        bool bridge;
        QList<RunPoint> expected;
    };
    // After the gap in {0.2, gap, 0.5, 0.6} the value at index 2 opens run 1, or stays in run 0
    // when bridged.
    const Case cases[] = {
        {"gap splits", {0.2, gap, 0.5, 0.6}, false, {{0, 0, 0.2}, {2, 1, 0.5}, {3, 1, 0.6}}},
        {"bridge joins", {0.2, gap, 0.5, 0.6}, true, {{0, 0, 0.2}, {2, 0, 0.5}, {3, 0, 0.6}}},
        {"several gaps close once", {0.1, gap, gap, 0.3}, false, {{0, 0, 0.1}, {3, 1, 0.3}}},
        {"leading gaps open nothing", {gap, gap, 0.4}, false, {{2, 0, 0.4}}},
        {"clamped", {-0.3, 1.7}, false, {{0, 0, 0.0}, {1, 0, 1.0}}},
        {"empty", {}, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunPoint::runs(c.points, c.bridge), c.expected) << c.name;
}
