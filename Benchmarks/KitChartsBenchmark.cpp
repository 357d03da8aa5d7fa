// Painting the kit's hand-drawn charts at device pixel ratio 2 beside QPainter's bare shapes of the
// same points (the floor): ten years of daily values in a multi-line chart, a heat map of 7 x 522
// cells, a signed line; one hover step; the split flow layout's bisection alone.
#include "BenchmarkMain.h"
#include "BramwickUI/Charts/Heatmap.h"
#include "BramwickUI/Charts/MultiLineChart.h"
#include "BramwickUI/Charts/SmallCharts.h"
#include "BramwickUICore/Charts/ChartCurves.h"
#include "BramwickUICore/Charts/SplitFlowLayout.h"
#include "BramwickUICore/Colour/BW.h"

#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

using namespace BramwickUI;
using namespace BramwickUICore;

namespace {

// 3653 days are ten years of 365 plus three leap days; divided by 7 and rounded up, they make 522
// weeks.
constexpr int weeks = 522;
constexpr int tenYears = 3653;

QImage canvas(QSize size)
{
    // A logical 1200 x 360 becomes 2400 x 720 pixels, while painters go on using logical
    // coordinates. The pixels start uninitialised, so a caller must fill the image before painting
    // on it.
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    return image;
}

qreal wave(int series, int day)
{
    // Each series stays within 11 of its centre 50 + 10 * series: series 0 between 39 and 61,
    // series 2 between 59 and 81. The ripple of 3 repeats about every 3.7 days, so neighbouring
    // points differ even where the slow wave is flat.
    return 50 + 10 * series + 8 * std::sin(day * (0.05 + 0.02 * series)) + 3 * std::sin(day * 1.7);
}

MultiLineSpec tenYearsOfDays()
{
    MultiLineSpec spec;
    for (int d = 0; d < tenYears; ++d)
        spec.labels.append(QString::number(d));
    const DynamicColor colours[] = {BW::red(), BW::blue(), BW::violet()};
    // Series s lacks a value on the days where d % 97 == s, so series 0 misses days 0, 97 and 194
    // and series 1 misses days 1, 98 and 195. No two series miss the same day.
    for (int s = 0; s < 3; ++s) {
        ChartMath::Samples values;
        for (int d = 0; d < tenYears; ++d)
            values.append(d % 97 == s ? std::nullopt : std::optional<qreal>(wave(s, d)));
        spec.series.append({QStringLiteral("S%1").arg(s), colours[s], values, s == 0, false});
    }
    ChartMath::Samples low, high;
    // The band follows series 0 but has no gaps, and it is 30 high on each day: a wave of 50 gives
    // 45 to 75.
    for (int d = 0; d < tenYears; ++d) {
        low.append(wave(0, d) - 5);
        high.append(wave(0, d) + 25);
    }
    spec.band = ChartBand{low, high, BW::red()};
    // The last marker is at 39 * 90 = 3510, still inside the 3653 days.
    for (int m = 0; m < 40; ++m)
        spec.markers.append({m * 90, QStringLiteral("M%1").arg(m), BW::amber()});
    spec.markerLabels = true;
    spec.format = [](qreal v) { return QString::number(qRound(v)); };
    return spec;
}

void MultiLinePaint(benchmark::State& state)
{
    MultiLineChart chart(tenYearsOfDays(), QStringLiteral("Werte"));
    chart.resize(1200, 360);
    // The size has to be set before this, as the image is made to match it.
    QImage image = canvas(chart.size());
    for (auto _ : state) {
        image.fill(Qt::transparent);
        chart.render(&image);
    }
}

void MultiLineFloorPolylines(benchmark::State& state)
{
    // The points are computed before the loop and have no gaps. The last day lands at x = 1200,
    // and a wave of 81 lands at y = 360 - 243 = 117.
    QList<QList<QPointF>> lines(3);
    for (int s = 0; s < 3; ++s)
        for (int d = 0; d < tenYears; ++d)
            lines[s].append({1200.0 * d / (tenYears - 1), 360 - 3 * wave(s, d)});
    QImage image = canvas({1200, 360});
    for (auto _ : state) {
        image.fill(Qt::transparent);
        // The painter ends with the loop body, before the next fill of its image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 1.8));
        for (const auto& points : lines)
            painter.drawPolyline(points.data(), int(points.size()));
    }
}

// One pointer move to the next day: the hover index, the tip and the repaint it asks for.
void MultiLineHoverStep(benchmark::State& state)
{
    MultiLineChart chart(tenYearsOfDays(), QStringLiteral("Werte"));
    chart.resize(1200, 360);
    qreal x = 100;
    for (auto _ : state) {
        // Moves of 0.3 are a little under 1200 / 3652, about 0.33, the width of a day if the days
        // filled the whole widget. Past 1100 the pointer returns to 100, so it stays inside the
        // chart however many iterations run.
        x = x > 1100 ? 100 : x + 0.3;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100), QPointF(x, 100), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent runs the handler before it returns, so the hover read next is the one this
        // move left.
        QCoreApplication::sendEvent(&chart, &move);
        benchmark::DoNotOptimize(chart.hover());
    }
}

QList<QList<std::optional<qreal>>> tenYearsByWeekday()
{
    // The outer index is the weekday and the inner one the week. Values run from 2000 to 8000,
    // which is why the floor divides by 8000 for its opacity.
    QList<QList<std::optional<qreal>>> values(7);
    for (int day = 0; day < 7; ++day)
        for (int week = 0; week < weeks; ++week)
            values[day].append(week % 97 == day ? std::nullopt
                                                : std::optional<qreal>(5000 + 3000 * std::sin(week * 0.1 + day)));
    return values;
}

void HeatmapPaint(benchmark::State& state)
{
    Heatmap map({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}, {}, tenYearsByWeekday(), BW::teal(),
                QStringLiteral("Schritte"), [](qreal v) { return QString::number(v); });
    map.resize(1200, 360);
    QImage image = canvas(map.size());
    for (auto _ : state) {
        image.fill(Qt::transparent);
        map.render(&image);
    }
}

void HeatmapFloorRectangles(benchmark::State& state)
{
    const auto values = tenYearsByWeekday();
    QImage image = canvas({1200, 360});
    // A column is 1170 / 522, about 2.24 wide, and gives up 1 on each side, leaving 0.24. With 585
    // weeks or more nothing would be left of a cell's width.
    const qreal w = (1200.0 - 30) / weeks;
    const qreal h = (360.0 - 16) / 7;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Opacity follows the value: 8000 gives 255 and 2000 gives 63. A missing value is painted
        // too, at 8, so each pass fills all 7 x 522 cells.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < weeks; ++c)
                painter.fillRect(QRectF(30 + w * c + 1, h * r + 1, w - 2, h - 2),
                                 QColor(15, 118, 110, values[r][c] ? int(*values[r][c] / 8000 * 255) : 8));
    }
}

void SignedLinePaint(benchmark::State& state)
{
    // The sine changes sign about every 28 days, some 129 times in the series, so the line has
    // many crossings of zero.
    QList<qreal> values;
    for (int d = 0; d < 3653; ++d)
        values.append(250 * std::sin(d / 9.0));
    SignedLine line({values, BW::green(), BW::orange(), 1.5});
    line.resize(1200, 360);
    QImage image = canvas(line.size());
    for (auto _ : state) {
        image.fill(Qt::transparent);
        line.render(&image);
    }
}

void SignedLineFloorPolyline(benchmark::State& state)
{
    // The y values stay between 10 and 350, so the stroke is not cut off at the image's edge.
    QList<QPointF> points;
    for (int d = 0; d < 3653; ++d)
        points.append({1200.0 * d / 3652, 180 - 170 * std::sin(d / 9.0)});
    QImage image = canvas({1200, 360});
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::green, 1.5));
        painter.drawPolyline(points.data(), int(points.size()));
    }
}

// The same points as one smooth curve, stroked once with nothing else.
void SignedLineFloorCurve(benchmark::State& state)
{
    QList<QPointF> points;
    for (int d = 0; d < 3653; ++d)
        points.append({1200.0 * d / 3652, 180 - 170 * std::sin(d / 9.0)});
    // The curve is built once here, so the loop times only its stroking.
    const QPainterPath curve = ChartCurves::smoothCurve(points);
    QImage image = canvas({1200, 360});
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::green, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(curve);
    }
}

void SplitFlowBisection(benchmark::State& state)
{
    const SplitFlowLayout::Metrics metrics{6, 6, 14, 72, 10, 32};
    // The argument lists are built anew in each pass, so their small cost is part of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitFlowLayout::layout({50, 30, 12, 5, 3}, 0, {10, 30, 25, 8}, 200, metrics));
}

} // namespace

BENCHMARK(MultiLinePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(MultiLineFloorPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(MultiLineHoverStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeatmapPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(HeatmapFloorRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(SignedLinePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(SignedLineFloorPolyline)->Unit(benchmark::kMillisecond);
BENCHMARK(SignedLineFloorCurve)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitFlowBisection)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin when constructed, so this must come first. It
    // replaces a value already set and lets the charts render without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The BENCHMARK lines only register functions. Their bodies run here, once the QApplication
    // that widgets need exists.
    Floors::runBenchmarks(argc, argv);
    return 0;
}
