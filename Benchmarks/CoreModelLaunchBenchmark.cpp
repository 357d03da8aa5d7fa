// Launch to the first published dashboard answer over the stand-in core's ten years of demo data, from
// a fresh home (cold) and from one the core already prepared (warm), beside node running an empty
// script; with the event loop's longest stall meanwhile.
#include "BenchmarkMain.h"
#include "DodiZavudiApp/CoreModel.h"
#include "TestSupport/CoreModelHome.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace DodiZavudiKit;
using DodiZavudiApp::CoreModel;
using namespace std::chrono_literals;

namespace {

// One launch: milliseconds to the first dashboard answer and the longest event-loop stall meanwhile.
std::pair<double, double> launchOnce(TestSupport::CoreModelHome& home)
{
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
    CoreModel model(home.standInSetup());
    QElapsedTimer elapsed;
    elapsed.start();
    sinceTick.start();
    tick.start(1);
    TestSupport::runTask(model.start(), 60s);
    if (!TestSupport::waitUntil([&] { return model.dashboard() && model.dashboard()->view(); }, 60s))
        qFatal("no dashboard answer within 60 s");
    const double ms = double(elapsed.nsecsElapsed()) / 1e6;
    tick.stop();
    TestSupport::runTask(model.process().stop(), 10s);
    return {ms, double(longestStall)};
}

void report(benchmark::State& state, std::vector<double>& ms, double stall)
{
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["longest_stall_ms"] = stall;
}

void BM_LaunchToDashboardCold(benchmark::State& state)
{
    std::vector<double> ms;
    double stall = 0;
    for (auto _ : state) {
        TestSupport::CoreModelHome home(Platform::Clock::system());
        const auto [launch, longest] = launchOnce(home);
        ms.push_back(launch);
        stall = std::max(stall, longest);
    }
    report(state, ms, stall);
}

void BM_LaunchToDashboardWarm(benchmark::State& state)
{
    TestSupport::CoreModelHome home(Platform::Clock::system());
    launchOnce(home); // the core prepares its folder once
    std::vector<double> ms;
    double stall = 0;
    for (auto _ : state) {
        const auto [launch, longest] = launchOnce(home);
        ms.push_back(launch);
        stall = std::max(stall, longest);
    }
    report(state, ms, stall);
}

void BM_NodeEmptyScript(benchmark::State& state)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        QProcess process;
        process.start(node, {QStringLiteral("-e"), QString()});
        process.waitForFinished(30000);
        ms.push_back(double(elapsed.nsecsElapsed()) / 1e6);
    }
    report(state, ms, 0);
}

BENCHMARK(BM_LaunchToDashboardCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchToDashboardWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NodeEmptyScript)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
