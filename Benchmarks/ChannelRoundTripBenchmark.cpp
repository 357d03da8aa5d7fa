// A core call's round trip through the channel against a fake core written in C, beside the floor:
// the same request and answer bytes over a raw pair of pipes, written and read with plain syscalls.
#include "BenchmarkMain.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "DodiZavudiKit/Core/RPCConnection.h"
#include "EchoCore.h"
#include "Platform/Sigpipe.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

using namespace DodiZavudiKit;
using Floors::EchoCore;
using Floors::rawRoundTrip;

namespace {

const QByteArray request = R"({"jsonrpc":"2.0","id":1,"method":"dashboard.view","params":{"days":7}})" "\n";

std::map<qsizetype, double> g_rawNanos;

void Floor_RawPipeRoundTrip(benchmark::State& state)
{
    const qsizetype bytes = state.range(0);
    EchoCore core(bytes);
    QByteArray buffer;
    buffer.reserve(bytes + 256);
    double total = 0;
    for (auto _ : state) {
        const double nanos = rawRoundTrip(core, request, buffer);
        total += nanos;
        state.SetIterationTime(nanos * 1e-9);
    }
    g_rawNanos[bytes] = total / double(state.iterations());
}

void CallRoundTrip(benchmark::State& state)
{
    const qsizetype bytes = state.range(0);
    EchoCore core(bytes);
    // Records go where the supervisor sends them, so their cost is measured too.
    auto connection = std::make_shared<RPCConnection>(std::exchange(core.fromCore, -1), std::exchange(core.toCore, -1),
                                                      CoreProcess::logCall(Platform::Logger(QStringLiteral("bench"), QStringLiteral("core"))));
    const JSONValue params = JSONValue::Object{{QStringLiteral("days"), 7}};
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool done = false;
        QEventLoop loop;
        // A named closure: a coroutine lambda's captures live in the closure, which must outlive it.
        const auto callOnce = [&]() -> QCoro::Task<void> {
            benchmark::DoNotOptimize(co_await connection->call(QStringLiteral("dashboard.view"), params, std::chrono::milliseconds(30000)));
            done = true;
            loop.quit();
        };
        QCoro::Task<void> task = callOnce();
        if (!done)
            loop.exec();
        const double nanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        total += nanos;
        state.SetIterationTime(nanos * 1e-9);
    }
    if (const auto raw = g_rawNanos.find(bytes); raw != g_rawNanos.end())
        state.counters["xRawPipe"] = total / double(state.iterations()) / raw->second;
}

BENCHMARK(Floor_RawPipeRoundTrip)->Arg(16)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CallRoundTrip)->Arg(16)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Platform::ignoreSigpipe();
    Floors::runBenchmarks(argc, argv);
}
