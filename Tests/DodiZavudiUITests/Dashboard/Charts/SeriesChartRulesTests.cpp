// The pure rules of the series chart: the window it honours, the point under the pointer, tooltip
// placement, bar growth and corners, active dots and the marks' pixel grid.
#include "DodiZavudiUITests/Dashboard/Charts/ChartTestTabs.h"

#include "DodiZavudiUI/Dashboard/Charts/ChartHoverLayer.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Charts/TooltipPlacement.h"
#include "TestSupport/ImagePixels.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

using namespace DodiZavudiUI;
using namespace ChartTest;

namespace {

// Checks the chart's rules by calling them directly and reading back values, with no widget shown
// or event sent. Most tests run a table of named cases through one rule, and the name is streamed
// into the failure message. The mark tests paint into an image instead and read its pixels, since
// their rule is about which device pixels a stroke covers. Each test builds its own tabs and
// layers; the shared value here stands for a coordinate that cannot be placed.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

// A window carries the number of points it was made for, and the chart takes it only if that
// equals the tab's own count: 3 to 8 of 21 is refused on a tab of 20 points although both ends
// would fit. A window of a single point is honoured.
TEST(SeriesChartRulesTest, HonoursOnlyAWindowMadeForTheTab)
{
    struct Case {
        const char* name;
        std::optional<FocusRange> window;
        bool honoured;
    };
    const Case cases[] = {
        {"none", std::nullopt, false},
        {"matching", FocusRange(3, 8, 20), true},
        {"other count", FocusRange(3, 8, 21), false},
        {"one point", FocusRange(4, 4, 20), true},
    };
    for (const Case& c : cases) {
        SeriesChart chart(tabOf("t", 20, {series("a", ChartSeriesKind::line, Values(20, 1.0))}),
                          {.height = 200, .window = c.window});
        EXPECT_EQ(chart.honouredWindow().has_value(), c.honoured) << c.name;
    }
}

// The plot starts at (8, 6) in the chart, so a 100 by 50 plot reaches to (108, 56), edges
// included. The 11 points lie 10 apart, and x 62.9 is 5.49 steps in, which rounds to 5. Zoomed to
// 2 through 6, the same 100 hold four steps of 25 and the edges give 2 and 6.
TEST(SeriesChartRulesTest, PointUnderThePointer)
{
    ChartTab tab = tabOf("t", 11, {series("a", ChartSeriesKind::line, Values(11, 1.0))});
    // Emptied for the hover checks further down: x 58 is 50 into the plot and so falls exactly on
    // this point.
    tab.points[5].rows.clear();
    const ChartHoverLayer layer{tab, std::nullopt, 100, 50};
    const ChartHoverLayer zoomed{tab, FocusRange(2, 6, 11), 100, 50};
    const ChartHoverLayer unmeasured{tab, std::nullopt, 0, 50};
    struct Case {
        const char* name;
        const ChartHoverLayer& layer;
        QPointF at;
        std::optional<qint64> index;
    };
    const Case cases[] = {
        {"left edge", layer, {8, 6}, 0},
        {"right edge", layer, {108, 56}, 10},
        {"left of the plot", layer, {7.9, 20}, std::nullopt},
        {"below the plot", layer, {50, 56.1}, std::nullopt},
        {"middle rounds", layer, {8 + 54.9, 20}, 5},
        {"zoomed left edge", zoomed, {8, 20}, 2},
        {"zoomed right edge", zoomed, {108, 20}, 6},
        {"unmeasured", unmeasured, {8, 20}, std::nullopt},
        {"non-finite", layer, {notANumber, 20}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.layer.index(c.at), c.index) << c.name;

    // A point without rows clears the hover but still counts for the pointer and the click.
    ChartHoverLayer::State state{3, 12};
    // The result tells whether the pointer is on a point, not whether the hover changed: it is
    // true here although the index is cleared, and false below for no position although the index
    // changes from 1 to none.
    EXPECT_TRUE(layer.hover(state, QPointF(58, 30)));
    EXPECT_EQ(state.hoverIndex, std::nullopt);
    EXPECT_EQ(layer.clickedDay(QPointF(58, 30)), QStringLiteral("d5"));
    EXPECT_TRUE(layer.hover(state, QPointF(18, 30)));
    // x 18 is one step of 10 into the plot, hence index 1. The second value is the pointer's y as
    // given, without the plot's top offset of 6 taken off.
    EXPECT_EQ(state, (ChartHoverLayer::State{1, 30}));
    EXPECT_FALSE(layer.hover(state, std::nullopt));
    EXPECT_EQ(state.hoverIndex, std::nullopt);
}

// The tooltip sits 10 right of and below its anchor and changes side where it would leave the
// host. From x 250 a width of 100 would end at 360, past 300, so it goes to 250 - 10 - 100 = 140.
// If the left side is too narrow as well, 150 - 10 - 200 = -60, it is held at the host's edge.
TEST(SeriesChartRulesTest, TooltipFlipsAtTheFarEdges)
{
    const QRectF host(0, 0, 300, 200);
    struct Case {
        const char* name;
        QPointF anchor;
        QSizeF tip;
        QPointF origin;
    };
    const Case cases[] = {
        {"room right and below", {50, 40}, {100, 60}, {60, 50}},
        {"flips left", {250, 40}, {100, 60}, {140, 50}},
        {"flips above", {50, 180}, {100, 60}, {60, 110}},
        {"wider than either side", {150, 40}, {200, 60}, {0, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ((TooltipPlacement{c.anchor.x(), c.anchor.y()}.place(c.tip, host).topLeft()), c.origin) << c.name;
    // The anchor is relative to the host while the result includes the host's origin: 20 + 60 + 10
    // = 90 and 30 + 0 + 10 = 40.
    EXPECT_EQ((TooltipPlacement{60, 0}.place({100, 60}, QRectF(20, 30, 300, 200)).topLeft()), QPointF(90, 40));
    // With neither size known the tooltip counts as 10 by 10.
    EXPECT_EQ(TooltipPlacement::size(std::nullopt, std::nullopt), QSizeF(10, 10));
}

// Growth moves both ends of a segment out from the base: from base 1 at half progress, 2 to 6
// becomes 1 + 0.5 * 1 = 1.5 to 1 + 0.5 * 5 = 3.5. The corner radius is at most 3 pixels and at
// most half the drawn length, so 4 units at 1 pixel each give 2. The patch is that radius in value
// units, signed by the direction of growth: 3 / 10 = 0.3 upwards, -0.3 downwards.
TEST(SeriesChartRulesTest, BarGrowthCornersAndPatch)
{
    const ChartBarSegment up{"b", 0, 2, 6, "g", false};
    const ChartBarSegment down{"b", 0, 0, -4, "g", false};
    struct Case {
        const char* name;
        ChartBarSegment segment;
        double base;
        double progress;
        double perUnit;
        SeriesMarks::GrownSpan span;
        double radius;
        double patch;
    };
    const Case cases[] = {
        {"grown", up, 0, 1, 10, {2, 6}, 3, 0.3},
        {"collapsed", up, 0, 0, 10, {0, 0}, 0, 0},
        {"half grown from a base", up, 1, 0.5, 10, {1.5, 3.5}, 3, 0.3},
        {"thin bar", up, 0, 1, 1, {2, 6}, 2, 2},
        {"negative grows down", down, 0, 1, 10, {0, -4}, 3, -0.3},
        {"short negative", down, 0, 0.05, 10, {0, -0.2}, 1, -0.1},
    };
    for (const Case& c : cases) {
        const auto span = SeriesMarks::grown(c.segment, c.base, c.progress);
        EXPECT_DOUBLE_EQ(span.start, c.span.start) << c.name;
        EXPECT_DOUBLE_EQ(span.end, c.span.end) << c.name;
        EXPECT_NEAR(SeriesMarks::cornerRadius(span, c.perUnit), c.radius, 1e-12) << c.name;
        EXPECT_NEAR(SeriesMarks::patch(span, c.perUnit), c.patch, 1e-12) << c.name;
    }
    // The end is rounded only while the bar is still growing and the segment's last flag is false;
    // full progress or a set flag each turn it off.
    EXPECT_TRUE(SeriesMarks::drawnEndRounded({"b", 0, 0, 1, "g", false}, 0.5));
    EXPECT_FALSE(SeriesMarks::drawnEndRounded({"b", 0, 0, 1, "g", true}, 0.5));
    EXPECT_FALSE(SeriesMarks::drawnEndRounded({"b", 0, 0, 1, "g", false}, 1));

    // Rounded at the far end only: the base corners stay filled.
    const QPainterPath upward = endRoundedBar(QRectF(0, 0, 14, 40), 3, true);
    // y runs downwards, so an upward bar has its base at y 40 and its rounded end at 0. The point
    // 0.2 in from a rounded corner is about 3.96 from the arc's centre at (3, 3), beyond the
    // radius of 3, and so lies outside the path.
    EXPECT_TRUE(upward.contains(QPointF(0.2, 39.8)));
    EXPECT_FALSE(upward.contains(QPointF(0.2, 0.2)));
    const QPainterPath downward = endRoundedBar(QRectF(0, 0, 14, 40), 3, false);
    EXPECT_TRUE(downward.contains(QPointF(0.2, 0.2)));
    EXPECT_FALSE(downward.contains(QPointF(0.2, 39.8)));
    // A bar without height must give an empty path, not a rounded sliver.
    EXPECT_TRUE(endRoundedBar(QRectF(0, 0, 14, 0), 3, true).isEmpty());
}

// Line and area series get a dot at the active index; bars and reference lines get none. A missing
// value drops only its own series' dot, an index past the points gives an empty list, and an
// unreadable colour falls back to the muted one.
TEST(SeriesChartRulesTest, ActiveDots)
{
    ChartSeries area = series("area", ChartSeriesKind::area, {1, 2, std::nullopt}, "#ff0000");
    ChartSeries line = series("line", ChartSeriesKind::line, {3, 4, 5}, "not a colour");
    ChartSeries bars = series("bars", ChartSeriesKind::bar, {1, 1, 1});
    ChartSeries goal = series("goal", ChartSeriesKind::refLine, {2, 2, 2});
    ChartSeries hidden = series("hidden", ChartSeriesKind::line, {6, 7, 8}, "#00ff00");
    hidden.hidden = true;
    const QColor muted(Qt::gray);
    using Dot = SeriesChart::ActiveDot;
    const ChartTab plain = tabOf("p", 3, {area, line, bars, goal});
    EXPECT_EQ(SeriesChart::activeDots(plain, 1, muted),
              (QList<Dot>{{"area", 1, 2, QColor(255, 0, 0), 3.5}, {"line", 1, 4, muted, 3.5}}));
    EXPECT_EQ(SeriesChart::activeDots(plain, 2, muted), (QList<Dot>{{"line", 2, 5, muted, 3.5}}));
    EXPECT_TRUE(SeriesChart::activeDots(plain, std::nullopt, muted).isEmpty());
    EXPECT_TRUE(SeriesChart::activeDots(plain, 7, muted).isEmpty());
    // Once the tab has a hidden series, the dot comes from that series alone, with 3 in place of
    // 3.5.
    const ChartTab banded = tabOf("b", 3, {area, line, hidden, goal});
    EXPECT_EQ(SeriesChart::activeDots(banded, 0, muted), (QList<Dot>{{"hidden", 0, 6, QColor(0, 255, 0), 3}}));
}

// Of a height of 130 the plot takes 100, starting at 6, so 2.5 on a domain of 0 to 10 lies at 75 +
// 6 = 81. The reference line comes first but is passed over; its 9 would give 16. Without a value
// the anchor falls back to half of height plus 6, and a chart too low for any plot keeps it at 6.
TEST(SeriesChartRulesTest, KeyboardAnchorHeight)
{
    const ChartTab tab = tabOf("t", 3,
                               {series("goal", ChartSeriesKind::refLine, {9, 9, 9}),
                                series("a", ChartSeriesKind::line, {2.5, std::nullopt, 10})},
                               {0, 10});
    struct Case {
        const char* name;
        double height;
        qint64 index;
        double y;
    };
    const Case cases[] = {
        {"a quarter up", 130, 0, 100 * 0.75 + 6},
        {"no value", 130, 1, (130 + 6) * 0.5},
        {"top", 130, 2, 6},
        {"flat chart", 20, 0, 6},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SeriesChart(tab, {.height = c.height}).keyboardAnchorY(c.index), c.y) << c.name;
}

TEST(ChartMarksTest, OnePointRuleCoversTwoDevicePixelsAtRatioTwo)
{
    // Unsnapped, a rule at 10.3 would span device rows 19.6 to 21.6 and leave two of them partly
    // covered.
    for (const double y : {10.0, 10.3, 10.5, 10.74}) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        ChartMarks::horizontalRule(painter, y, 0, 20, {Qt::black, 1, Qt::FlatCap, Qt::MiterJoin, 10, {}});
        painter.end();
        int covered = 0;
        for (int row = 0; row < image.height(); ++row) {
            const int alpha = qAlpha(image.pixel(10, row));
            // Antialiasing is on, so any alpha between 0 and 255 means an edge fell inside a
            // pixel.
            EXPECT_TRUE(alpha == 0 || alpha == 255) << y << " row " << row << " alpha " << alpha;
            covered += alpha > 0;
        }
        EXPECT_EQ(covered, 2) << y;
    }
    // A line one pixel wide is centred on a half, covering the row from 10 to 11 exactly; a
    // position that is not a number becomes 0.
    EXPECT_DOUBLE_EQ(ChartMarks::crisp(10.3, 1, 1), 10.5);
    EXPECT_DOUBLE_EQ(ChartMarks::crisp(notANumber, 1, 2), 0);
}

// Rules are filled as their rectangles where the pen would cover the same pixels; a dashed rule and a
// turned painter are left to the pen, pixel for pixel.
TEST(ChartMarksTest, RulesCoverThePixelsOfThePensLine)
{
    // Translucent, so a pixel covered twice would come out more opaque than the pen's.
    const StrokeStyle solid{QColor(20, 40, 200, 180), 1, Qt::FlatCap, Qt::MiterJoin, 10, {}};
    StrokeStyle wide = solid;
    wide.width = 2;
    StrokeStyle dashed = solid;
    dashed.dash = {3, 2};
    struct Case {
        const char* name;
        bool vertical;
        StrokeStyle stroke;
        double ratio;
        QTransform transform;
        int tolerance;
    };
    const Case cases[] = {
        {"across at 1", false, solid, 1, QTransform::fromTranslate(2, 3.25), 10},
        {"down at 1", true, solid, 1, QTransform::fromTranslate(2.5, 3), 10},
        {"across at 2", false, solid, 2, QTransform::fromTranslate(2, 3), 10},
        {"down at 1.5", true, wide, 1.5, QTransform::fromScale(1.25, 0.75), 10},
        {"across, two wide", false, wide, 1, {}, 10},
        {"dashed", false, dashed, 1, QTransform::fromTranslate(2, 3), 0},
        {"turned", true, solid, 2, QTransform().rotate(10), 0},
    };
    for (const Case& c : cases) {
        // Fractional starts, like the fractional end at 40.6, leave partly covered pixels at the
        // ends, which must match too.
        for (const double from : {0.0, 0.3, 5.75}) {
            const auto drawn = [&](bool withPen) {
                QImage image(int(60 * c.ratio), int(60 * c.ratio), QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(c.ratio);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setTransform(c.transform);
                // The pen gets the position already snapped, while the rules are handed the raw
                // 20.3 and snap it themselves; otherwise the two would lie apart.
                const double at = ChartMarks::crisp(20.3, c.stroke.width, c.ratio);
                if (withPen) {
                    painter.setPen(c.stroke.pen());
                    painter.drawLine(c.vertical ? QLineF(at, from, at, 40.6) : QLineF(from, at, 40.6, at));
                } else if (c.vertical) {
                    ChartMarks::verticalRule(painter, 20.3, from, 40.6, c.stroke);
                } else {
                    ChartMarks::horizontalRule(painter, 20.3, from, 40.6, c.stroke);
                }
                return image;
            };
            const QImage rule = drawn(false);
            // Two blank images would also match, so the rule must have drawn something.
            EXPECT_GT(TestSupport::setPixels(rule), 0) << c.name << " from " << from;
            EXPECT_LE(TestSupport::largestDifference(rule, drawn(true)), c.tolerance) << c.name << " from " << from;
        }
    }
}

// The points run level at 10 and again at 0, where a plain smooth curve would bulge past them. The
// margin of 1e-9 allows for rounding only.
TEST(ChartMarksTest, MonotoneCurveNeverOvershoots)
{
    const QList<QPointF> points{{0, 0}, {10, 10}, {20, 10}, {30, 0}, {40, 0}};
    const QPainterPath path = ChartMarks::monotoneCurve(points);
    for (double t = 0; t <= 1; t += 0.01) {
        const QPointF at = path.pointAtPercent(t);
        EXPECT_GE(at.y(), -1e-9);
        EXPECT_LE(at.y(), 10 + 1e-9);
    }
    EXPECT_EQ(path.currentPosition(), QPointF(40, 0));
    EXPECT_DOUBLE_EQ((LinearScale{0, 4, 0, 100}(1)), 25);
    // A domain without extent maps to the start of the range instead of dividing by zero.
    EXPECT_DOUBLE_EQ((LinearScale{2, 2, 5, 100}(1)), 5);
}
