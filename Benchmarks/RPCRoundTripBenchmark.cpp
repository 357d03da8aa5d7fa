// A call's round trip to a scripted fake core over real pipes: small answers and 1 MB answers.
#include "BenchmarkMain.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"
#include "TestSupport/TestPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// The scripted fake core of the fixtures, run by the system's node.
struct FakeCore {
    // Declared before connection because members are initialised in order: the connection comes
    // from starting this core's process.
    TestSupport::StandInCore core{3, [](CoreLaunch& launch) {
                                      launch.nodeURL = QStandardPaths::findExecutable(QStringLiteral("node"));
                                      launch.scriptURL =
                                          TestSupport::fixturesDir() + QStringLiteral("/cores/fake-core.mjs");
                                      if (!QFileInfo::exists(launch.scriptURL))
                                          qFatal("fake core not found; set DZ_SOURCE_DIR to the checkout");
                                      launch.systemLocale = QStringLiteral("de-CH");
                                      launch.appVersion = QStringLiteral("0.0.0-bench");
                                  }};
    CoreProcess::Connection connection = TestSupport::runTask(core.process->start(), 30s);
};

// Started on first use, stopped by main() while the event loop still exists.
std::unique_ptr<FakeCore> sharedCore;

// Starts the core on the first call and returns the same one afterwards, so the library can enter
// a benchmark several times without starting a new process.
FakeCore& fakeCore()
{
    if (!sharedCore)
        sharedCore = std::make_unique<FakeCore>();
    return *sharedCore;
}

void measureCalls(benchmark::State& state, const QString& method, const JSONValue& params)
{
    // Fetched before the loop, so the start of the process is not part of a call's time.
    FakeCore& core = fakeCore();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const JSONValue result = TestSupport::runTask(core.connection->call(method, params, 30000ms), 30s);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(result);
    }
    std::sort(micros.begin(), micros.end());
    // The library divides the count by the elapsed time, which is wall time here because of
    // UseRealTime. CPU time would leave out the wait for the other process.
    state.counters["calls_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["median_us"] = micros[micros.size() / 2];
    // Whole-number arithmetic: 200 calls give index 198, and a single call gives index 0.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_SmallAnswer(benchmark::State& state)
{
    measureCalls(state, QStringLiteral("echo"), JSONValue::Object{{QStringLiteral("days"), 28},
                                                                   {QStringLiteral("page"), u"sleep"}});
}

void BM_OneMegabyteAnswer(benchmark::State& state)
{
    measureCalls(state, QStringLiteral("big"), JSONValue::Object{{QStringLiteral("size"), 1 << 20}});
    // Counts the requested 1,048,576 per call, not the JSON around it or the request.
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}

// The library raises the iteration count until a run lasts at least 2 s, so the number of calls
// behind the median and p99 varies.
BENCHMARK(BM_SmallAnswer)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_OneMegabyteAnswer)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    sharedCore.reset();
    return 0;
}
