// One frame of the breathing pebble, small and medium, at device pixel ratio 2: every layer drawn
// offscreen and composited as the mark paints it 30 times a second; beside it a frame of the pebble's
// two plain discs, the floor of what drawing it costs. A frame's share of the CPU at 30 fps is its time
// divided by 33 ms.
#include "BenchmarkMain.h"
#include "DodiZavudiUI/Dashboard/Brand/LumoPebble.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace DodiZavudiUI;

namespace {

constexpr double frameMs = 1000.0 / 30;

QImage canvas()
{
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    return image;
}

// Seconds spent per frame over the 33 ms a frame may take.
void reportShare(benchmark::State& state, double framesDrawn)
{
    state.counters["cpuShareAt30fps"] =
        benchmark::Counter(frameMs / 1000.0 * framesDrawn, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PebbleFrame(benchmark::State& state)
{
    const LumoPebble pebble{state.range(0) == 1, 1.0, false};
    QImage image = canvas();
    // Walk through the cycle so the shadow cache sees the blur radii a real breath gives.
    const QDateTime start(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    qint64 frame = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        pebble.paint(painter, QPointF(20, 20), PebbleBreath::at(start.addMSecs(frame++ * 33)));
        benchmark::DoNotOptimize(image.constBits());
    }
    reportShare(state, double(state.iterations()));
}
BENCHMARK(PebbleFrame)->Arg(0)->Arg(1)->ArgName("medium")->Unit(benchmark::kMicrosecond);

void TwoPlainDiscs(benchmark::State& state)
{
    QImage image = canvas();
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(16, 16, 18));
        painter.drawEllipse(QPointF(20, 20), 10, 10);
        painter.setBrush(QColor(62, 207, 178));
        painter.drawEllipse(QPointF(20, 20), 4, 4);
        benchmark::DoNotOptimize(image.constBits());
    }
    reportShare(state, double(state.iterations()));
}
BENCHMARK(TwoPlainDiscs)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
