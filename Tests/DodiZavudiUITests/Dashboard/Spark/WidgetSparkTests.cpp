/*
 * Checks the small sparks of the dashboard from the bare geometry up to the card that holds them.
 * The geometry tests compare paths, bars and tip positions with exact numbers and need no window.
 * The fixture's tests put a chart into a shared host window, move a pointer over it and read back
 * the hovered index, the cursor and the tip. The last test saves pictures in the light and the
 * dark look.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Dashboard/Spark/SmallWidgetCard.h"
#include "DodiZavudiUI/Dashboard/Spark/SparkView.h"
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkChart.h"
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkGeometry.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "TestSupport/AccessibleLookup.h"

#include <QAccessible>
#include <QVBoxLayout>

using namespace DodiZavudiUI;
using namespace Qt::StringLiterals;
using DodiZavudiKit::WidgetSpark;

namespace {

// An empty optional marks a missing value; it still takes up its index among the points.
const std::optional<double> gap;

WidgetSpark spark(WidgetSpark::Kind kind, QList<std::optional<double>> points, bool bridge = false, double baseline = 0)
{
    WidgetSpark result;
    result.kind = kind;
    result.points = points;
    result.bridge = bridge;
    result.baseline = baseline;
    result.color = u"#2fa36b"_s;
    // The tips run parallel to the points, so a gap needs an empty entry to keep the later ones in
    // step. {0.2, gap, 0.6} gets "Dec 1", nothing, "Dec 3".
    for (qsizetype i = 0; i < points.size(); ++i)
        result.tips.append(points[i] ? std::optional(WidgetSpark::Tip{u"Dec %1"_s.arg(i + 1), u"%1"_s.arg(*points[i])})
                                     : std::nullopt);
    return result;
}

// The path's elements as (x, y, move) triples, for comparing shapes exactly.
QList<std::tuple<double, double, bool>> elements(const QPainterPath& path)
{
    QList<std::tuple<double, double, bool>> result;
    for (int i = 0; i < path.elementCount(); ++i)
        result.append({path.elementAt(i).x, path.elementAt(i).y, path.elementAt(i).isMoveTo()});
    return result;
}

class WidgetSparkTest : public UITest::DashboardFixture {
protected:
    // The host window owns the chart, so a test can make several and need not delete them. The
    // chart is shown by itself as well, because a child added to a window that is already visible
    // stays hidden until then.
    WidgetSparkChart* chart(const WidgetSpark& values, QSize size = QSize(300, 80))
    {
        auto* made = new WidgetSparkChart(values, BramwickUICore::DynamicColor::fixed(Qt::red), &host.window);
        made->resize(size);
        host.show();
        made->show();
        return made;
    }
    // The tip floating over the chart; it stays out of the accessibility tree, so it is found by its type.
    static HeatmapTooltip* tipOf(const WidgetSparkChart* chart) { return chart->findChild<HeatmapTooltip*>(); }

    UITest::Host host;
};

} // namespace

TEST(WidgetSparkGeometry, LinesBreakAtGapsUnlessBridgedAndAreasNeedTwoPoints)
{
    // Four points across a width of 30 lie 10 apart, so index 2 is at x 20. The y axis points
    // down: 0.5 of a height of 10 gives y 5 and 0.6 gives y 4.
    const QRectF r(0, 0, 30, 10);
    using E = std::tuple<double, double, bool>;
    EXPECT_EQ(elements(WidgetSparkGeometry::linePath({0.2, gap, 0.5, 0.6}, r, false)),
              (QList<E>{{20, 5, true}, {30, 4, false}}))
        << "the lone first point is a bare move, which the next move replaces";
    EXPECT_EQ(elements(WidgetSparkGeometry::linePath({0.2, gap, 0.5, 0.6}, r, true)),
              (QList<E>{{0, 8, true}, {20, 5, false}, {30, 4, false}}));
    // The area starts on the bottom edge under its first point, follows the line, drops to the
    // bottom under the last point and closes along the edge.
    EXPECT_EQ(elements(WidgetSparkGeometry::areaPath({0.2, gap, 0.5, 0.6}, r, false)),
              (QList<E>{{20, 10, true}, {20, 5, false}, {30, 4, false}, {30, 10, false}, {20, 10, false}}))
        << "the lone first point adds no area";
    // Bridged, the area holds the three values, the two bottom corners and the closing line back
    // to the start, which makes 6 elements.
    EXPECT_EQ(WidgetSparkGeometry::areaPath({0.2, gap, 0.5, 0.6}, r, true).elementCount(), 6);
    EXPECT_EQ(WidgetSparkGeometry::position(0, 1.7, 1, r), QPointF(15, 0)) << "one point in the middle, clamped";
    // Index 1 of 3 is halfway across; -0.3 is held at 0, the bottom edge.
    EXPECT_EQ(WidgetSparkGeometry::position(1, -0.3, 3, r), QPointF(15, 10));
}

TEST(WidgetSparkGeometry, BarsGrowFromTheBaselineAtLeastOnePoint)
{
    // Four values share a width of 40, so a slot is 10 wide. The spacing of 2 leaves a bar of 8,
    // set in by 1. The baseline 0.5 lies at y 50 and the value 0.8 at y 20, hence a bar 30 tall.
    const QRectF r(0, 0, 40, 100);
    const QList<QRectF> bars = WidgetSparkGeometry::bars({0.8, gap, 0.5, 0.2}, 0.5, r, 2);
    ASSERT_EQ(bars.size(), 3) << "a gap keeps its slot but draws nothing";
    EXPECT_EQ(bars[0], QRectF(1, 20, 8, 30)) << "above the baseline";
    // A value equal to the baseline would have no height. It gets 1 and ends at the baseline, so
    // it covers y 49 to 50.
    EXPECT_EQ(bars[1], QRectF(21, 49, 8, 1)) << "on the baseline: one point tall, upwards";
    EXPECT_EQ(bars[2], QRectF(31, 50, 8, 30)) << "below the baseline";
    // The slot is 1.5 wide and the spacing 2, which would leave a negative width; the bar is held
    // at 1.
    EXPECT_EQ(WidgetSparkGeometry::bars({0.5}, 0, QRectF(0, 0, 1.5, 10), 2).first().width(), 1);
    EXPECT_TRUE(WidgetSparkGeometry::bars({}, 0, r, 2).isEmpty());
}

TEST(WidgetSparkChartPlacement, TheTipSitsBesideTheCursorInsideTheOverlay)
{
    struct Case {
        const char* name;
        double width, tip, cursor, expected;
    };
    // The tip's centre is 8 plus half the tip away from the cursor: 100 + 8 + 30 = 138 in the left
    // half, 200 - 8 - 30 = 162 in the right half. In the last case 30 - 8 - 40 falls below 0, so
    // the centre is held at half the tip, 40.
    for (const Case& c : QList<Case>{{"left half: right of it", 300, 60, 100, 138},
                                     {"right half: left of it", 300, 60, 200, 162},
                                     {"kept inside on the right", 300, 60, 120, 158},
                                     {"kept inside on the left", 300, 60, 170, 132},
                                     {"wider than the overlay", 50, 80, 30, 40}})
        EXPECT_DOUBLE_EQ(WidgetSparkChart::tipCenterX(c.width, c.tip, c.cursor), c.expected) << c.name;
    EXPECT_EQ(WidgetSparkChart::linePoint(0, 0.5, 1, QSizeF(100, 116)).x(), 50) << "one point where its cursor goes";
    // The vertical scale reaches past 0 to 1 at both ends: 1.08 lies at the top edge and -0.08 at
    // the bottom edge of 116.
    EXPECT_DOUBLE_EQ(WidgetSparkChart::linePoint(3, 1.08, 4, QSizeF(100, 116)).y(), 0);
    EXPECT_DOUBLE_EQ(WidgetSparkChart::linePoint(0, -0.08, 4, QSizeF(100, 116)).y(), 116);
}

TEST_F(WidgetSparkTest, HoverFindsTheSlotAndShowsItsTip)
{
    WidgetSparkChart* line = chart(spark(WidgetSpark::Kind::line, {0.2, gap, gap, gap, 0.9}, true));
    // Five points over 300 lie 75 apart, so x 150 is the gap at index 2. The values at 0 and 4 are
    // equally far from it.
    UITest::move(line, QPointF(150, 40));
    EXPECT_EQ(line->hoverIndex(), 0) << "a gap with bridge goes to the nearest value, the left one on a tie";
    const HeatmapTooltip* tip = tipOf(line);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(line->cursorX(), 0);
    // The box is given in the tip's own coordinates; adding the tip's position allows a comparison
    // with the chart's edges.
    const QRect box = tip->boxRect().translated(tip->pos());
    EXPECT_EQ(box.top(), 0);
    EXPECT_GE(box.left(), 8) << "in the left half the tip is right of the cursor";
    EXPECT_LE(box.right(), line->width());

    UITest::move(line, QPointF(290, 40));
    // The tip is looked up again, so nothing here depends on the widget found during the first
    // hover.
    tip = tipOf(line);
    ASSERT_NE(tip, nullptr);
    EXPECT_LT(tip->boxRect().translated(tip->pos()).right(), 300) << "left of it in the right half";
    UITest::leave(line);
    EXPECT_EQ(line->hoverIndex(), std::nullopt);
    // findChild also finds hidden children, so null means that the tip has left the chart and is
    // not just invisible.
    EXPECT_EQ(tipOf(line), nullptr);
}

TEST_F(WidgetSparkTest, NoCursorOverAGapWithoutBridgeOrInBarsOrWithoutATip)
{
    WidgetSparkChart* line = chart(spark(WidgetSpark::Kind::line, {0.2, gap, 0.6}));
    // With three points over 300, x 150 is exactly the gap at index 1.
    UITest::move(line, QPointF(150, 40));
    EXPECT_EQ(line->cursorX(), std::nullopt);
    WidgetSparkChart* bars = chart(spark(WidgetSpark::Kind::bars, {0.2, gap, 0.6}));
    UITest::move(bars, QPointF(150, 40));
    EXPECT_EQ(bars->cursorX(), std::nullopt);
    // The bars have slots of 100, so x 10 falls into slot 0 and the cursor goes to the slot's
    // centre, 50.
    UITest::move(bars, QPointF(10, 40));
    EXPECT_EQ(bars->cursorX(), 50);
    WidgetSpark untipped = spark(WidgetSpark::Kind::line, {0.2, 0.4});
    // The list keeps one entry for each point, but both are empty: the hover still finds its index
    // while no tip appears.
    untipped.tips = {std::nullopt, std::nullopt};
    WidgetSparkChart* silent = chart(untipped);
    UITest::move(silent, QPointF(10, 40));
    EXPECT_EQ(silent->hoverIndex(), 0);
    EXPECT_EQ(tipOf(silent), nullptr);
    WidgetSparkChart* none = chart(spark(WidgetSpark::Kind::line, {}));
    UITest::move(none, QPointF(10, 40));
    EXPECT_EQ(none->hoverIndex(), std::nullopt);
}

TEST_F(WidgetSparkTest, TheSparksOwnColourWinsOverTheFallback)
{
    WidgetSpark own = spark(WidgetSpark::Kind::line, {0.2, 0.4});
    EXPECT_EQ(chart(own)->chartColor(), QColor(u"#2fa36b"_s));
    // The alpha comes last in the spark's string: 80 in hexadecimal is 128. QColor's own reading
    // of eight digits takes the alpha first and would give 47 here.
    own.color = u"#2fa36b80"_s;
    EXPECT_EQ(chart(own)->chartColor().alpha(), 128);
    // A string that names no colour counts the same as a missing one, so both end at the fallback
    // given to the chart.
    own.color = u"teal-ish"_s;
    EXPECT_EQ(chart(own)->chartColor(), QColor(Qt::red));
    own.color.reset();
    EXPECT_EQ(chart(own)->chartColor(), QColor(Qt::red));
}

TEST_F(WidgetSparkTest, TheSmallCardOpensOnlyAWidgetWithAFocus)
{
    DodiZavudiKit::WidgetView widget;
    widget.title = u"Sleep"_s;
    widget.hasData = true;
    widget.spark = spark(WidgetSpark::Kind::bars, {0.4, 0.6});
    int opened = 0;
    // The widget has data but no value and no focus. The missing focus makes the card a plain
    // group, so the click does not reach the callback.
    auto* dashless = new SmallWidgetCard(
        widget, u"No data"_s, [&] { ++opened; }, &host.window);
    EXPECT_NE(TestSupport::widgetNamed<DashboardText>(dashless, u"\u2013"_s), nullptr) << "a dash for no value";
    EXPECT_EQ(dashless->accessibleRole(), QAccessible::Grouping);
    UITest::click(dashless);
    EXPECT_EQ(opened, 0);
    // The spark is a picture without a name of its own; the card's name speaks for it.
    const auto* sparkView = dashless->findChild<SparkView*>();
    ASSERT_NE(sparkView, nullptr);
    EXPECT_EQ(sparkView->height(), 34);

    // Without data the card shows the "No data" text although a value is set. The focus alone
    // makes it a button, so it opens even when empty.
    widget.hasData = false;
    widget.value = u"7 h"_s;
    widget.focus = DodiZavudiKit::WidgetFocus{DodiZavudiKit::ChartSectionID::sleep, u"duration"_s};
    auto* empty = new SmallWidgetCard(
        widget, u"No data"_s, [&] { ++opened; }, &host.window);
    const DashboardText* emptyFigure = TestSupport::widgetNamed<DashboardText>(empty, u"No data"_s);
    ASSERT_NE(emptyFigure, nullptr);
    EXPECT_EQ(emptyFigure->colorRole(), &DashboardPalette::muted);
    EXPECT_EQ(empty->accessibleRole(), QAccessible::Button);
    UITest::click(empty);
    EXPECT_EQ(opened, 1);
}

TEST_F(WidgetSparkTest, RendersTheSparksAndTheSmallCard)
{
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        UITest::Host shown(QSize(760, 420));
        auto* column = new QVBoxLayout(&shown.window);
        // The four sparks cover a line split by gaps, a bridged line, bars around a baseline and a
        // line of a single point.
        const QList<WidgetSpark> sparks{
            spark(WidgetSpark::Kind::line, {0.2, gap, 0.5, 0.6, 0.55, 0.8, 0.7, gap, 0.4}),
            spark(WidgetSpark::Kind::line, {0.3, gap, 0.5, gap, gap, 0.7, 0.6}, true),
            spark(WidgetSpark::Kind::bars, {0.8, 0.3, gap, 0.5, 0.62, 0.1, 0.9}, false, 0.5),
            spark(WidgetSpark::Kind::line, {0.5}),
        };
        for (const WidgetSpark& values : sparks) {
            auto* made = new WidgetSparkChart(values, BramwickUICore::DynamicColor::fixed(Qt::red));
            made->setFixedHeight(64);
            column->addWidget(made);
        }
        DodiZavudiKit::WidgetView widget;
        widget.title = u"Steps"_s;
        widget.hasData = true;
        widget.value = u"8,907"_s;
        widget.trendText = u"↓ -6 % vs previous period"_s;
        widget.trendTone = DodiZavudiKit::WidgetTone::bad;
        widget.spark = sparks[2];
        column->addWidget(new SmallWidgetCard(widget, u"No data"_s, [] {}));
        // The window paints the look's own background, so the saved picture shows the sparks on
        // the ground that belongs to them.
        shown.window.setAutoFillBackground(true);
        QPalette ground;
        ground.setColor(QPalette::Window, paletteOf(&shown.window).bg);
        shown.window.setPalette(ground);
        shown.show();
        auto* first = shown.window.findChild<WidgetSparkChart*>();
        // At 0.6 of the width the nearest of the nine points is index 5 (0.6 × 8 = 4.8). It has a
        // value, so the picture includes a tip.
        UITest::move(first, QPointF(first->width() * 0.6, 30));
        for (int turn = 0; turn < 6; ++turn)
            QCoreApplication::processEvents();
        const QString file = u"%1/spark-%2.png"_s.arg(UITest::renderFolder(), dark ? u"dark"_s : u"light"_s);
        // The test checks that the file was written; how the picture looks is not compared.
        EXPECT_TRUE(shown.window.grab().toImage().save(file)) << file.toStdString();
    }
}
