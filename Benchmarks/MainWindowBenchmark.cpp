// The real app driven through its UI probe, over the stand-in core's ten years of demo data: start to
// the first painted dashboard beside the stand-in core alone (its ready plus its first dashboard answer),
// and a sidebar click to the painted page beside painting that page again unchanged.
#include "../Tests/EndToEnd/AppUnderProbe.h"
#include "AppBenchmarkMain.h"

#include "DodiZavudiApp/CoreModel.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"
#include "TestSupport/TestPaths.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The stand-in core's own ready plus first answer, measured first, that the app's start is set against.
double standInFloorMs = 0;

// The app's launch of the core, in the stand-in's folders. The keychain's wait is the app's: the core is
// handed at once the key line of a keychain that cannot be read, as the app's is here.
void launchAsTheApp(DodiZavudiKit::CoreLaunch& launch)
{
    DodiZavudiApp::CoreModel::Setup setup;
    setup.resourceFolder = TestSupport::bundleDir() + QStringLiteral("/Resources");
    setup.preferredLanguages = {launch.systemLocale};
    DodiZavudiKit::CoreLaunch app = DodiZavudiApp::CoreModel::launchDescription(setup, launch.appData, launch.userData);
    app.dataKey = [] {
        using DodiZavudiKit::KeyLaunchPlan;
        return KeyLaunchPlan::Decision::locked(KeyLaunchPlan::LockReason::readFailed);
    };
    launch = std::move(app);
}

// The floor: the stand-in core under the supervisor, launched as the app launches it on the state the
// app's core starts on (the demo's ten years), to its ready event, and its answer to the app's first
// "dashboard.view", asked at once.
void BM_StandInReadyAndFirstView(benchmark::State& state)
{
    std::vector<double> ready, viewed;
    for (auto _ : state) {
        TestSupport::StandInCore core(0, launchAsTheApp);
        AppUnderProbe::writeCoreState(core.folder.filePath(QStringLiteral("user")), QStringLiteral("light"), true);
        QElapsedTimer elapsed;
        elapsed.start();
        core.start();
        ready.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        QElapsedTimer view;
        view.start();
        TestSupport::runTask(
            core.backend->dashboardWithWidgets(14, std::nullopt, false, true, std::chrono::seconds(60)), 60s);
        viewed.push_back(double(view.nsecsElapsed()) / 1e6);
    }
    state.counters["ready_ms"] = median(ready);
    state.counters["first_view_ms"] = median(viewed);
    state.counters["ready_plus_view_ms"] = standInFloorMs = median(ready) + median(viewed);
}
BENCHMARK(BM_StandInReadyAndFirstView)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StartToFirstDashboardPainted(benchmark::State& state)
{
    std::vector<double> painted, answered, ready;
    for (auto _ : state) {
        AppUnderProbe app(AppUnderProbe::Look::light);
        if (!app.start() || !app.waitForDashboard()) {
            state.SkipWithError("the app showed no dashboard");
            return;
        }
        painted.push_back(app.mark("firstDashboardPainted"));
        answered.push_back(app.mark("firstAnswer"));
        ready.push_back(app.mark("coreReady"));
        app.quit();
    }
    state.counters["painted_ms"] = median(painted);
    state.counters["first_answer_ms"] = median(answered);
    state.counters["core_ready_ms"] = median(ready);
    state.counters["x_stand_in"] = standInFloorMs > 0 ? median(painted) / standInFloorMs : 0;
}
BENCHMARK(BM_StartToFirstDashboardPainted)->Iterations(3)->Unit(benchmark::kMillisecond);

// Click on a sidebar row to that page painted, from the row before it; beside a repaint of it unchanged.
void BM_ClickToPagePainted(benchmark::State& state)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    if (!app.start() || !app.waitForDashboard()) {
        state.SkipWithError("the app showed no dashboard");
        return;
    }
    const QList<AppUnderProbe::SidebarPage>& pages = AppUnderProbe::sidebarPages();
    const AppUnderProbe::SidebarPage& target = pages[state.range(0)];
    const AppUnderProbe::SidebarPage& before = pages[(state.range(0) + 1) % pages.size()];
    std::vector<double> clicks, repaints;
    for (auto _ : state) {
        if (!app.showPage(before) || !app.showPage(target)) {
            state.SkipWithError("a page did not show");
            break;
        }
        clicks.push_back(app.mark("lastPagePaint") - app.mark("lastClick"));
        const auto repaint = app.ask({{QStringLiteral("cmd"), QStringLiteral("repaint")}});
        repaints.push_back(repaint ? repaint->value(QStringLiteral("ms")).toDouble() : -1);
    }
    state.SetLabel(target.page);
    state.counters["click_to_painted_ms"] = median(clicks);
    state.counters["repaint_ms"] = median(repaints);
    app.quit();
}
BENCHMARK(BM_ClickToPagePainted)->DenseRange(0, 5)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return Floors::runAppBenchmarks(argc, argv); }
