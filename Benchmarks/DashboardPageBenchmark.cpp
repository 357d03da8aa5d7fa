// The dashboard page as the user waits for it: a new answer applied to a shown page (its cards kept)
// and the page painted at 1200 x 3000, and one scroll step painted; beside them QPainter drawing 12
// bare polylines of a year each on the same area, as the floor of what a frame costs here. With the
// stand-in core bundled (DZ_BUNDLE_DIR=build/bundle), the overview of ten years of demo data painted
// at every period beside the page's own series drawn bare as polylines where its charts stand.
#include "BenchmarkMain.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include "Platform/Defaults.h"
#include "TestSupport/FakeDashboardBackend.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"
#include "TestSupport/TestPaths.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>

using namespace DodiZavudiKit;
using namespace DodiZavudiUI;
using namespace std::chrono_literals;

namespace {

QString recorded(const QString& name)
{
    QFile file(TestSupport::fixturesDir() + QStringLiteral("/dashboard/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The overview of a store in a window of 1200 x 3000, painted into an image of that size.
struct PageWindow {
    QWidget window;
    DashboardContent* content = nullptr;
    QImage canvas{1200, 3000, QImage::Format_ARGB32_Premultiplied};

    explicit PageWindow(DashboardStore& store)
    {
        installDashboardPaletteRoot(&window);
        window.resize(canvas.size());
        DashboardContentOptions options;
        options.showSettings = [](auto) {};
        options.page = DashboardPageID::overview;
        content = new DashboardContent(store, std::move(options), &window);
        content->resize(window.size());
    }
    static void settle()
    {
        for (int turn = 0; turn < 8; ++turn)
            QCoreApplication::processEvents();
    }
    // The window paints all of its area itself, from its background up, as it does on screen.
    void paint() { window.render(&canvas); }
};

// A shown overview page over a store whose answers the benchmark gives.
struct ShownPage {
    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    TestSupport::FakeDashboardBackend backend;
    std::unique_ptr<DashboardStore> store;
    std::unique_ptr<PageWindow> shown;

    ShownPage()
    {
        backend.always(QStringLiteral("units.get"), UnitsState());
        store = std::make_unique<DashboardStore>(
            backend, true, Messages(), QStringLiteral("Lumo Health"), defaults, [] { return MacUnitDefaults(); });
        shown = std::make_unique<PageWindow>(*store);
        TestSupport::FakeDashboardBackend::answerJSON(backend.call(
            QStringLiteral("settings.get")),
            QStringLiteral(R"({"resolvedAppLocale":"en","appearance":"system","localePreference":"system",)"
                           R"("sharedStoreState":"ok","welcomed":true,"hasMeasurements":true})"));
        answer(recorded(QStringLiteral("overview-14.json")));
        shown->window.show();
        PageWindow::settle();
    }

    void answer(const QString& json)
    {
        auto task = store->load();
        TestSupport::FakeDashboardBackend::answerJSON(backend.last(QStringLiteral("dashboard.view")), json);
    }
};

void NewAnswerAppliedAndPainted(benchmark::State& state)
{
    ShownPage page;
    const QString answers[] = {recorded(QStringLiteral("overview-14-compared.json")),
                                        recorded(QStringLiteral("overview-14.json"))};
    int next = 0;
    for (auto _ : state) {
        page.answer(answers[next++ % 2]);
        PageWindow::settle();
        page.shown->paint();
    }
}
BENCHMARK(NewAnswerAppliedAndPainted)->Unit(benchmark::kMillisecond);

void ScrollStepPainted(benchmark::State& state)
{
    ShownPage page;
    QScrollBar* bar = page.shown->content->page()->scrollArea()->verticalScrollBar();
    page.shown->window.resize(1200, 1000);
    page.shown->content->resize(1200, 1000);
    PageWindow::settle();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ % 20) * 40);
        page.shown->paint();
    }
}
BENCHMARK(ScrollStepPainted)->Unit(benchmark::kMillisecond);

void TwelveBarePolylines(benchmark::State& state)
{
    QImage canvas(1200, 3000, QImage::Format_ARGB32_Premultiplied);
    QList<QPolygonF> lines;
    for (int line = 0; line < 12; ++line) {
        QPolygonF points;
        for (int day = 0; day < 365; ++day)
            points << QPointF(day * 1200.0 / 365, 250 * line + 100 + 80 * std::sin(day * 0.1 + line));
        lines << points;
    }
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkCyan, 1.5));
        for (const QPolygonF& points : std::as_const(lines))
            painter.drawPolyline(points);
    }
}
BENCHMARK(TwelveBarePolylines)->Unit(benchmark::kMillisecond);

// Owned by main, so the core stops while the application object still exists.
std::unique_ptr<TestSupport::StandInCore>* coreSlot = nullptr;

// The stand-in core in demo mode, started once; none when it is not bundled.
TestSupport::StandInCore* demoCore()
{
    if (!*coreSlot && TestSupport::StandInCore::bundled()) {
        *coreSlot = std::make_unique<TestSupport::StandInCore>();
        (*coreSlot)->start();
        TestSupport::runTask((*coreSlot)->backend->startDemo(std::chrono::milliseconds(30s)), 120s);
    }
    return coreSlot->get();
}

// One series of a chart on the page as a bare line: its points where the chart stands in the window.
struct BareLine {
    QPolygonF points;
    QPen pen;
};

// The drawn series of every chart the window shows, spread over the chart's area by index and domain.
QList<BareLine> bareLines(const QWidget& window)
{
    QList<BareLine> lines;
    for (const SeriesChart* chart : window.findChildren<SeriesChart*>()) {
        if (chart->visibleRegion().isEmpty())
            continue;
        const QRectF area(chart->mapTo(&window, QPoint()), chart->size());
        const ChartTab& tab = chart->tab();
        const double span = std::max(tab.yDomain.upper - tab.yDomain.lower, 1e-9);
        for (const ChartSeries& series : tab.series) {
            if (series.hidden || series.isReference())
                continue;
            BareLine line{{}, QPen(QColor::fromString(series.color), std::max(series.strokeWidth, 1.5))};
            for (const ChartValuePoint& point : series.drawnPoints())
                line.points << QPointF(area.left() + tab.xFraction(point.index) * area.width(),
                                       area.bottom() - (point.value - tab.yDomain.lower) / span * area.height());
            lines << line;
        }
    }
    return lines;
}

void drawBare(QImage& canvas, const QList<BareLine>& lines)
{
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const BareLine& line : lines) {
        painter.setPen(line.pen);
        painter.drawPolyline(line.points);
    }
}

// The demo's overview at a period painted whole, beside its own series drawn bare on the same area
// in the same iterations (`floor_ms`); `x_floor` is the page's time against that floor.
void DemoPagePaintedAtPeriod(benchmark::State& state)
{
    TestSupport::StandInCore* core = demoCore();
    if (!core) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    QTemporaryDir folder;
    Platform::Defaults defaults(folder.filePath(QStringLiteral("defaults.json")));
    DashboardStore store(*core->backend, true, Messages(),
                         QStringLiteral("Lumo Health"), defaults, [] { return MacUnitDefaults(); });
    PageWindow page(store);
    TestSupport::runTask(store.load(), 120s);
    TestSupport::runTask(store.selectDays(state.range(0)), 120s);
    page.window.show();
    // The charts' reveal runs out before the page counts as shown.
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QList<BareLine> lines = bareLines(page.window);
    QImage floorCanvas(page.canvas.size(), page.canvas.format());
    double floorSeconds = 0;
    double pageSeconds = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        drawBare(floorCanvas, lines);
        floorSeconds += double(clock.nsecsElapsed()) * 1e-9;
        clock.start();
        page.paint();
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        pageSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const auto iterations = double(state.iterations());
    state.counters["floor_ms"] = floorSeconds * 1e3 / iterations;
    state.counters["x_floor"] = pageSeconds / floorSeconds;
    state.counters["bare_lines"] = double(lines.size());
    if (const QByteArray out = qgetenv("DZ_PAGE_PAINT_PNG"); !out.isEmpty())
        page.canvas.save(QString::fromLocal8Bit(out) + QString::number(state.range(0)) + QStringLiteral(".png"));
}
// Every period the stand-in offers; -1 is the current year, 0 all ten years.
void everyPeriod(benchmark::internal::Benchmark* benchmark)
{
    for (const qint64 days : {7, 14, 30, 90, 365, -1, 0})
        benchmark->Arg(days);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(DemoPagePaintedAtPeriod)->Apply(everyPeriod);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<TestSupport::StandInCore> core;
    coreSlot = &core;
    Floors::runBenchmarks(argc, argv);
    return 0;
}
