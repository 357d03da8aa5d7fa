// The JSON engine against its floors on an all-time dashboard-sized answer: simdjson's DOM parse and
// node's JSON.parse of the same bytes (`xNodeParse` above 1 means faster than node), with the tree's
// heap size per byte of text. Then the same on the stand-in core's own "dashboard.view" answers of
// each period (the argument, in days; 0 is "all"), and its answer for "all" from the bytes of its
// result to the model, beside simdjson's DOM parse of the same bytes.
#include "BenchmarkMain.h"
#include "NodeFloor.h"

#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/Protocol/RPCMessage.h"
#include "DodiZavudiKit/Core/LineFramer.h"
#include "DodiZavudiKit/Core/RPCConnection.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <malloc.h>

#include <algorithm>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Kit = DodiZavudiKit::JSONValue;

// Ten years of days, as the day table of the "all" period is most of such an answer.
QByteArray allTimeAnswer()
{
    QByteArray rows;
    for (int day = 0; day < 3653; ++day) {
        if (day)
            rows += ',';
        rows += QStringLiteral(R"({"day":"2016-%1-%2","label":"Mo., %2. Jan.","steps":%3,"kcal":%4,"restingHeartRate":%5,)"
                               R"("sleepMinutes":%6,"weightKg":%7,"stepsText":"%3 Schritte","kcalText":"%4 kcal",)"
                               R"("complete":%8,"note":null,"workouts":[%9]})")
                .arg(1 + day % 12)
                .arg(1 + day % 28)
                .arg(4000 + day * 7 % 9000)
                .arg(1800.5 + day % 300)
                .arg(52 + day % 9)
                .arg(380 + day % 120)
                .arg(72.25 + (day % 40) * 0.05)
                .arg(day % 3
                     ? QStringLiteral("true")
                     : QStringLiteral("false"))
                           .arg(day % 4 ? QString() : QStringLiteral(R"({"kind":"run","minutes":42})")).toUtf8();
    }
    return R"({"jsonrpc":"2.0","id":7,"result":{"period":"all","days":[)" + rows + R"(],"cards":[]}})";
}

// The text as the channel hands it on: a line out of its framer, with the room past its end that lets
// the parse read it in place.
QByteArray asLine(const QByteArray& text)
{
    return DodiZavudiKit::LineFramer().append(QByteArray(text).append('\n')).value(0);
}

const QByteArray& sample()
{
    static const QByteArray text = asLine(allTimeAnswer());
    return text;
}

Kit parseLine(const QByteArray& line) { return Kit::parse(line, std::size_t(line.capacity() - line.size())); }

double g_simdjsonNanos = 0;
double g_nodeParseNanos = 0;

void finish(benchmark::State& state, double nanosPerParse)
{
    state.SetBytesProcessed(state.iterations() * sample().size());
    if (g_simdjsonNanos > 0)
        state.counters["xSimdjson"] = nanosPerParse / g_simdjsonNanos;
    if (g_nodeParseNanos > 0)
        state.counters["xNodeParse"] = g_nodeParseNanos / nanosPerParse;
}

template <typename Parse> double timed(benchmark::State& state, Parse parse)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(parse());
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           double(state.iterations());
}

// Node's figure is the median of its JSON.parse calls, with the trees collected later: here too the
// median parse, each tree released outside it and that release timed apart (`releaseMs`).
template <typename Parse> double timedParses(benchmark::State& state, Parse parse)
{
    std::vector<double> parses;
    double releaseNanos = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point parsed;
        {
            const auto tree = parse();
            benchmark::DoNotOptimize(tree);
            parsed = std::chrono::steady_clock::now();
        }
        releaseNanos += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - parsed).count();
        parses.push_back(std::chrono::duration<double, std::nano>(parsed - start).count());
    }
    state.counters["releaseMs"] = releaseNanos / double(parses.size()) / 1e6;
    std::nth_element(parses.begin(), parses.begin() + std::ptrdiff_t(parses.size() / 2), parses.end());
    return parses[parses.size() / 2];
}

void Floor_SimdjsonDOM(benchmark::State& state)
{
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(sample().constData(), std::size_t(sample().size()));
    g_simdjsonNanos = timed(state, [&] { return parser.parse(padded).error(); });
    state.SetBytesProcessed(state.iterations() * sample().size());
}

// Node's own figures for the same bytes, timed inside node once.
const std::optional<Floors::NodeTimes>& nodeTimes()
{
    static const auto times = Floors::nodeTimes(sample());
    return times;
}

void nodeFloor(benchmark::State& state, double Floors::NodeTimes::*figure)
{
    const auto& times = nodeTimes();
    if (!times) {
        state.SkipWithError("node not usable");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime((*times).*figure * 1e-9);
    state.SetBytesProcessed(state.iterations() * sample().size());
}

void Floor_NodeJSONParse(benchmark::State& state)
{
    nodeFloor(state, &Floors::NodeTimes::parseNanos);
    if (nodeTimes())
        g_nodeParseNanos = nodeTimes()->parseNanos;
}
void Floor_NodeJSONStringify(benchmark::State& state) { nodeFloor(state, &Floors::NodeTimes::stringifyNanos); }

// Heap bytes in use, the large blocks that malloc maps apart included.
std::size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Heap bytes the tree holds while it is alive, per byte of its text: the nodes, and the blocks its
// objects, arrays and long strings are carved from.
template <typename Parse> double treeBytesPerTextByte(Parse parse, const QByteArray& text = sample())
{
    const std::size_t before = heapInUse();
    const auto tree = parse();
    const std::size_t after = heapInUse();
    benchmark::DoNotOptimize(tree);
    return double(after - before) / double(text.size());
}

// On a thread of its own, which the link's parse of `warmUp` first gives the parser's buffers that
// both trees read with.
template <typename Run> void onFreshThread(const QByteArray& warmUp, Run run)
{
    std::thread([&] {
        benchmark::DoNotOptimize(BramwickLinkCore::JSON::parse(warmUp, {.maxDepth = Kit::maxDepth}));
        run();
    }).join();
}

struct FirstKitTree {
    double bytesPerByte;  // the first tree's, with the keys and shapes of objects it makes
    double threadKeptKiB; // those keys and shapes, which the thread keeps once the tree is gone
};

// The first Kit tree a thread parses, and what it leaves the thread for its later parses.
FirstKitTree firstKitTree(const QByteArray& line)
{
    FirstKitTree first{};
    onFreshThread(line, [&] {
        const std::size_t before = heapInUse();
        first.bytesPerByte = treeBytesPerTextByte([&] { return parseLine(line); }, line);
        first.threadKeptKiB = double(heapInUse() - before) / 1024;
    });
    return first;
}

void counterFirstTree(benchmark::State& state, const QByteArray& line)
{
    const FirstKitTree first = firstKitTree(line);
    state.counters["firstTreeBytesPerByte"] = first.bytesPerByte;
    state.counters["threadKeptKiB"] = first.threadKeptKiB;
}

void KitParse(benchmark::State& state)
{
    const double nanos = timedParses(state, [] { return parseLine(sample()); });
    finish(state, nanos);
    state.counters["treeBytesPerByte"] = treeBytesPerTextByte([] { return parseLine(sample()); });
    counterFirstTree(state, sample());
}

void KitSerialize(benchmark::State& state)
{
    const Kit value = Kit::parse(sample());
    timed(state, [&] { return value.serialize(); });
    state.SetBytesProcessed(state.iterations() * sample().size());
}

void LinkParse(benchmark::State& state)
{
    const double nanos = timedParses(state, [] { return BramwickLinkCore::JSON::parse(sample(), {.maxDepth = 64}); });
    finish(state, nanos);
    state.counters["treeBytesPerByte"] = treeBytesPerTextByte([] { return BramwickLinkCore::JSON::parse(sample()); });
}

void LinkDecodeMessage(benchmark::State& state)
{
    const double nanos = timed(state, [] { return BramwickLinkCore::RPCMessage::decode(sample()); });
    finish(state, nanos);
}

// The stand-in's result lines (ten years of demo data, with widgets) by period, from one core; none
// when it is not bundled.
const std::map<qint64, QByteArray>& standInResults()
{
    static const std::map<qint64, QByteArray> lines = [] {
        std::map<qint64, QByteArray> results;
        if (!TestSupport::StandInCore::bundled())
            return results;
        TestSupport::StandInCore core;
        core.start();
        TestSupport::runTask(core.backend->startDemo(std::chrono::milliseconds(30000)), std::chrono::seconds(120));
        const auto connection = TestSupport::runTask(core.process->connection());
        for (const qint64 days : {7, 14, 30, 90, 365, -1, 0}) {
            const Kit params(Kit::Object{{QStringLiteral("days"), days}, {QStringLiteral("compare"), Kit()},
                                                                          {QStringLiteral("widgets"), true}});
            results[days] = asLine(TestSupport::runTask(
                connection
                    ->call(QStringLiteral("dashboard.view"), params, std::chrono::milliseconds(600000)),
                           std::chrono::seconds(120))
                    .serialize());
        }
        return results;
    }();
    return lines;
}

// The period's line; none, with the benchmark skipped, when the stand-in core is not bundled.
const QByteArray* standInResult(benchmark::State& state)
{
    const auto found = standInResults().find(state.range(0));
    if (found != standInResults().end())
        return &found->second;
    state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
    return nullptr;
}

// The floors' times per period.
std::map<qint64, double> g_simdjsonStandInNanos;
std::map<qint64, double> g_nodeParseStandInNanos;

void Floor_SimdjsonDOMStandIn(benchmark::State& state)
{
    const QByteArray* line = standInResult(state);
    if (!line)
        return;
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(line->constData(), std::size_t(line->size()));
    g_simdjsonStandInNanos[state.range(0)] = timed(state, [&] { return parser.parse(padded).error(); });
    state.SetBytesProcessed(state.iterations() * line->size());
}

void Floor_NodeJSONParseStandIn(benchmark::State& state)
{
    const QByteArray* line = standInResult(state);
    if (!line)
        return;
    const std::optional<Floors::NodeTimes> times = Floors::nodeTimes(*line);
    if (!times) {
        state.SkipWithError("node not usable");
        return;
    }
    g_nodeParseStandInNanos[state.range(0)] = times->parseNanos;
    for (auto _ : state)
        state.SetIterationTime(times->parseNanos * 1e-9);
    state.SetBytesProcessed(state.iterations() * line->size());
}

// The Kit's parse of a real answer, which is mostly short texts, unlike the number-heavy sample.
void KitParseStandIn(benchmark::State& state)
{
    const QByteArray* line = standInResult(state);
    if (!line)
        return;
    const double nanos = timedParses(state, [&] { return parseLine(*line); });
    state.SetBytesProcessed(state.iterations() * line->size());
    state.counters["answer_bytes"] = double(line->size());
    state.counters["treeBytesPerByte"] = treeBytesPerTextByte([&] { return parseLine(*line); }, *line);
    counterFirstTree(state, *line);
    if (const auto floor = g_simdjsonStandInNanos.find(state.range(0)); floor != g_simdjsonStandInNanos.end())
        state.counters["xSimdjson"] = nanos / floor->second;
    if (const auto floor = g_nodeParseStandInNanos.find(state.range(0)); floor != g_nodeParseStandInNanos.end())
        state.counters["xNodeParse"] = floor->second / nanos;
}

// What one thread keeps for its later parses (texts made ahead, trees released before each look) while
// it reads the stand-in's answers of every period in turn, and the most it kept after any parse when
// texts whose keys are data, ever new, come between them: `keptKiB` and `mostKeptKiB`.
void KitThreadKeptAcrossParses(benchmark::State& state)
{
    if (standInResults().empty()) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    std::vector<QByteArray> newKeys;
    for (int text = 0; text < 200; ++text) {
        QByteArray keys = "{";
        for (int key = 0; key < 100; ++key)
            keys += "\"" + QByteArray::number(text * 100 + key).rightJustified(32, 'k') +
                    "\":" + QByteArray::number(key) + ",";
        keys += "\"end\":true}";
        newKeys.push_back(asLine(keys));
    }
    double keptKiB = 0;
    double mostKeptKiB = 0;
    for (auto _ : state) {
        onFreshThread(standInResults().at(0), [&] {
            const std::size_t start = heapInUse();
            const auto keptNow = [&] { return double(heapInUse() - start) / 1024; };
            for (const auto& [days, line] : standInResults())
                benchmark::DoNotOptimize(parseLine(line));
            keptKiB = keptNow();
            mostKeptKiB = keptKiB;
            for (std::size_t i = 0; i < newKeys.size(); ++i) {
                benchmark::DoNotOptimize(parseLine(newKeys[i]));
                if (i % 10 == 0)
                    benchmark::DoNotOptimize(parseLine(standInResults().at(7)));
                mostKeptKiB = std::max(mostKeptKiB, keptNow());
            }
        });
    }
    state.counters["keptKiB"] = keptKiB;
    state.counters["mostKeptKiB"] = mostKeptKiB;
}

// From the bytes of the answer for "all" through the tree to the model.
void DashboardAllBytesToModel(benchmark::State& state)
{
    const QByteArray* line = standInResult(state);
    if (!line)
        return;
    const double nanos = timed(state, [&] { return DodiZavudiKit::DashboardView::decode(parseLine(*line)); });
    state.SetBytesProcessed(state.iterations() * line->size());
    if (const auto floor = g_simdjsonStandInNanos.find(state.range(0)); floor != g_simdjsonStandInNanos.end())
        state.counters["xSimdjson"] = nanos / floor->second;
    state.counters["answer_bytes"] = double(line->size());
}

// Every period the stand-in offers; -1 is the current year.
void everyPeriod(benchmark::internal::Benchmark* benchmark)
{
    for (const qint64 days : {7, 14, 30, 90, 365, -1, 0})
        benchmark->Arg(days);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(Floor_SimdjsonDOM)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_NodeJSONParse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Floor_NodeJSONStringify)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(KitParse)->Unit(benchmark::kMillisecond);
BENCHMARK(KitSerialize)->Unit(benchmark::kMillisecond);
BENCHMARK(LinkParse)->Unit(benchmark::kMillisecond);
BENCHMARK(LinkDecodeMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_SimdjsonDOMStandIn)->Apply(everyPeriod);
BENCHMARK(Floor_NodeJSONParseStandIn)->Apply(everyPeriod)->UseManualTime()->Iterations(1);
BENCHMARK(KitParseStandIn)->Apply(everyPeriod);
BENCHMARK(DashboardAllBytesToModel)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(KitThreadKeptAcrossParses)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The stand-in core runs on the event loop, so the program needs an application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
