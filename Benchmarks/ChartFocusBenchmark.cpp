// The largest "chart.focus" and "chart.sportCalendar" answers of the stand-in core (all days) from the
// bytes of their line to the model, the calendar beside simdjson's and node's parse of the same bytes;
// and a "chart.focusStats" round trip, debounce off, beside the raw pipe echo of the same sizes.
#include "AnswerLine.h"
#include "BenchmarkMain.h"
#include "EchoCore.h"
#include "NodeFloor.h"

#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/DashboardParams.h"
#include "DodiZavudiKit/Chart/ChartFocusStore.h"
#include "DodiZavudiKit/Core/RPCConnection.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "Platform/Sigpipe.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Longer than the 120 s that the surrounding runTask calls are given.
constexpr std::chrono::milliseconds callLimit(600s);

// Points to the owner in main and is null until main sets it, so standInCore() may only be called
// from there on.
std::unique_ptr<TestSupport::StandInCore>* coreSlot = nullptr;

// Starts the core on first use and hands out the same one afterwards. The demo start is awaited
// before the core is returned, so callers can ask for answers at once. Null when the core is not
// bundled, and callers have to check for that.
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

// Asks each section for its tabs, then requests each tab's answer and keeps the longest. The
// search is slow, so its result stays in a static and later benchmarks reuse it. Empty without a
// core, or when no section gave an answer.
std::optional<LargestFocus> largestFocus()
{
    static std::optional<LargestFocus> found;
    TestSupport::StandInCore* core = standInCore();
    if (found || !core)
        return found;
    const auto connection = TestSupport::runTask(core->process->connection());
    for (const ChartSectionID section : allCases<ChartSectionID>()) {
        // Only the tab list of the answer to this request is used. The real tab ids then go into
        // copies of it.
        const ChartFocusRequest first{section, u"?"_s, 0, true, ChartFocusMode::trend, std::nullopt};
        const std::optional<ChartFocusView> view =
            TestSupport::runTask(core->backend->chartFocus(0, std::nullopt, first, callLimit), 120s);
        if (!view)
            continue;
        for (const ChartFocusView::TabChoice& tab : view->tabs) {
            ChartFocusRequest request = first;
            request.tab = tab.id;
            // This call goes straight to the connection to get the plain result, so the period (0
            // for all time) and the empty comparison are added by hand to what the request
            // encodes.
            JSONValue::Object params = request.encode();
            params.insert(u"days"_s, 0);
            params.insert(u"compare"_s, JSONValue());
            const QByteArray line =
                TestSupport::runTask(connection->call(u"chart.focus"_s, JSONValue(params), callLimit), 120s)
                    .serialize();
            // Strictly longer, so of two equally long answers the first one stays.
            if (!found || line.size() > found->line.size())
                found = LargestFocus{request, line};
        }
    }
    return found;
}

// Takes the answer along the application's path: delivered to a connection, parsed there, then
// decoded into the model away from the GUI thread.
void FocusDecodeLine(benchmark::State& state)
{
    const std::optional<LargestFocus> focus = largestFocus();
    if (!focus) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    const QByteArray reply = R"({"jsonrpc":"2.0","id":1,"result":)" + focus->line + "}\n";
    for (auto _ : state) {
        // A new connection per iteration, so its only call can be matched with the prepared
        // reply's id 1. The writer accepts the request and drops it, as no core is attached.
        RPCConnection connection([](const QByteArray&) { return true; }, nullptr);
        // The call is made before the reply is delivered, so that a pending call is there to
        // receive it.
        QCoro::Task<JSONValue> call = connection.call(u"chart.focus"_s, JSONValue::Object{}, std::nullopt);
        connection.deliver(reply);
        auto view = TestSupport::runTask(decodeOffGuiThread<std::optional<ChartFocusView>>(
            TestSupport::runTask(std::move(call)), &decodeNullable<ChartFocusView>));
        benchmark::DoNotOptimize(view);
    }
    // Counts the result alone, without the envelope around it, so the rate compares with the two
    // benchmarks below.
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

// The tree is built once before the loop, so only the step from tree to model is timed. The rate
// still refers to the bytes of the line, as in FocusParseOnly.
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

// The longest all-time sport calendar over the workout chart's sport tabs.
const std::optional<QByteArray>& largestCalendar()
{
    // Returned by reference and kept for the whole run. If the core is missing or the answer has
    // no sport part, it stays empty and the next caller tries again.
    static std::optional<QByteArray> found;
    TestSupport::StandInCore* core = standInCore();
    if (found || !core)
        return found;
    const auto connection = TestSupport::runTask(core->process->connection());
    // This answer only supplies the sport tabs. The calendars themselves are requested one by one
    // below.
    const ChartFocusRequest request{ChartSectionID::workoutChart, u"?"_s, 0, true, ChartFocusMode::trend, std::nullopt};
    const std::optional<ChartFocusView> view =
        TestSupport::runTask(core->backend->chartFocus(0, std::nullopt, request, callLimit), 120s);
    if (!view || !view->sport)
        return found;
    for (const SportFocusView::Tab& tab : view->sport->tabs) {
        const QByteArray line =
            TestSupport::runTask(connection->call(u"chart.sportCalendar"_s,
                                                  DashboardParams::sportCalendar(0, std::nullopt, tab.id), callLimit),
                                 120s)
                .serialize();
        if (!found || line.size() > found->size())
            found = line;
    }
    return found;
}

// Passes the skip to overAnswerLine, which reports the error when there is no calendar line.
template <typename Body> void overCalendar(benchmark::State& state, Body body)
{
    Floors::overAnswerLine(state, largestCalendar(), body);
}

void CalendarBytesToModel(benchmark::State& state)
{
    overCalendar(state, [](const QByteArray& line) {
        benchmark::DoNotOptimize(SportCalendarView::decode(JSONValue::parse(line)));
    });
}

void CalendarParseOnly(benchmark::State& state)
{
    overCalendar(state, [](const QByteArray& line) { benchmark::DoNotOptimize(JSONValue::parse(line)); });
}

void Floor_CalendarSimdjsonParse(benchmark::State& state) { Floors::simdjsonParse(state, largestCalendar()); }

// node's JSON.parse of the same bytes, timed inside node.
void Floor_CalendarNodeParse(benchmark::State& state)
{
    const std::optional<QByteArray>& line = largestCalendar();
    // node runs once, on the first entry, however often the benchmark function is called. `times`
    // can only be set when `line` is, so the one check below covers both.
    static const std::optional<Floors::NodeTimes> times = line ? Floors::nodeTimes(*line) : std::nullopt;
    if (!times) {
        state.SkipWithError("node or the stand-in core not usable");
        return;
    }
    // Reports the time node measured itself, converted from nanoseconds to seconds. The loop does
    // no work of its own.
    for (auto _ : state)
        state.SetIterationTime(times->parseNanos * 1e-9);
    state.SetBytesProcessed(qint64(state.iterations()) * line->size());
}

// The statistics call of the largest chart as the core gets it and answers it.
struct StatsExchange {
    qint64 pointCount = 0;
    QByteArray requestLine;
    QByteArray answerLine;
};

// Makes the call once on the largest chart and keeps the sizes of both directions, so that the
// pipe echo and the real call move like amounts. A focus answer implies a started core, which is
// why `coreSlot` is used here without a check.
const std::optional<StatsExchange>& statsExchange()
{
    static std::optional<StatsExchange> found;
    const std::optional<LargestFocus> focus = largestFocus();
    if (found || !focus)
        return found;
    const qint64 count = ChartFocusView::decode(JSONValue::parse(focus->line)).tab.pointCount();
    // Asks for the range from 1 to two less than the point count: 365 points give 1 to 363. With
    // three points or fewer the end is held at 1, so it never falls below the start.
    // FocusStatsRoundTrip has to use the same range, or its ratio compares different answers.
    const JSONValue params =
        DashboardParams::focusStats(0, std::nullopt, focus->request, 1, std::max<qint64>(count - 2, 1));
    const auto connection = TestSupport::runTask((*coreSlot)->process->connection());
    const QByteArray answer =
        TestSupport::runTask(connection->call(u"chart.focusStats"_s, params, callLimit), 120s).serialize();
    // Rebuilds the call as one line with its envelope and closing newline, which is what the echo
    // core is sent.
    const QByteArray request =
        R"({"jsonrpc":"2.0","id":1,"method":"chart.focusStats","params":)" + params.serialize() + "}\n";
    found = StatsExchange{count, request, answer};
    return found;
}

// Mean round trip of the pipe echo, left here for FocusStatsRoundTrip. It stays 0 when a filter
// leaves the echo out.
double g_rawEchoNanos = 0;

// The floor: the same request and answer sizes over a raw pair of pipes to the echo core in C.
void Floor_StatsRawPipeEcho(benchmark::State& state)
{
    const std::optional<StatsExchange>& exchange = statsExchange();
    if (!exchange) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    Floors::EchoCore echo(exchange->answerLine.size());
    QByteArray buffer;
    double total = 0;
    for (auto _ : state) {
        const double nanos = Floors::rawRoundTrip(echo, exchange->requestLine, buffer);
        total += nanos;
        state.SetIterationTime(nanos * 1e-9);
    }
    g_rawEchoNanos = total / double(state.iterations());
    state.counters["answer_bytes"] = double(exchange->answerLine.size());
}

// A brushed range's statistics, from the call to the decoded answer, on the largest chart.
void FocusStatsRoundTrip(benchmark::State& state)
{
    const std::optional<LargestFocus> focus = largestFocus();
    const std::optional<StatsExchange>& exchange = statsExchange();
    if (!focus || !exchange) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    DashboardBackend& backend = *(*coreSlot)->backend;
    // Timed by hand as well, because the ratio needs the mean inside this function. The clock
    // starts after the focus and the exchange are at hand, so preparing them does not count.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto stats =
            TestSupport::runTask(backend.chartFocusStats(0, std::nullopt, focus->request, 1,
                                                         std::max<qint64>(exchange->pointCount - 2, 1), callLimit),
                                 120s);
        benchmark::DoNotOptimize(stats);
    }
    const double nanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                         double(state.iterations());
    state.counters["points"] = double(exchange->pointCount);
    // Without an echo figure the counter is left out, which avoids a division by zero.
    if (g_rawEchoNanos > 0)
        state.counters["xRawPipe"] = nanos / g_rawEchoNanos;
}

} // namespace

// Wall time, since parts of the decoding run on a worker that the main thread's CPU clock does not
// see.
BENCHMARK(FocusDecodeLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FocusParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FocusModelOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(CalendarBytesToModel)->Unit(benchmark::kMillisecond);
BENCHMARK(CalendarParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_CalendarSimdjsonParse)->Unit(benchmark::kMillisecond);
// One iteration is enough, as each would report the same stored figure.
BENCHMARK(Floor_CalendarNodeParse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
// Registered before FocusStatsRoundTrip because benchmarks run in this order by default and that
// one reads the mean stored here.
BENCHMARK(Floor_StatsRawPipeEcho)->Unit(benchmark::kMicrosecond)->UseManualTime();
// Wall time again: the core answers in its own process, and this thread mostly waits.
BENCHMARK(FocusStatsRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A write to a pipe whose reader has gone then fails with an error and does not end the
    // program.
    Platform::ignoreSigpipe();
    // Declared after `app`, so it is destroyed first and the core stops while the application
    // object still exists.
    std::unique_ptr<TestSupport::StandInCore> core;
    coreSlot = &core;
    Floors::runBenchmarks(argc, argv);
    return 0;
}
