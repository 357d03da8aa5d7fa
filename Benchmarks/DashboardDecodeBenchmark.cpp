// Decoding a large "dashboard.view" answer from the bytes of its line to the published model, and a
// period switch of the dashboard store against the stand-in core with ten years of demo data. The
// stand-in's answer for each period (the argument, in days; 0 is "all") goes from the bytes of its
// result to the model through the tree and straight from simdjson, beside simdjson's own DOM parse of
// the same bytes (the floor, run first on its own and again within each decode's iterations).
#include "BenchmarkMain.h"
#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Core/RPCConnection.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

#include "Platform/Defaults.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <ctime>
#include <map>
#include <memory>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// About 2 MB: charts with a year of points in each of eight tabs, a day table of a year, KPIs and a compare dialog.
QByteArray largeAnswer()
{
    QString sections;
    const QStringList charts{"sleep", "body", "activity", "nutrition", "workoutChart", "vitals"};
    for (const QString& id : charts) {
        QString tabs;
        for (int tab = 0; tab < 8; ++tab) {
            QString points;
            QString values;
            for (int day = 0; day < 365; ++day) {
                points += QStringLiteral(R"(%1{"day":"2025-%2-%3","date":"%3.%2.","rows":[{"name":"Wert",)"
                                         R"("color":"#30d158","text":"Wert %4"}]})")
                                             .arg(day ? "," : "")
                                             .arg(1 + day / 31, 2, 10, QLatin1Char('0'))
                                             .arg(1 + day % 28, 2, 10, QLatin1Char('0'))
                                             .arg(day * 1.5);
                values += QStringLiteral("%1%2").arg(day ? "," : "").arg(day * 1.5);
            }
            tabs += QStringLiteral(R"(%1{"id":"t%2","label":"Tab %2","footer":[{"label":"Ø","value":"5"}],)"
                                   R"("legend":[{"kind":"line","name":"Wert","color":"#30d158"}],)"
                                   R"("xTicks":[{"index":0,"text":"Jan","anchor":"start"}],"zeroLine":false,)"
                                   R"("series":[{"kind":"line","key":"v","name":"Wert","color":"#30d158",)"
                                   R"("strokeWidth":2,"dots":false,"hidden":false,"values":[%4]}],)"
                                   R"("yDomain":[0,600],"points":[%3],"help":{"title":"T","body":"B","source":"S"}})")
                                       .arg(tab ? "," : "")
                                       .arg(tab)
                                       .arg(points, values);
        }
        sections += QStringLiteral(R"({"id":"%1","title":"%1","halfWidth":true,"chart":{"icon":"i","tone":"t",)"
                                   R"("defaultTab":"t0","topic":"sleep","tabs":[%2]}},)")
                                       .arg(id, tabs);
    }
    QString rows;
    for (int day = 0; day < 365; ++day)
        rows += QStringLiteral(R"(%1{"day":"2025-%2-%3","label":"Tag %4","workoutsShort":"Lauf","workoutsFull":)"
                               R"("Lauf 5 km","cells":[{"key":"day","text":"Tag","sort":"2025-01-01"},)"
                               R"({"key":"steps","text":"9000","sort":9000},{"key":"sleep","text":"7 h","sort":7.5}]})")
                                   .arg(day ? "," : "")
                                   .arg(1 + day / 31, 2, 10, QLatin1Char('0'))
                                   .arg(1 + day % 28, 2, 10, QLatin1Char('0'))
                                   .arg(day);
    sections += QStringLiteral(R"({"id":"dayTable","title":"Tage","subtitle":"s","columns":[{"key":"day","label":)"
                               R"("Tag","sortable":true},{"key":"steps","label":"Schritte","sortable":true}],)"
                               R"("rows":[%1]})")
                                   .arg(rows);
    QString kpis;
    for (int i = 0; i < 12; ++i)
        kpis += QStringLiteral(R"(%1{"id":"k%2","label":"KPI","value":"%2","group":"sleep","trend":"up",)"
                               R"("trendLabel":"+1","targetSection":"sleep"})")
                                   .arg(i ? "," : "")
                                   .arg(i);
    return QStringLiteral(R"({"title":"Übersicht","subtitle":"Jahr","days":365,"ranges":[{"days":365,"label":"1 J",)"
                          R"("selected":true}],"demo":false,"canSync":true,"hasData":true,"kpis":[%1],)"
                          R"("sections":[%2],"compare":{"dialog":{"live":"l","liveFrom":"a","liveTo":"b",)"
                          R"("locale":"de","options":[{"kind":"previous","label":"Vorher","disabled":false}]}}})")
                              .arg(kpis, sections)
                              .toUtf8();
}

// The path of an answer in the application: the line arrives on the connection (a large one is parsed
// on a worker), the model is built on a worker thread and handed back. The CPU column is the GUI
// thread's share.
void decodeLine(benchmark::State& state, const QByteArray& line)
{
    const QByteArray reply = R"({"jsonrpc":"2.0","id":1,"result":)" + line + "}\n";
    for (auto _ : state) {
        RPCConnection connection([](const QByteArray&) { return true; }, nullptr);
        QCoro::Task<JSONValue> call = connection.call(u"dashboard.view"_s, JSONValue::Object{}, std::nullopt);
        connection.deliver(reply);
        DashboardView view =
            TestSupport::runTask(decodeOffGuiThread<DashboardView>(TestSupport::runTask(std::move(call))));
        benchmark::DoNotOptimize(view);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * line.size());
    state.counters["answer_bytes"] = double(line.size());
}

void DashboardDecodeLargeLine(benchmark::State& state) { decodeLine(state, largeAnswer()); }

// Owned by main, so the core stops while the application object still exists.
std::unique_ptr<TestSupport::StandInCore>* coreSlot = nullptr;

// The stand-in core in demo mode, started once for the benchmarks that need it; none when it is not
// bundled.
TestSupport::StandInCore* standInCore()
{
    if (!*coreSlot && TestSupport::StandInCore::bundled()) {
        *coreSlot = std::make_unique<TestSupport::StandInCore>();
        (*coreSlot)->start();
        TestSupport::runTask((*coreSlot)->backend->startDemo(std::chrono::milliseconds(30s)), 120s);
    }
    return coreSlot->get();
}

// The stand-in's overview for a period (0: "all", ten years), with widgets, as its line.
std::optional<QByteArray> standInLine(qint64 days)
{
    TestSupport::StandInCore* core = standInCore();
    if (!core)
        return std::nullopt;
    const auto connection = TestSupport::runTask(core->process->connection());
    const JSONValue params(JSONValue::Object{{u"days"_s, days}, {u"compare"_s, JSONValue()}, {u"widgets"_s, true}});
    return TestSupport::runTask(connection->call(u"dashboard.view"_s, params, std::chrono::milliseconds(600s)), 120s)
        .serialize();
}

// The stand-in's result for a period as bytes, kept for the benchmarks below; none when it is not bundled.
const std::optional<QByteArray>& standInResult(qint64 days)
{
    static std::map<qint64, std::optional<QByteArray>> results;
    const auto known = results.find(days);
    return known != results.end() ? known->second : results.emplace(days, standInLine(days)).first->second;
}

void DashboardDecodeStandInAllTime(benchmark::State& state)
{
    if (const std::optional<QByteArray>& line = standInResult(0))
        decodeLine(state, *line);
    else
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
}

// The two halves of the path above: parsing the line, building the model.
void DashboardParseOnlyStandInAllTime(benchmark::State& state)
{
    const std::optional<QByteArray>& line = standInResult(0);
    if (!line) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONValue::parse(*line));
    state.SetBytesProcessed(qint64(state.iterations()) * line->size());
}

void DashboardModelOnlyStandInAllTime(benchmark::State& state)
{
    const std::optional<QByteArray>& line = standInResult(0);
    if (!line) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    const JSONValue answer = JSONValue::parse(*line);
    for (auto _ : state)
        benchmark::DoNotOptimize(DashboardView::decode(answer));
    state.SetBytesProcessed(qint64(state.iterations()) * line->size());
}

template <typename Decode> double nanosPerRun(benchmark::State& state, Decode decode)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(decode());
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           double(state.iterations());
}

void Floor_SimdjsonDOMDashboard(benchmark::State& state)
{
    const std::optional<QByteArray>& result = standInResult(state.range(0));
    if (!result) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(result->constData(), std::size_t(result->size()));
    nanosPerRun(state, [&] { return parser.parse(padded).error(); });
    state.SetBytesProcessed(qint64(state.iterations()) * result->size());
}

// From the result's bytes to the model, each model released outside the timed decode (`releaseMs`,
// timed apart), as the application releases a replaced model elsewhere; reported as the benchmark's
// manual time. The floor, simdjson's DOM parse of the same bytes, runs in the same iterations
// (`floorMs`), so that `xSimdjson`, the time against it, compares figures taken under the same load.
template <typename Decode> void bytesToModel(benchmark::State& state, Decode decode)
{
    const std::optional<QByteArray>& result = standInResult(state.range(0));
    if (!result) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    if (!decode(*result)) {
        state.SkipWithError("the answer did not decode");
        return;
    }
    using Clock = std::chrono::steady_clock;
    using Nanos = std::chrono::duration<double, std::nano>;
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(result->constData(), std::size_t(result->size()));
    double floorNanos = 0;
    double decodeNanos = 0;
    double releaseNanos = 0;
    for (auto _ : state) {
        const Clock::time_point floorStart = Clock::now();
        benchmark::DoNotOptimize(parser.parse(padded).error());
        const Clock::time_point start = Clock::now();
        Clock::time_point decoded;
        {
            const auto model = decode(*result);
            benchmark::DoNotOptimize(model);
            decoded = Clock::now();
        }
        const Nanos decoding = decoded - start;
        state.SetIterationTime(decoding.count() * 1e-9);
        floorNanos += Nanos(start - floorStart).count();
        decodeNanos += decoding.count();
        releaseNanos += Nanos(Clock::now() - decoded).count();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * result->size());
    state.counters["answer_bytes"] = double(result->size());
    state.counters["floorMs"] = floorNanos / double(state.iterations()) / 1e6;
    state.counters["releaseMs"] = releaseNanos / double(state.iterations()) / 1e6;
    state.counters["xSimdjson"] = decodeNanos / floorNanos;
}

void DashboardBytesToModelTree(benchmark::State& state)
{
    bytesToModel(state, [](const QByteArray& bytes) {
        return std::optional<DashboardView>(DashboardView::decode(JSONValue::parse(bytes)));
    });
}

void DashboardBytesToModelDirect(benchmark::State& state)
{
    bytesToModel(state, [](const QByteArray& bytes) { return DashboardView::decodeBytes(bytes); });
}

double guiThreadMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// A dashboard store of its own over the bundled stand-in core.
struct StandInStore {
    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(u"defaults.json"_s)};
    DashboardStore store;

    explicit StandInStore(TestSupport::StandInCore& core)
        : store(*core.backend, true, Messages(), u"Lumo Health"_s, defaults, [] { return MacUnitDefaults(); })
    {
    }
};

// None, with the benchmark skipped, when the stand-in core is not bundled.
std::unique_ptr<StandInStore> standInStore(benchmark::State& state)
{
    TestSupport::StandInCore* core = standInCore();
    if (!core) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return nullptr;
    }
    return std::make_unique<StandInStore>(*core);
}

// From the store's request to the published model, cycling through every period the answer offers.
// `gui_cpu_ms` is the GUI thread's own CPU time per switch (the core and the workers run elsewhere).
void DashboardPeriodSwitchStandIn(benchmark::State& state)
{
    const std::unique_ptr<StandInStore> fixture = standInStore(state);
    if (!fixture)
        return;
    DashboardStore& store = fixture->store;
    TestSupport::runTask(store.load(), 120s);
    QList<qint64> periods;
    for (const DashboardRange& range : store.view()->ranges)
        periods.append(range.days);
    qsizetype next = 0;
    double guiMillis = 0;
    for (auto _ : state) {
        const double started = guiThreadMillis();
        TestSupport::runTask(store.selectDays(periods[next++ % periods.size()]), 120s);
        guiMillis += guiThreadMillis() - started;
        if (store.loadError())
            state.SkipWithError("a load failed");
    }
    state.counters["periods"] = double(periods.size());
    state.counters["gui_cpu_ms"] = guiMillis / double(state.iterations());
}

// The heaviest switch alone: from a week to "all". Only the switch to "all" counts in `gui_cpu_ms`.
void DashboardSwitchToAllTimeStandIn(benchmark::State& state)
{
    const std::unique_ptr<StandInStore> fixture = standInStore(state);
    if (!fixture)
        return;
    DashboardStore& store = fixture->store;
    double guiMillis = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::runTask(store.selectDays(7), 120s);
        state.ResumeTiming();
        const double started = guiThreadMillis();
        TestSupport::runTask(store.selectDays(0), 120s);
        guiMillis += guiThreadMillis() - started;
        if (store.loadError())
            state.SkipWithError("a load failed");
    }
    state.counters["gui_cpu_ms"] = guiMillis / double(state.iterations());
}

} // namespace

// Wall time: the model is built on a worker, whose time the main thread's CPU clock does not see.
BENCHMARK(DashboardDecodeLargeLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DashboardDecodeStandInAllTime)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DashboardParseOnlyStandInAllTime)->Unit(benchmark::kMillisecond);
BENCHMARK(DashboardModelOnlyStandInAllTime)->Unit(benchmark::kMillisecond);
// Every period the stand-in offers; -1 is the current year.
void everyPeriod(benchmark::internal::Benchmark* benchmark)
{
    for (const qint64 days : {7, 14, 30, 90, 365, -1, 0})
        benchmark->Arg(days);
    benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(Floor_SimdjsonDOMDashboard)->Apply(everyPeriod);
BENCHMARK(DashboardBytesToModelTree)->Apply(everyPeriod)->UseManualTime();
BENCHMARK(DashboardBytesToModelDirect)->Apply(everyPeriod)->UseManualTime();
BENCHMARK(DashboardPeriodSwitchStandIn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DashboardSwitchToAllTimeStandIn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decoding awaits a worker on the event loop, so the program needs an application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<TestSupport::StandInCore> core;
    coreSlot = &core;
    Floors::runBenchmarks(argc, argv);
    return 0;
}
