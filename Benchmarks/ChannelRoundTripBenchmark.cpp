// A core call's round trip through the channel against a fake core written in C, beside the floor:
// the same request and answer bytes over a raw pair of pipes, written and read with plain syscalls.
// The call benchmarks also take one raw round trip before each call, so their ratio `xRawPipe` (of the
// medians) compares rounds taken under the same load.
//
// Everything runs on one processor: both figures then count the work of the two ends and the switches
// between them, not the wake-up of an idle processor, which on a virtual machine that halts idle
// processors at once costs 20 to 70 us and lands on either figure at random.
#include "BenchmarkMain.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "DodiZavudiKit/Core/RPCConnection.h"
#include "EchoCore.h"
#include "Platform/Sigpipe.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <sched.h>

using namespace DodiZavudiKit;
using Floors::EchoCore;
using Floors::rawRoundTrip;

namespace {

const QByteArray request = R"({"jsonrpc":"2.0","id":1,"method":"dashboard.view","params":{"days":7}})"
                           "\n";

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void Floor_RawPipeRoundTrip(benchmark::State& state)
{
    const qsizetype bytes = state.range(0);
    EchoCore core(bytes);
    QByteArray buffer;
    buffer.reserve(bytes + 256);
    for (auto _ : state)
        state.SetIterationTime(rawRoundTrip(core, request, buffer) * 1e-9);
}

// A decoder that only takes the result's size: what is measured is the channel's direct path.
std::optional<qsizetype> resultSize(QByteArrayView result) { return result.size(); }
qsizetype treeSize(const JSONValue& result)
{
    return result.ifString() ? qsizetype(result.ifString()->utf8().size()) : 0;
}

template <typename MakeCall> void roundTrips(benchmark::State& state, MakeCall makeCall)
{
    const qsizetype bytes = state.range(0);
    EchoCore floorCore(bytes);
    QByteArray buffer;
    buffer.reserve(bytes + 256);
    EchoCore core(bytes);
    // Records go where the supervisor sends them, so their cost is measured too.
    auto connection = std::make_shared<RPCConnection>(
        std::exchange(core.fromCore, -1), std::exchange(core.toCore, -1),
        CoreProcess::logCall(Platform::Logger(QStringLiteral("bench"), QStringLiteral("core"))));
    std::vector<double> raw, calls;
    for (auto _ : state) {
        raw.push_back(rawRoundTrip(floorCore, request, buffer));
        const auto start = std::chrono::steady_clock::now();
        bool done = false;
        // A named closure: a coroutine lambda's captures live in the closure, which must outlive it.
        const auto callOnce = [&]() -> QCoro::Task<void> {
            benchmark::DoNotOptimize(co_await makeCall(*connection));
            done = true;
        };
        QCoro::Task<void> task = callOnce();
        // As the application's own loop runs: no nested loop to start and quit per call.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        calls.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(calls.back() * 1e-9);
    }
    state.counters["rawPipeUs"] = median(raw) / 1000;
    state.counters["callUs"] = median(calls) / 1000;
    state.counters["xRawPipe"] = median(calls) / median(raw);
}

const JSONValue params = JSONValue::Object{{QStringLiteral("days"), 7}};

void CallRoundTrip(benchmark::State& state)
{
    roundTrips(state, [](RPCConnection& connection) {
        return connection.call(QStringLiteral("dashboard.view"), params, std::chrono::milliseconds(30000));
    });
}

// The same answer decoded on the worker that reads it, straight from the result's bytes.
void CallDecodedFromBytes(benchmark::State& state)
{
    roundTrips(state, [](RPCConnection& connection) {
        return connection.callDecodedOnWorker<qsizetype>(
            QStringLiteral("dashboard.view"), params, std::chrono::milliseconds(30000), &treeSize, &resultSize);
    });
}

BENCHMARK(Floor_RawPipeRoundTrip)->Arg(16)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CallRoundTrip)->Arg(16)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CallDecodedFromBytes)->Arg(16)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Threads and processes started from here on inherit the processor.
void runOnOneProcessor()
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(sched_getcpu(), &processors);
    if (sched_setaffinity(0, sizeof processors, &processors) != 0)
        qWarning("could not keep to one processor");
}

} // namespace

int main(int argc, char** argv)
{
    runOnOneProcessor();
    QCoreApplication app(argc, argv);
    Platform::ignoreSigpipe();
    Floors::runBenchmarks(argc, argv);
}
