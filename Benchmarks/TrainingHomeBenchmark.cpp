// The "training.home" answer for all days of the stand-in's ten years of demo data, from the bytes of
// its line to the model, beside simdjson's and node's parse of the same bytes; and a training page
// switch of the training store against the stand-in.
#include "AnswerLine.h"
#include "BenchmarkMain.h"

#include "DodiZavudiKit/Core/RPCConnection.h"
#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"
#include "DodiZavudiKit/Training/TrainingStore.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryFile>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Owned by main, so the core stops while the application object still exists.
std::unique_ptr<TestSupport::StandInCore>* coreSlot = nullptr;

// Starts the core and its demo data on the first call and returns the same core afterwards, so the
// benchmarks share one start. Returns null when no core is bundled, which callers must check.
// `coreSlot` has to be set before the first call.
TestSupport::StandInCore* standInCore()
{
    if (!*coreSlot && TestSupport::StandInCore::bundled()) {
        *coreSlot = std::make_unique<TestSupport::StandInCore>();
        (*coreSlot)->start();
        TestSupport::runTask((*coreSlot)->backend->startDemo(std::chrono::milliseconds(30s)), 120s);
    }
    return coreSlot->get();
}

// Gives the answer as bytes, or nothing without a bundled core.
const std::optional<QByteArray>& allDaysLine()
{
    // The lambda runs once, on the first call, and its result is kept, including an empty one.
    // Fetching therefore happens once and every parser here gets identical bytes.
    static const std::optional<QByteArray> line = []() -> std::optional<QByteArray> {
        TestSupport::StandInCore* core = standInCore();
        if (!core)
            return std::nullopt;
        const auto connection = TestSupport::runTask(core->process->connection());
        // Sends days as 0, meaning every day, and compare as JSON null.
        const JSONValue params(JSONValue::Object{{u"days"_s, 0}, {u"compare"_s, JSONValue()}});
        // The received value is serialised again, so the measured text is what this serialiser
        // writes.
        return TestSupport::runTask(connection->call(u"training.home"_s, params, std::chrono::milliseconds(600s)), 120s)
            .serialize();
    }();
    return line;
}

template <typename Body> void overLine(benchmark::State& state, Body body)
{
    // The optional is handed on unopened, so the helper also receives the case without a core.
    Floors::overAnswerLine(state, allDaysLine(), body);
}

void TrainingHomeBytesToModel(benchmark::State& state)
{
    overLine(state, [](const QByteArray& line) {
        // Parsing and decoding are timed together; subtracting the parse-only result below gives
        // the approximate cost of decoding. DoNotOptimize keeps the unused model from being
        // optimised away.
        benchmark::DoNotOptimize(TrainingHomeView::decode(JSONValue::parse(line)));
    });
}

void TrainingHomeParseOnly(benchmark::State& state)
{
    overLine(state, [](const QByteArray& line) { benchmark::DoNotOptimize(JSONValue::parse(line)); });
}

void TrainingHomeSimdjsonParse(benchmark::State& state) { Floors::simdjsonParse(state, allDaysLine()); }
BENCHMARK(TrainingHomeSimdjsonParse)->Unit(benchmark::kMillisecond);

// node's JSON.parse of the same bytes, timed inside node over many rounds.
void TrainingHomeNodeParse(benchmark::State& state)
{
    const std::optional<QByteArray>& line = allDaysLine();
    if (!line) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    QTemporaryFile file;
    // The flush matters because another process reads the file by name: bytes still in this
    // object's buffer would be absent there. A short write counts as a failure too.
    if (!file.open() || file.write(*line) != line->size() || !file.flush()) {
        state.SkipWithError("cannot write the answer to a temporary file");
        return;
    }
    // The file is read before the clock starts, and the total is divided by 50 rounds. For
    // example, 2,500,000,000 ns become 2.5 s and then 0.05 s per parse. With -e there is no script
    // path, so argv[1] is the file name.
    const QString script = u"const t=require('fs').readFileSync(process.argv[1],'utf8');const n=50;"
                           "const s=process.hrtime.bigint();for(let i=0;i<n;i++)JSON.parse(t);"
                           "console.log(Number(process.hrtime.bigint()-s)/1e9/n);"_s;
    for (auto _ : state) {
        QProcess node;
        node.start(TestSupport::StandInCore::bundledCoreFolder() + u"/node"_s, {u"-e"_s, script, file.fileName()});
        // Waits for the whole process, but its startup does not enter the result, since the script
        // measures itself.
        if (!node.waitForFinished(120000) || node.exitCode() != 0) {
            state.SkipWithError("node did not run");
            return;
        }
        // The script prints seconds per parse, the unit manual time expects; trimming removes the
        // newline.
        state.SetIterationTime(node.readAllStandardOutput().trimmed().toDouble());
    }
    // One line per iteration, not 50, because the recorded time is already that of a single parse.
    state.SetBytesProcessed(qint64(state.iterations()) * line->size());
}

// From the store's request to the published sport page, cycling through the home's sport tabs.
void TrainingPageSwitchStandIn(benchmark::State& state)
{
    TestSupport::StandInCore* core = standInCore();
    if (!core) {
        state.SkipWithError("the stand-in core is not bundled (set DZ_BUNDLE_DIR)");
        return;
    }
    TrainingStore store(*core->backend, nullptr);
    // The same every-day range as the answer line above.
    store.setQuery([] { return ChartFocusStore::Query{0, std::nullopt}; });
    // Loads the home before timing starts, since the tabs to cycle through come from it.
    TestSupport::runTask(store.setVisible(true), 120s);
    if (!store.home() || store.home()->tabs.isEmpty()) {
        state.SkipWithError("no sports in the demo data");
        return;
    }
    // A copy, so the list stays the same while the page switches below change the store.
    const QList<QString> sports = store.home()->tabs;
    qsizetype next = 0;
    for (auto _ : state) {
        // The index wraps round: three sports give 0, 1, 2, 0 and so on. Waiting for the task
        // makes an iteration cover the full load.
        TestSupport::runTask(store.go(TrainingLevel::sportPage(sports[next++ % sports.size()])), 120s);
        if (store.failed())
            state.SkipWithError("a load failed");
    }
    state.counters["sports"] = double(sports.size());
}

} // namespace

BENCHMARK(TrainingHomeBytesToModel)->Unit(benchmark::kMillisecond);
BENCHMARK(TrainingHomeParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(TrainingHomeNodeParse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
// The switch mostly waits for another process, which CPU time of this thread would leave out, so
// wall time is used.
BENCHMARK(TrainingPageSwitchStandIn)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<TestSupport::StandInCore> core;
    // Set before the benchmarks run, because standInCore() dereferences the slot without checking
    // it.
    coreSlot = &core;
    Floors::runBenchmarks(argc, argv);
    return 0;
}
