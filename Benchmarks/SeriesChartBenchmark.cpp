// Series charts as the page paints them at ratio 2: twelve charts of a year each (lines, areas, bars)
// beside QPainter drawing bare polylines of the same points, and one chart of ten years: its first
// paint, a repaint per hover step (median and 99th percentile) and one blit of its cached layers.
#include "BramwickUI/AnimationClock.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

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

constexpr QSize chartSize(400, 220);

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
        tab.points.append({QStringLiteral("d%1").arg(day), QStringLiteral("Day %1").arg(day + 1),
                           {{QStringLiteral("Value"), series.color, QString::number(day)}}});
    }
    tab.series = {series};
    return tab;
}

QImage canvas(QSize size)
{
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    return image;
}

void paint(QWidget& widget, QImage& image)
{
    image.fill(Qt::white);
    widget.render(&image);
}

void TwelveSeriesChartsFirstPaint(benchmark::State& state)
{
    const ChartSeriesKind kinds[] = {ChartSeriesKind::line, ChartSeriesKind::area, ChartSeriesKind::bar};
    QList<ChartTab> tabs;
    for (int i = 0; i < 12; ++i)
        tabs.append(dailyTab(QStringLiteral("t%1").arg(i), 365, kinds[i % 3], i));
    QImage image = canvas(chartSize);
    for (auto _ : state) {
        for (const ChartTab& tab : std::as_const(tabs)) {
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
        for (int day = 0; day < 365; ++day)
            points << QPointF(8 + day * 384.0 / 364, 6 + 192 - 192 * (100 + 80 * std::sin(day * 0.1 + i)) / 200);
        lines << points;
    }
    QImage image = canvas(chartSize);
    for (auto _ : state)
        for (const QPolygonF& points : std::as_const(lines)) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::darkCyan, 2));
            painter.drawPolyline(points);
        }
}
BENCHMARK(TwelveBarePolylines)->Unit(benchmark::kMillisecond);

void TenYearChartFirstPaint(benchmark::State& state)
{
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
    paint(chart, image);
    QList<double> steps;
    double x = 8;
    for (auto _ : state) {
        x = x >= 392 ? 8 : x + 1;
        QElapsedTimer timer;
        timer.start();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100), QPointF(x, 100), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &move);
        paint(chart, image);
        steps.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(steps.begin(), steps.end());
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
    SeriesLayerCache cache;
    const SeriesLayer layer{tab, {ChartSeriesKind::area, ChartSeriesKind::band}, std::nullopt, 384, 192,
                            QColor(Qt::gray), 1};
    QImage image = canvas(chartSize);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPixmap(QPointF(0, 0), cache.pixmap(layer, 2));
    }
}
BENCHMARK(TenYearChartLayerBlit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BramwickUI::AnimationClock::shared().setInstant(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
