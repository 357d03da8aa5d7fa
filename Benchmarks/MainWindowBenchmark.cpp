// The real app driven through its UI probe, over the stand-in core's ten years of demo data: start to
// the first painted dashboard beside the stand-in core alone (its ready plus its first dashboard answer),
// a sidebar click to the painted page beside painting that page again unchanged, and a click on a period
// to the page painted with its answer at two window sizes.
#include "../Tests/EndToEnd/AppUnderProbe.h"
#include "AppBenchmarkMain.h"

#include "DodiZavudiApp/CoreModel.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"
#include "TestSupport/TestPaths.h"

#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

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

struct StandInStart {
    double readyMs = 0;
    double firstViewMs = 0;
};

// The floor: the stand-in core under the supervisor, launched as the app launches it on the state the
// app's core starts on (the demo's ten years), to its ready event, and its answer to the app's first
// "dashboard.view", asked at once.
StandInStart standInReadyAndFirstView()
{
    TestSupport::StandInCore core(0, launchAsTheApp);
    AppUnderProbe::writeCoreState(core.folder.filePath(QStringLiteral("user")), QStringLiteral("light"), true);
    QElapsedTimer elapsed;
    elapsed.start();
    core.start();
    StandInStart start;
    start.readyMs = double(elapsed.nsecsElapsed()) / 1e6;
    QElapsedTimer view;
    view.start();
    TestSupport::runTask(core.backend->dashboardWithWidgets(14, std::nullopt, false, true, std::chrono::seconds(60)),
                         60s);
    start.firstViewMs = double(view.nsecsElapsed()) / 1e6;
    return start;
}

// Each iteration starts the stand-in core alone and then the app, so that both meet the machine alike.
void BM_StartToFirstDashboardPainted(benchmark::State& state)
{
    // A returning user's start: what a start before it kept in the user's caches.
    QByteArray kept;
    {
        AppUnderProbe before(AppUnderProbe::Look::light);
        if (before.start() && before.waitForDashboard() && before.quit())
            kept = before.keptForNextStart();
    }
    std::vector<double> ready, viewed, painted, answered, coreReady, built;
    for (auto _ : state) {
        const StandInStart floor = standInReadyAndFirstView();
        ready.push_back(floor.readyMs);
        viewed.push_back(floor.firstViewMs);
        AppUnderProbe app(AppUnderProbe::Look::light);
        app.keepFromStartBefore(kept);
        if (!app.start() || !app.waitForDashboard()) {
            state.SkipWithError("the app showed no dashboard");
            return;
        }
        painted.push_back(app.mark("firstDashboardPainted"));
        answered.push_back(app.mark("firstAnswer"));
        coreReady.push_back(app.mark("coreReady"));
        built.push_back(painted.back() - answered.back());
        app.quit();
    }
    // The stand-in core alone: its ready, and its first answer after it.
    state.counters["stand_in_ready_ms"] = median(ready);
    state.counters["stand_in_first_view_ms"] = median(viewed);
    const double floorMs = median(ready) + median(viewed);
    state.counters["stand_in_ready_plus_view_ms"] = floorMs;
    state.counters["painted_ms"] = median(painted);
    state.counters["first_answer_ms"] = median(answered);
    state.counters["core_ready_ms"] = median(coreReady);
    // The first page's build, layout and paint once its answer is in.
    state.counters["answer_to_painted_ms"] = median(built);
    state.counters["x_stand_in"] = median(painted) / floorMs;
    state.counters["kept_fonts"] = double(kept.count('\n'));
}
BENCHMARK(BM_StartToFirstDashboardPainted)->Iterations(9)->Unit(benchmark::kMillisecond);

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

// The periods the stand-in core offers, by their labels, which name the segments of the window's period
// picker.
QStringList periodLabels()
{
    TestSupport::StandInCore core;
    core.start();
    TestSupport::runTask(core.backend->startDemo(std::chrono::seconds(60)), 60s);
    const DodiZavudiKit::DashboardView view = TestSupport::runTask(
        core.backend->dashboardWithWidgets(14, std::nullopt, false, true, std::chrono::seconds(60)), 60s);
    QStringList names;
    for (const DodiZavudiKit::DashboardRange& range : view.ranges)
        names.append(range.label);
    return names;
}

// Waits until the page has painted nothing for a while, as a user looks at a page before the next
// period: what follows a switch (the tiles settling) is not counted against the next.
void settle(AppUnderProbe& app)
{
    int paints = -1;
    QElapsedTimer quiet;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        const auto state = app.ask({{QStringLiteral("cmd"), QStringLiteral("state")}});
        if (!state)
            return;
        const int now = state->value(QStringLiteral("state")).toObject().value(QStringLiteral("pagePaints")).toInt();
        if (now != paints) {
            paints = now;
            quiet.start();
        } else if (quiet.elapsed() >= 300) {
            return;
        }
        QThread::msleep(50);
    }
}

// What a period switch took, from the click: to the page's first paint after the dashboard loaded the
// answer, and to its last paint before it went quiet (the tiles settling after the answer).
struct PeriodSwitch {
    double painted = 0;
    double settled = 0;
};

// Clicks the period's segment on a settled page and waits for the answer painted and the page settled;
// none when the answer did not paint.
std::optional<PeriodSwitch> switchPeriod(AppUnderProbe& app, const QString& period)
{
    settle(app);
    const auto clicked =
        app.ask({{QStringLiteral("cmd"), QStringLiteral("click")},
                  {QStringLiteral("name"), period}, {QStringLiteral("role"), QStringLiteral("button")}});
    if (!clicked || !clicked->value(QStringLiteral("ok")).toBool())
        return std::nullopt;
    PeriodSwitch timed;
    const bool painted = app.waitFor(
        [&](const QJsonObject& state, const QJsonObject& marks) {
            const double click = marks.value(QStringLiteral("lastClick")).toDouble();
            const double paint = marks.value(QStringLiteral("loadPainted")).toDouble(-1);
            timed.painted = paint - click;
            return paint >= click && !state.value(QStringLiteral("busy")).toBool();
        },
        20s);
    if (!painted)
        return std::nullopt;
    settle(app);
    timed.settled = app.mark("lastPagePaint") - app.mark("lastClick");
    return timed;
}

// The window sizes a period switch is measured at.
const QSize switchSizes[] = {{1200, 680}, {1600, 1000}};

// A click on a period of a page to that page painted with the answer for it, at a window size: every
// period the header offers in turn, from the one before it. `to_all_ms` is the switch to all the days,
// `settled_ms` the median time to the page's last paint of a switch.
void BM_PeriodClickToPagePainted(benchmark::State& state)
{
    const AppUnderProbe::SidebarPage& target = AppUnderProbe::sidebarPages()[state.range(0)];
    const QSize size = switchSizes[state.range(1)];
    AppUnderProbe app(AppUnderProbe::Look::light);
    app.useScreen(size + QSize(100, 100));
    const auto resized = [&] {
        return app.ask({{QStringLiteral("cmd"), QStringLiteral("resizeWindow")},
                         {QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
    };
    if (!app.start() || !app.waitForDashboard() || !resized() || !app.showPage(target)) {
        state.SkipWithError("the page did not show");
        return;
    }
    static const QStringList periods = periodLabels();
    if (periods.isEmpty()) {
        state.SkipWithError("the page shows no periods");
        return;
    }
    std::vector<double> switches, toAll, settled;
    for (auto _ : state) {
        for (const QString& period : periods) {
            const std::optional<PeriodSwitch> timed = switchPeriod(app, period);
            if (!timed) {
                state.SkipWithError("a period did not paint");
                return;
            }
            switches.push_back(timed->painted);
            settled.push_back(timed->settled);
            if (period == periods.last())
                toAll.push_back(timed->painted);
        }
    }
    state.SetLabel(
        QStringLiteral("%1 %2x%3").arg(QLatin1String(target.page)).arg(size.width()).arg(size.height()).toStdString());
    state.counters["median_ms"] = median(switches);
    state.counters["max_ms"] = *std::max_element(switches.begin(), switches.end());
    state.counters["to_all_ms"] = median(toAll);
    state.counters["settled_ms"] = median(settled);
    state.counters["bound_ms"] = 100;
    app.quit();
}
BENCHMARK(BM_PeriodClickToPagePainted)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})
    ->Iterations(qEnvironmentVariableIntValue("DZ_SWITCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("DZ_SWITCH_ROUNDS")
                                                                      : 2)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return Floors::runAppBenchmarks(argc, argv); }
