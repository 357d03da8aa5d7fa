// A brush drag across ten years of daily points (3,653) in the chart focus: each pointer step applies
// the range and repaints chart and brush in their window at ratio 2, as on a Retina screen. Reports the median and 99th
// percentile of a step beside the 16.7 ms of a frame at 60 Hz, and counts the statistics requests the drag sent (the
// store waits for a pause). Beside it QPainter drawing the window's points as a bare polyline, the floor.
#include "BenchmarkMain.h"
#include "DodiZavudiKit/Chart/ChartMotion.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusContent.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusBrush.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include "Platform/Defaults.h"
#include "TestSupport/FakeDashboardBackend.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace DodiZavudiKit;
using namespace DodiZavudiUI;
using namespace Qt::StringLiterals;

namespace {

constexpr int tenYears = 3653;

// Ten years of one series: a sine, the demo's sleep (an area with its line, a night missing now and
// then) or its steps (a bar a day).
enum class Shape { sine, sleep, steps };

QString tenYearFocus(Shape shape)
{
    QStringList points;
    QStringList values;
    for (int day = 0; day < tenYears; ++day) {
        points.append(QStringLiteral(R"({"day":"d%1","date":"Tag %1","rows":[]})").arg(day));
        const double wave = std::sin(day * 0.05);
        if (shape == Shape::sine)
            values.append(QString::number(300 + 200 * wave));
        else if (shape == Shape::sleep)
            values.append(day % 23 == 7 ? QStringLiteral("null") : QString::number(420 + 40 * wave + (day * 37) % 60));
        else
            values.append(QString::number(8000 + 3000 * wave + (day * 977) % 4000));
    }
    const bool bars = shape == Shape::steps;
    const QString tab = QStringLiteral(R"({"id":"a","label":"A","footer":[],"legend":[],"xTicks":[],"zeroLine":false,)"
                                       R"("series":[{"key":"v","name":"Reihe","color":"#6f6cd9","kind":"%3","strokeWidth":%4,)"
                                       R"("fillOpacity":%5,"dots":false,"hidden":false,"values":[%1]}],"yDomain":[0,%6],"points":[%2]})")
            .arg(values.join(QLatin1Char(',')), points.join(QLatin1Char(',')),
                 bars ? QStringLiteral("bar")
                      : QStringLiteral("area"), bars ? u"0"_s : u"1.5"_s, bars ? u"1"_s : u"0.35"_s,
                                       bars ? u"16000"_s : u"600"_s);
    return QStringLiteral(R"({"section":"sleep","title":"Schlaf","tabs":[],"tab":%1,"tools":{},"zoomable":true,)"
                          R"("keysHint":"k","stats":{"range":"alle"}})")
                              .arg(tab);
}

struct ShownFocus {
    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    TestSupport::FakeDashboardBackend backend;
    std::unique_ptr<DashboardStore> store;
    QWidget window;
    ChartFocusContent* content = nullptr;

    explicit ShownFocus(Shape shape, FocusRange range)
    {
        backend.always(QStringLiteral("units.get"), UnitsState());
        store = std::make_unique<DashboardStore>(
            backend, true, Messages(), QStringLiteral("Lumo Health"), defaults, [] { return MacUnitDefaults(); });
        installDashboardPaletteRoot(&window);
        window.resize(1242, 700); // a plot 1200 points wide
        auto opening = store->focus().open(ChartSectionID::sleep, QStringLiteral("a"));
        TestSupport::FakeDashboardBackend::answerJSON(backend.last(QStringLiteral("chart.focus")), tenYearFocus(shape));
        content = new ChartFocusContent(*store, ChartSectionID::sleep, std::nullopt, {}, {},
                                        ChartFocusContent::Part::body, &window);
        content->resize(window.size());
        window.show();
        settle();
        store->focus().setRange(range);
        // The user drags once the bars have grown.
        QTest::qWait(int(ChartMotion::barReveal.count()) + 50);
    }
    static void settle()
    {
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }
    FocusBrush* brush() const { return content->chartColumn()->brush(); }
    void mouse(QEvent::Type type, double x)
    {
        const QPointF at(x, 11);
        QMouseEvent event(type, at, brush()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(brush(), &event);
    }
};

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

// A year's window dragged by its band, or the lower grip dragged from the first day, so that the
// window spans nearly all ten years.
enum class Drag { yearBand, allDaysGrip };

void BrushDragStepAppliedAndPainted(benchmark::State& state)
{
    const auto shape = Shape(state.range(0));
    const auto drag = Drag(state.range(1));
    ShownFocus shown(shape,
                     drag == Drag::yearBand ? FocusRange(0, 364, tenYears) : FocusRange(0, tenYears - 1, tenYears));
    const SeriesChart* chart = shown.content->chartColumn()->chart();
    const double grip = FocusRange::handleX(0, shown.brush()->width(), tenYears);
    const double start = drag == Drag::yearBand ? grip + 20 : grip + FocusRange::handleWidth / 2;
    const int travel = drag == Drag::yearBand ? 900 : 300;
    const qsizetype statsBefore = shown.backend.count(QStringLiteral("chart.focusStats"));
    std::vector<double> steps;
    const int layersBefore = chart->layerRebuilds();
    shown.mouse(QEvent::MouseButtonPress, start);
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        shown.mouse(QEvent::MouseMove, start + (step++ % travel));
        ShownFocus::settle(); // the window paints what the step changed
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    shown.mouse(QEvent::MouseButtonRelease, start + (step % travel));
    QTest::qWait(int(ChartFocusStore::defaultDebounce.count()) + 50); // the pause after which the store asks
    state.counters["median_ms"] = percentile(steps, 0.5);
    state.counters["p99_ms"] = percentile(steps, 0.99);
    state.counters["frame_ms"] = 1000.0 / 60;
    // How often the steps drew the series afresh rather than shifting what was drawn.
    state.counters["layer_passes"] = double(chart->layerRebuilds() - layersBefore);
    state.counters["stats_requests"] = double(shown.backend.count(QStringLiteral("chart.focusStats")) - statsBefore);
}
BENCHMARK(BrushDragStepAppliedAndPainted)
    ->ArgNames({"shape", "drag"})
    ->ArgsProduct({{int(Shape::sine), int(Shape::sleep), int(Shape::steps)},
                   {int(Drag::yearBand), int(Drag::allDaysGrip)}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

void BareWindowPolyline(benchmark::State& state)
{
    QImage canvas(QSize(1110, 520) * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    QPolygonF points;
    for (int day = 0; day < 365; ++day)
        points << QPointF(day * 1110.0 / 364, 200 + 60 * std::sin(day * 0.05));
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkCyan, 1.5));
        painter.drawPolyline(points);
    }
}
BENCHMARK(BareWindowPolyline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
