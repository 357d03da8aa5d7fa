// Series charts as the page paints them at ratio 2: twelve charts of a year each (lines, areas, bars)
// beside QPainter drawing bare polylines of the same points, and one chart of ten years: its first
// paint, a repaint per hover step (median and 99th percentile) and one blit of its cached layers.
// A ride of 5,000 samples: a hover step of its series chart and a drag step of its route map, beside
// one bare polyline of its points. A frame is 16.7 ms.
#include "BenchmarkMain.h"
#include "BramwickUI/AnimationClock.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutRouteMap.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSeriesChart.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace DodiZavudiKit;
using namespace DodiZavudiUI;

namespace {

// In logical pixels; canvas() doubles both sides.
constexpr QSize chartSize(400, 220);

// Builds a sine between 20 and 180, which stays inside the domain of 0 to 200. The seed shifts the
// phase, so charts with different seeds have different curves.
ChartTab dailyTab(const QString& id, qsizetype days, ChartSeriesKind kind, int seed)
{
    ChartTab tab;
    tab.id = id;
    tab.yDomain = {0, 200};
    ChartSeries series;
    series.key = id;
    series.color = QStringLiteral("#0ea5e9");
    series.kind = kind;
    series.strokeWidth = 2;
    for (qsizetype day = 0; day < days; ++day) {
        series.values.append(100 + 80 * std::sin(double(day) * 0.1 + seed));
        // One point is added per value, so points and values share their index: index 0 is "d0"
        // with the label "Day 1".
        tab.points.append({QStringLiteral("d%1").arg(day),
            QStringLiteral("Day %1").arg(day + 1), {{QStringLiteral("Value"), series.color, QString::number(day)}}});
    }
    tab.series = {series};
    return tab;
}

// A size of 400 x 220 becomes 800 x 440 real pixels, while the ratio of 2 lets callers go on
// drawing in logical coordinates. The pixels are not initialised, so fill the image before
// drawing.
QImage canvas(QSize size)
{
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    return image;
}

// render() draws the widget straight into the image, without waiting for a paint event. The white
// fill is part of each timed frame, as it is in the bare polyline runs.
void paint(QWidget& widget, QImage& image)
{
    image.fill(Qt::white);
    widget.render(&image);
}

void TwelveSeriesChartsFirstPaint(benchmark::State& state)
{
    const ChartSeriesKind kinds[] = {ChartSeriesKind::line, ChartSeriesKind::area, ChartSeriesKind::bar};
    QList<ChartTab> tabs;
    // The kinds take turns, so there are four charts of each.
    for (int i = 0; i < 12; ++i)
        tabs.append(dailyTab(QStringLiteral("t%1").arg(i), 365, kinds[i % 3], i));
    QImage image = canvas(chartSize);
    for (auto _ : state) {
        for (const ChartTab& tab : std::as_const(tabs)) {
            // A new widget for each chart and pass, so its construction and resize count along
            // with the paint.
            SeriesChart chart(tab, {.height = 220});
            chart.resize(chartSize);
            paint(chart, image);
        }
    }
}
BENCHMARK(TwelveSeriesChartsFirstPaint)->Unit(benchmark::kMillisecond);

void TwelveBarePolylines(benchmark::State& state)
{
    QList<QPolygonF> lines;
    for (int i = 0; i < 12; ++i) {
        QPolygonF points;
        // The points are mapped by hand to a plot of 384 x 192 with its corner at (8, 6): day 0
        // lies at x = 8 and day 364 at x = 392. A value of 100 gives y = 6 + 192 - 96 = 102.
        for (int day = 0; day < 365; ++day)
            points << QPointF(8 + day * 384.0 / 364, 6 + 192 - 192 * (100 + 80 * std::sin(day * 0.1 + i)) / 200);
        lines << points;
    }
    QImage image = canvas(chartSize);
    for (auto _ : state)
        for (const QPolygonF& points : std::as_const(lines)) {
            image.fill(Qt::white);
            // The painter lives for one line only, so it has ended before the next fill touches
            // the image.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::darkCyan, 2));
            painter.drawPolyline(points);
        }
}
BENCHMARK(TwelveBarePolylines)->Unit(benchmark::kMillisecond);

void TenYearChartFirstPaint(benchmark::State& state)
{
    // 3,653 days are ten years with three leap days.
    const ChartTab tab = dailyTab(QStringLiteral("long"), 3653, ChartSeriesKind::area, 1);
    QImage image = canvas(chartSize);
    for (auto _ : state) {
        SeriesChart chart(tab, {.height = 220});
        chart.resize(chartSize);
        paint(chart, image);
    }
}
BENCHMARK(TenYearChartFirstPaint)->Unit(benchmark::kMillisecond);

void TenYearChartHoverStep(benchmark::State& state)
{
    SeriesChart chart(dailyTab(QStringLiteral("long"), 3653, ChartSeriesKind::area, 1), {.height = 220});
    chart.resize(chartSize);
    QImage image = canvas(chartSize);
    // The first paint happens before the loop, so the steps measure repaints of a chart that has
    // already been drawn.
    paint(chart, image);
    QList<double> steps;
    double x = 8;
    for (auto _ : state) {
        // Moves one pixel right per step, from 8 to 392, the width of the plot, and then starts
        // again at 8.
        x = x >= 392 ? 8 : x + 1;
        QElapsedTimer timer;
        timer.start();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100), QPointF(x, 100), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent calls the handler directly and returns when it is done, so the paint below
        // already shows the new hover position. Posting the event would leave it waiting, as the
        // loop does not process events.
        QCoreApplication::sendEvent(&chart, &move);
        paint(chart, image);
        steps.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(steps.begin(), steps.end());
    // Indexes into the sorted steps: 101 steps give 50 for the median and 99 for p99.
    if (!steps.isEmpty()) {
        state.counters["median_ms"] = steps[steps.size() / 2];
        state.counters["p99_ms"] = steps[qsizetype(double(steps.size() - 1) * 0.99)];
    }
    state.counters["layer_rebuilds"] = chart.layerRebuilds();
}
BENCHMARK(TenYearChartHoverStep)->Unit(benchmark::kMillisecond);

void TenYearChartLayerBlit(benchmark::State& state)
{
    const ChartTab tab = dailyTab(QStringLiteral("long"), 3653, ChartSeriesKind::area, 1);
    // Kept across the iterations, so layers drawn in one can be reused in the next; a cache made
    // inside the loop would start empty each time.
    SeriesLayerCache cache;
    const SeriesLayer layer{
        tab, {ChartSeriesKind::area, ChartSeriesKind::band}, std::nullopt, 384, 192, QColor(Qt::gray), 1};
    QImage image = canvas(chartSize);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        cache.draw(painter, layer, QPointF(SeriesLayerCache::margin, SeriesLayerCache::margin));
    }
}
BENCHMARK(TenYearChartLayerBlit)->Unit(benchmark::kMillisecond);

// The ride: 5,000 samples of heart rate and speed over a loop of the route space.
constexpr qsizetype rideSamples = 5000;
constexpr QSize rideChartSize(800, 300);
constexpr QSize rideMapSize(800, 480);

// Divides by the last index, not the count, so the share runs from exactly 0 to exactly 1 at
// sample 4,999.
double rideShare(qsizetype i) { return double(i) / double(rideSamples - 1); }
// A closed loop: t = 0 and t = 1 both land at about (570, 140). The radius swings between 0.9 and
// 1.1 seven times a round, which keeps x within 45 to 595 and y within 30 to 250.
QPointF ridePlace(double t)
{
    const double angle = t * 2 * M_PI;
    const double radius = 1 + 0.1 * std::sin(angle * 7);
    return {320 + 250 * radius * std::cos(angle), 140 + 100 * radius * std::sin(angle)};
}

// The line values are shares of the plot height, not units: heart rate runs from 0.2 to 0.8 and
// speed from 0.2 to 0.6. The readout texts stay the same for all samples.
WorkoutSeriesView rideSeries()
{
    WorkoutSeriesView view;
    view.title = QStringLiteral("Heart rate and speed");
    WorkoutSeriesView::Line hr{QStringLiteral("hr"), QStringLiteral("Heart rate"), QStringLiteral("#d9475a"), {}, true};
    WorkoutSeriesView::Line speed{QStringLiteral("speed"), QStringLiteral("Speed"), QStringLiteral("#2a7fd9"), {},
                                                                                                   false};
    for (qsizetype i = 0; i < rideSamples; ++i) {
        const double t = rideShare(i);
        hr.values.append(0.5 + 0.3 * std::sin(t * 31));
        speed.values.append(0.4 + 0.2 * std::sin(t * 57));
        // The ride is taken as 180 minutes, so t = 0.5 reads "90 min".
        view.points.append(
            {t,
             QStringLiteral("%1 min").arg(int(t * 180)), {{hr.name, hr.color, QStringLiteral("140 bpm")},
                                                           {speed.name, speed.color, QStringLiteral("31 km/h")}}});
    }
    // The lines are copied into the view here, so they must be filled first; values appended later
    // would not reach it.
    view.lines = {hr, speed};
    for (const double x : {0.0, 0.25, 0.5, 0.75, 1.0})
        view.xTicks.append({x, QStringLiteral("%1:00").arg(int(x * 3))});
    return view;
}

// Points, progress, colours and readouts are parallel lists with one entry per sample, so a new
// list or a skipped sample has to keep them equally long.
WorkoutRouteView rideRoute()
{
    WorkoutRouteView route;
    route.metrics = {{QStringLiteral("hr"), QStringLiteral("Heart rate")}};
    route.defaultMetric = QStringLiteral("hr");
    for (qsizetype i = 0; i < rideSamples; ++i) {
        const double t = rideShare(i);
        const QPointF at = ridePlace(t);
        route.points.append({at.x(), at.y()});
        route.progress.append(t);
        // The key must match the metric's id above, or the default metric would have no colours.
        // The hue runs from 0 at the start to 0.6 at the end.
        route.colors[QStringLiteral("hr")].append(QColor::fromHsvF(0.6 * t, 0.7, 0.85).name());
        route.readouts.append({QStringLiteral("%1 min").arg(int(t * 180)),
            QStringLiteral("%1 km").arg(t * 90, 0, 'f', 1),
                           QStringLiteral("31 km/h"), QStringLiteral("140 bpm"), std::nullopt, std::nullopt});
    }
    return route;
}

// Median and 99th percentile of the steps, in milliseconds.
void reportSteps(benchmark::State& state, QList<double> steps)
{
    // Sorts its own copy, so the caller's steps keep their order. Without steps no counters are
    // set.
    std::sort(steps.begin(), steps.end());
    if (steps.isEmpty())
        return;
    state.counters["median_ms"] = steps[steps.size() / 2];
    state.counters["p99_ms"] = steps[qsizetype(double(steps.size() - 1) * 0.99)];
}

void RideSeriesChartHoverStep(benchmark::State& state)
{
    WorkoutSeriesChart chart(rideSeries());
    // The height comes from the chart's own size hint; only the width is taken from rideChartSize.
    chart.resize(rideChartSize.width(), chart.sizeHint().height());
    chart.show();
    QImage image = canvas(chart.size());
    paint(chart, image);
    // The move goes straight to the child widget that holds the plot. sendEvent does no hit test,
    // so an event sent to the chart would not be passed down to it by position.
    QWidget* area = chart.chartArea();
    QList<double> steps;
    double x = 8;
    for (auto _ : state) {
        // The right end follows the chart's own plot width, so the sweep stays right when the
        // chart is laid out differently.
        x = x >= chart.plotWidth() + 8 ? 8 : x + 1;
        QElapsedTimer timer;
        timer.start();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100), QPointF(x, 100), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
        paint(chart, image);
        steps.append(double(timer.nsecsElapsed()) / 1e6);
    }
    reportSteps(state, steps);
}
BENCHMARK(RideSeriesChartHoverStep)->Unit(benchmark::kMillisecond);

void RideRouteMapDragStep(benchmark::State& state)
{
    WorkoutRouteMap map(rideRoute());
    map.resize(rideMapSize);
    map.show();
    QImage image = canvas(map.size());
    paint(map, image);
    QWidget* box = map.mapBox();
    // Turns route coordinates into those of the map box. It is read after the resize and show, and
    // the size does not change during the steps.
    const double scale = map.scale();
    // Starts the drag at the first sample. No release follows, so each move in the loop belongs to
    // this one drag.
    QMouseEvent press(QEvent::MouseButtonPress, ridePlace(0) * scale, ridePlace(0) * scale, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QList<double> steps;
    qsizetype i = 0;
    for (auto _ : state) {
        // Seven samples per step, wrapping at the end: 4,998 is followed by 5. As 7 and 5,000
        // share no factor, every sample is visited before one repeats.
        i = (i + 7) % rideSamples;
        const QPointF at = ridePlace(rideShare(i)) * scale;
        QElapsedTimer timer;
        timer.start();
        // For a move, Qt reports no button as the cause and the held ones separately; the held
        // left button is what makes this a drag and not a hover.
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
        paint(map, image);
        steps.append(double(timer.nsecsElapsed()) / 1e6);
    }
    reportSteps(state, steps);
}
BENCHMARK(RideRouteMapDragStep)->Unit(benchmark::kMillisecond);

void RideBarePolyline(benchmark::State& state)
{
    // The loop is scaled by 800 / 640 = 1.25 to the width of the map, before the timed part: the
    // first point moves from (570, 140) to (712.5, 175).
    QPolygonF points;
    for (qsizetype i = 0; i < rideSamples; ++i)
        points << ridePlace(rideShare(i)) * (rideMapSize.width() / 640.0);
    QImage image = canvas(rideMapSize);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkCyan, 3));
        painter.drawPolyline(points);
    }
}
BENCHMARK(RideBarePolyline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is made, which picks its platform then. With
    // "offscreen", widgets can be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before the first chart exists, so painted frames do not depend on how far an animation
    // has come.
    BramwickUI::AnimationClock::shared().setInstant(true);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
