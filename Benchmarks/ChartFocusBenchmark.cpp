// The largest "chart.focus" answer of the stand-in core (all days) from the bytes of its line to the
// model, and a "chart.focusStats" round trip through the focus store with the debounce off.
#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Chart/ChartFocusStore.h"
#include "DodiZavudiKit/Core/RPCConnection.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds callLimit(600s);

std::unique_ptr<TestSupport::StandInCore>* coreSlot = nullptr;

TestSupport::StandInCore* standInCore()
{
    if (!*coreSlot && TestSupport::StandInCore::bundled()) {
        *coreSlot = std::make_unique<TestSupport::StandInCore>();
        (*coreSlot)->start();
        TestSupport::runTask((*coreSlot)->backend->startDemo(callLimit), 120s);
    }
    return coreSlot->get();
}

// The section and tab whose all-time focus answer is the longest line.
struct LargestFocus {
    ChartFocusRequest request;
    QByteArray line;
};

std::optional<LargestFocus> largestFocus()
{
    static std::optional<LargestFocus> found;
    TestSupport::StandInCore* core = standInCore();
    if (found || !core)
        return found;
    const auto connection = TestSupport::runTask(core->process->connection());
    for (const ChartSectionID section : allCases<ChartSectionID>()) {
        const ChartFocusRequest first{section, u"?"_s, 0, true, ChartFocusMode::trend, std::nullopt};
        const std::optional<ChartFocusView> view =
            TestSupport::runTask(core->backend->chartFocus(0, std::nullopt, first, callLimit), 120s);
        if (!view)
            continue;
        for (const ChartFocusView::TabChoice& tab : view->tabs) {
            ChartFocusRequest request = first;
            request.tab = tab.id;
            JSONValue::Object params = request.encode();
            params.insert(u"days"_s, 0);
            params.insert(u"compare"_s, JSONValue());
            const QByteArray line =
                TestSupport::runTask(connection->call(u"chart.focus"_s, JSONValue(params), callLimit), 120s).serialize();
            if (!found || line.size() > found->line.size())
                found = LargestFocus{request, line};
        }
    }
    return found;
}

void FocusDecodeLine(benchmark::State& state)
{
    const std::optional<LargestFocus> focus = largestFocus();
    if (!focus) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    const QByteArray reply = R"({"jsonrpc":"2.0","id":1,"result":)" + focus->line + "}\n";
    for (auto _ : state) {
        RPCConnection connection([](const QByteArray&) { return true; }, nullptr);
        QCoro::Task<JSONValue> call = connection.call(u"chart.focus"_s, JSONValue::Object{}, std::nullopt);
        connection.deliver(reply);
        auto view = TestSupport::runTask(decodeOffGuiThread<std::optional<ChartFocusView>>(
            TestSupport::runTask(std::move(call)), &decodeNullable<ChartFocusView>));
        benchmark::DoNotOptimize(view);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * focus->line.size());
    state.counters["answer_bytes"] = double(focus->line.size());
}

void FocusParseOnly(benchmark::State& state)
{
    const std::optional<LargestFocus> focus = largestFocus();
    if (!focus) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONValue::parse(focus->line));
    state.SetBytesProcessed(qint64(state.iterations()) * focus->line.size());
}

void FocusModelOnly(benchmark::State& state)
{
    const std::optional<LargestFocus> focus = largestFocus();
    if (!focus) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    const JSONValue answer = JSONValue::parse(focus->line);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChartFocusView::decode(answer));
    state.SetBytesProcessed(qint64(state.iterations()) * focus->line.size());
}

// A brushed range's statistics, from the call to the decoded answer, on the largest chart.
void FocusStatsRoundTrip(benchmark::State& state)
{
    const std::optional<LargestFocus> focus = largestFocus();
    if (!focus) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    const qint64 count = ChartFocusView::decode(JSONValue::parse(focus->line)).tab.pointCount();
    DashboardBackend& backend = *(*coreSlot)->backend;
    for (auto _ : state) {
        auto stats = TestSupport::runTask(
            backend.chartFocusStats(0, std::nullopt, focus->request, 1, std::max<qint64>(count - 2, 1), callLimit), 120s);
        benchmark::DoNotOptimize(stats);
    }
    state.counters["points"] = double(count);
}

} // namespace

BENCHMARK(FocusDecodeLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FocusParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FocusModelOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FocusStatsRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<TestSupport::StandInCore> core;
    coreSlot = &core;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
