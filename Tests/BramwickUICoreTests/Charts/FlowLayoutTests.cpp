/*
 * Checks the two layouts that turn flow values into vertical spans, each span being a top and a
 * height. FlowLayout puts sources and sinks around one hub; SplitFlowLayout runs from a source
 * through middle boxes, one of which is the hub that feeds the targets. The expected numbers are
 * worked out by hand and compared through expectSpans, while distribute, which shares out a length
 * with a minimum per share, is tested on its own.
 */
#include "BramwickUICore/Charts/FlowLayout.h"
#include "BramwickUICore/Charts/SplitFlowLayout.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;
using FlowLayout::Span;

namespace {

// In the worked case 6 is the space above and below a band, 14 the gap between middle boxes, 72
// their least height and 10 the gap between targets.
const SplitFlowLayout::Metrics splitMetrics{6, 6, 14, 72, 10, 32};

// A size mismatch returns from this helper before the loop can index past the shorter list; the
// calling test carries on.
void expectSpans(const QList<Span>& actual, const QList<Span>& expected, qreal tolerance, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << what << " top " << i;
        EXPECT_NEAR(actual[i].height, expected[i].height, tolerance) << what << " height " << i;
    }
}

TEST(FlowLayout, WorkedCaseSharesOneScale)
{
    // The gap leaves 200 - 16 = 184. Taking 4 per source leaves 176 for a flow of 40, or 4.4 a
    // unit: 4 + 30 * 4.4 = 136 and 4 + 10 * 4.4 = 48. The sink uses the same scale, 4 + 40 * 4.4 =
    // 180, and is centred at 10.
    const auto r = FlowLayout::layout({30, 10}, {40}, 200, 16, 4);
    expectSpans(r.sources, {{0, 136}, {152, 48}}, 1e-9, "sources");
    expectSpans(r.sinks, {{10, 180}}, 1e-9, "sinks");
    expectSpans({r.hub}, {{8, 184}}, 1e-9, "hub");
    expectSpans(r.sourceAtHub, {{8, 136}, {144, 48}}, 1e-9, "sources at hub");
    expectSpans(r.sinkAtHub, {{10, 180}}, 1e-9, "sink at hub");
}

TEST(FlowLayout, EmptyAndUnusableValues)
{
    const auto empty = FlowLayout::layout({}, {}, 200, 16, 4);
    EXPECT_TRUE(empty.sources.isEmpty() && empty.sinks.isEmpty());
    EXPECT_EQ(empty.hub, (Span{100, 0}));

    const auto zeros = FlowLayout::layout({0, -5, inf, nan}, {0}, 200, 16, 4);
    for (const Span& s : zeros.sources + zeros.sinks)
        EXPECT_DOUBLE_EQ(s.height, 4) << "no flow is the minimum band";
}

TEST(SplitFlowDistribute, SharesWithAMinimum)
{
    struct Case {
        QList<qreal> values;
        qreal total, minBand;
        QList<qreal> expected;
    };
    // In the first case 1 and 0 are held at 6, so 88 is left for 50 + 30, which is 1.1 a unit: 55
    // and 33. In the third, three minimums of 6 do not fit in 10, so the total is split equally.
    const Case cases[] = {
        {{50, 30, 1, 0}, 100, 6, {55, 33, 6, 6}},
        {{5, 5, 90}, 60, 10, {10, 10, 40}},
        {{1, 1, 1}, 10, 6, {10.0 / 3, 10.0 / 3, 10.0 / 3}},
        {{0, 0}, 10, 2, {5, 5}},
        {{7, 1}, 10, 5, {5, 5}},
        {{-3, inf, 4}, 30, 2, {2, 2, 26}},
        {{}, 10, 2, {}},
        {{4, 6}, nan, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const auto shares = SplitFlowLayout::distribute(c.values, c.total, c.minBand);
        ASSERT_EQ(shares.size(), c.expected.size());
        for (qsizetype i = 0; i < shares.size(); ++i)
            EXPECT_NEAR(shares[i], c.expected[i], 1e-9) << "total " << c.total << " share " << i;
    }
}

TEST(SplitFlowLayout, WorkedCaseSettlesBelowTheFullTotal)
{
    const auto r = SplitFlowLayout::layout({50, 50}, 0, {10, 30}, 200, splitMetrics);
    // Looser than the 1e-9 used elsewhere, because the heights settle towards the full total
    // instead of hitting it exactly.
    const qreal tol = 0.01;
    EXPECT_EQ(r.source, (Span{0, 200}));
    expectSpans(r.middle, {{0, 93}, {107, 93}}, tol, "middle");
    expectSpans(r.middleBands, {{6, 81}, {113, 81}}, tol, "middle bands");
    expectSpans(r.sourceBands, {{19, 81}, {100, 81}}, tol, "source bands");
    // The targets take 32.25 + 10 + 72.75 = 115, so centring starts them at (200 - 115) / 2 =
    // 42.5. The hub's 81-point band splits 10 to 30 into 20.25 and 60.75.
    expectSpans(r.targets, {{42.5, 32.25}, {84.75, 72.75}}, tol, "targets");
    expectSpans(r.targetBands, {{42.5 + 6, 20.25}, {84.75 + 6, 60.75}}, tol, "target bands");
    expectSpans(r.hubBands, {{6, 20.25}, {26.25, 60.75}}, tol, "hub bands");
    EXPECT_LE(r.middle.last().maxY(), 200 + 1e-9) << "the total is approached from below";
}

TEST(SplitFlowLayout, AnInvalidHubDropsTheTargets)
{
    // One index before the first middle node and one past the last of the two.
    for (const int hub : {-1, 2}) {
        const auto r = SplitFlowLayout::layout({50, 50}, hub, {10, 30}, 200, splitMetrics);
        EXPECT_TRUE(r.hubBands.isEmpty() && r.targets.isEmpty() && r.targetBands.isEmpty()) << hub;
        EXPECT_EQ(r.middle.size(), 2) << hub;
        EXPECT_EQ(r.middleBands.size(), 2) << hub;
    }
}

TEST(SplitFlowLayout, ExtremeHeights)
{
    const auto tiny = SplitFlowLayout::layout({50, 50}, 0, {10}, 8, splitMetrics);
    for (const Span& band : tiny.middleBands + tiny.targetBands)
        EXPECT_DOUBLE_EQ(band.height, 0);
    EXPECT_DOUBLE_EQ(tiny.middle[0].height, 72) << "boxes keep their minimum and may overflow";

    const auto single = SplitFlowLayout::layout({40}, 0, {}, 400, splitMetrics);
    EXPECT_EQ(single.middle, (QList<Span>{{0, 400}}));
    EXPECT_EQ(single.middleBands, (QList<Span>{{6, 388}}));

    // A height that is not a number counts as 0.
    const auto unusable = SplitFlowLayout::layout({40}, 0, {}, nan, splitMetrics);
    EXPECT_EQ(unusable.source, (Span{0, 0}));
}

} // namespace
