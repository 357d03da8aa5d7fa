// The training home over the stand-in's ten years of demo data beside the home of one month: from
// the decoded answer to the first paint of a 1200 × 800 window, and one page scroll step; and hovering
// the ten-year heat map, which repaints its cells from their cache (the counter shows cell renders).
#include "BenchmarkMain.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingHome.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"
#include "Platform/Defaults.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// Holds what the benchmarks share. Members are destroyed in reverse order, so the store goes
// before the defaults and the core whose backend it was given.
struct Fixture {
    std::unique_ptr<TestSupport::StandInCore> core;
    QTemporaryDir folder;
    std::unique_ptr<Platform::Defaults> defaults;
    std::unique_ptr<DashboardStore> store;
    // Answers by number of days, with 0 for every day.
    QHash<qint64, TrainingHomeView> homes;
};

// Points to the instance in main and has to be set before home() is called.
Fixture* fixture = nullptr;

// The home answer for a number of days (0: every day), asked once.
const TrainingHomeView* home(qint64 days)
{
    // The first call starts the core and builds the store, whichever number of days it asks for;
    // later calls reuse both.
    if (!fixture->core && TestSupport::StandInCore::bundled()) {
        fixture->core = std::make_unique<TestSupport::StandInCore>();
        fixture->core->start();
        TestSupport::runTask(fixture->core->backend->startDemo(std::chrono::milliseconds(30s)), 120s);
        fixture->defaults =
            std::make_unique<Platform::Defaults>(fixture->folder.filePath(QStringLiteral("defaults.json")));
        fixture->store = std::make_unique<DashboardStore>(*fixture->core->backend, true, Messages(),
                                                          QStringLiteral("Lumo Health"), *fixture->defaults,
                                                                         [] { return MacUnitDefaults(); });
    }
    if (!fixture->core)
        return nullptr;
    // The returned pointer leads into this hash, and inserting another answer may move its
    // contents. Callers therefore use it only within their own benchmark and do not call home()
    // again meanwhile.
    if (!fixture->homes.contains(days)) {
        TrainingStore& training = fixture->store->training();
        // The store is shared by all day counts, so the query is replaced before the loads that
        // are to use it.
        training.setQuery([days] { return ChartFocusStore::Query{days, std::nullopt}; });
        TestSupport::runTask(training.go(TrainingLevel::home()), 120s);
        TestSupport::runTask(training.retry(), 120s);
        if (!training.home())
            return nullptr;
        // Stored as a copy, so loading another range into the store later does not alter this
        // answer.
        fixture->homes.insert(days, *training.home());
    }
    return &fixture->homes[days];
}

// A window with the home in a page scroll area.
struct Window {
    // Owns the scroll area as its child, and the area owns the page once setWidget is called, so
    // the two raw pointers need no deletion and are valid as long as this window.
    QWidget root;
    QScrollArea* area;
    DodiZavudiUI::TrainingHome* page;
    explicit Window(const TrainingHomeView& answer)
    {
        root.resize(1200, 800);
        DodiZavudiUI::installDashboardPaletteRoot(&root);
        area = new QScrollArea(&root);
        area->setGeometry(root.rect());
        // Lets the area fit the page to its viewport instead of keeping the page's own size.
        area->setWidgetResizable(true);
        page = new DodiZavudiUI::TrainingHome(*fixture->store, answer);
        area->setWidget(page);
        root.show();
    }
};

void TrainingHomeFirstPaint(benchmark::State& state)
{
    const TrainingHomeView* answer = home(state.range(0));
    if (!answer) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    for (auto _ : state) {
        // Built and destroyed inside the loop, so each iteration pays for creating the whole page,
        // not just for painting it.
        Window window(*answer);
        // grab() lays out and renders into a pixmap at once, without waiting for the event loop to
        // deliver a paint.
        benchmark::DoNotOptimize(window.root.grab());
    }
    state.counters["workouts"] = double(answer->list.size());
    // A missing "minutes" tab gives a default value here rather than an error.
    state.counters["weeks"] = double(answer->heatmap.tabs.value(QStringLiteral("minutes")).weeks.size());
}

void TrainingHomeScrollStep(benchmark::State& state)
{
    const TrainingHomeView* answer = home(state.range(0));
    if (!answer) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    Window window(*answer);
    // An untimed first render, so the loop does not include the initial layout.
    window.root.grab();
    QScrollBar* bar = window.area->verticalScrollBar();
    for (auto _ : state) {
        // Moves down by one window height and returns to the top when the next step would pass the
        // end. With a maximum of 2000 the positions are 0, 800, 1600, 0.
        bar->setValue(bar->value() + 800 > bar->maximum() ? 0 : bar->value() + 800);
        benchmark::DoNotOptimize(window.area->viewport()->grab());
    }
}

void HeatmapHover(benchmark::State& state)
{
    const TrainingHomeView* answer = home(0);
    if (!answer) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    QWidget root;
    root.resize(1200, 200);
    DodiZavudiUI::installDashboardPaletteRoot(&root);
    auto* heatmap = new DodiZavudiUI::WorkoutHeatmap(
        answer->heatmap, answer->heatmap.tabs.value(QStringLiteral("minutes")).weeks, std::nullopt,
                                                    [](const QString&) {}, &root);
    // The width is fixed and the height is the one the widget asks for.
    heatmap->resize(1200, heatmap->sizeHint().height());
    root.show();
    // Renders the cells once before the baseline count is taken, so the counter covers the hover
    // loop alone.
    root.grab();
    const int before = heatmap->gridRenders();
    double x = 0;
    for (auto _ : state) {
        // Moves 7 pixels at a time from 7 up to 1001, then starts again at 0, so the pointer keeps
        // crossing the map.
        x = x > 1000 ? 0 : x + 7;
        heatmap->hoverAt(QPointF(x, 30));
        benchmark::DoNotOptimize(root.grab());
    }
    // Stays at 0 when all hover repaints were served from the cache.
    state.counters["cellRenders"] = double(heatmap->gridRenders() - before);
}

} // namespace

// The argument is the number of days: 0 for the full history and 30 for one month.
BENCHMARK(TrainingHomeFirstPaint)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(TrainingHomeScrollStep)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(HeatmapHover)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application, so the core and the store are destroyed while it still
    // exists.
    Fixture owned;
    fixture = &owned;
    Floors::runBenchmarks(argc, argv);
    return 0;
}
