// The phone's in-process core beside node's core process, both running the stand-in's script: a call's
// round trip (a small answer and a dashboard answer of about 1 MB), a first import of a year of demo
// health data in weekly chunks (total, per-chunk median and p99, records per second, peak footprint),
// and start to "ready".
#include "BenchmarkMain.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceDemoSource.h"
#include "DodiZavudiKit/IOSApp/ImportMetricsProbe.h"
#include "DodiZavudiKit/JSCore/JSCoreHost.h"
#include "DodiZavudiKit/JSCore/JSCoreScripts.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"
#include "TestSupport/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// About 1 MB of the stand-in's dashboard answer over its demo data.
constexpr qint64 dashboardDays = 2400;

// The same 32 bytes that NodeCore hands to its launch, so neither kind of core starts with a
// different key.
std::shared_ptr<const Platform::SecretBytes> benchKey()
{
    return std::make_shared<const Platform::SecretBytes>(Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
}

// One running core of either kind, in a fresh folder; the same script, texts and key for both.
class Core {
public:
    // Cores are held and deleted as Core, so the destructor has to be virtual: without that,
    // InProcessCore's stop would not run at the end of an iteration.
    virtual ~Core() = default;
    virtual std::shared_ptr<RPCConnection> connection() const = 0;
    // The process whose memory the core's work lands in.
    virtual pid_t pid() const = 0;
};

class InProcessCore final : public Core {
public:
    // Loads the scripts, starts the host and reads events until "ready". All of it happens in the
    // constructor, so timing the construction, as startToReady does, times the whole way to a
    // ready core.
    InProcessCore()
    {
        const std::optional<JSCoreScripts> scripts =
            JSCoreScripts::fromResources(TestSupport::bundleDir() + QStringLiteral("/Resources"));
        // qFatal ends the process, so scripts holds a value in the lines below.
        if (!scripts)
            qFatal("the bundle holds no core scripts; build the bundle first");
        m_host = std::make_unique<JSCoreHost>(scripts->bundleSource, scripts->prelude, JSCoreHost::LogFunction{});
        m_connection = TestSupport::runTask(m_host->start(options(m_folder)), 60s);
        // The script sends "ready" while it starts; wait for it as the phone model does.
        std::optional<CoreEvent> event;
        // Events before "ready" are read and dropped. An empty event ends the loop as well, and
        // the test of event comes first so that name is not read from it; the check after the loop
        // tells the two endings apart.
        do
            event = TestSupport::runTask(m_connection->events().next(), 60s);
        while (event && event->name != QStringLiteral("ready"));
        if (!event)
            qFatal("the in-process core did not get ready");
    }
    // The body runs before the members are destroyed, so the host stops while its connection and
    // folder still exist.
    ~InProcessCore() override { TestSupport::runTask(m_host->stop(), 30s); }

    // Both data paths lie in the core's own temporary folder, so each new core begins without the
    // data of the one before.
    static JSCoreStart options(const QTemporaryDir& folder)
    {
        JSCoreStart options;
        options.userData = folder.filePath(QStringLiteral("user"));
        options.appData = folder.filePath(QStringLiteral("app"));
        options.systemLocaleTag = QStringLiteral("en-US");
        options.dataKey = benchKey();
        return options;
    }

    std::shared_ptr<RPCConnection> connection() const override { return m_connection; }
    // The core shares the benchmark's process, so its footprint also counts the benchmark's own
    // memory, such as the year of chunks kept for the import.
    pid_t pid() const override { return getpid(); }

private:
    // Declared first and so destroyed last: the folder outlives the host that was given paths in
    // it.
    QTemporaryDir m_folder;
    std::unique_ptr<JSCoreHost> m_host;
    std::shared_ptr<RPCConnection> m_connection;
};

class NodeCore final : public Core {
public:
    // The launch callback replaces the key source with one that returns a start decision with the
    // fixed key.
    NodeCore()
        : m_core(0, [](CoreLaunch& launch) {
              launch.dataKey = [] {
                  return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
              };
          })
    {
        if (!TestSupport::StandInCore::bundled())
            qFatal("the bundle holds no stand-in core; build the bundle first");
        m_connection = m_core.start();
    }

    std::shared_ptr<RPCConnection> connection() const override { return m_connection; }
    // This is the process of the core, not of the benchmark, so unlike the in-process figure the
    // footprint leaves out the chunks held here.
    pid_t pid() const override { return m_core.process->corePid(); }

private:
    TestSupport::StandInCore m_core;
    std::shared_ptr<RPCConnection> m_connection;
};

template <typename C> std::unique_ptr<Core> makeCore() { return std::make_unique<C>(); }

// Takes a copy because it sorts. The index is size times fraction, cut to a whole number and
// capped at the last value: ten values give index 5 for 0.5 and index 9, the largest, for 0.99.
// The values must not be empty, as size() - 1 would wrap around and index 0 would be read.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * fraction))];
}

// ---- round trips

template <typename C> void roundTrip(benchmark::State& state, const QString& method, const JSONValue& params)
{
    const std::unique_ptr<Core> core = makeCore<C>();
    const std::shared_ptr<RPCConnection> connection = core->connection();
    // Runs before the loop, so loading the demo data stays out of the timings. The call's limit of
    // 60 s is shorter than the 90 s wait around it, so the call gives up before the wait does.
    TestSupport::runTask(connection->call(QStringLiteral("demo.start"), JSONValue::Object{}, 60000ms), 90s);
    std::vector<double> micros;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const JSONValue result = TestSupport::runTask(connection->call(method, params, 60000ms), 90s);
        // The time is taken before the answer is serialized below, so the extra work of the first
        // iteration does not enter the median or p99.
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // Zero stands for "not measured yet": the first answer's size is taken, and later answers
        // are not serialized again.
        if (bytes == 0)
            bytes = result.serialize().size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["answer_bytes"] = double(bytes);
}

const JSONValue dashboardParams =
    JSONValue::Object{{QStringLiteral("days"), dashboardDays}, {QStringLiteral("compare"), nullptr}};

void BM_InProcessSmallAnswer(benchmark::State& state)
{
    roundTrip<InProcessCore>(state, QStringLiteral("core.hello"), JSONValue::Object{});
}
void BM_NodeSmallAnswer(benchmark::State& state)
{
    roundTrip<NodeCore>(state, QStringLiteral("core.hello"), JSONValue::Object{});
}
void BM_InProcessDashboard(benchmark::State& state)
{
    roundTrip<InProcessCore>(state, QStringLiteral("dashboard.view"), dashboardParams);
}
void BM_NodeDashboard(benchmark::State& state)
{
    roundTrip<NodeCore>(state, QStringLiteral("dashboard.view"), dashboardParams);
}

// ---- first import

struct Chunk {
    // Oldest day first, and a day is listed even when it has no records.
    QStringList days;
    QList<AppleRecord> records;
};

// A year of the phone's demo data, mapped as the importer maps it, in chunks of 7 days, newest first.
const QList<Chunk>& yearOfChunks()
{
    // Built on the first call and then shared, so both kinds of core import the same records and
    // the mapping is done once, outside the timed part. "Today" stays fixed at that first call.
    static const QList<Chunk> chunks = [] {
        const QTimeZone zone = QTimeZone::systemTimeZone();
        const QDate today = QDate::currentDate();
        const SliceDemoSource source(zone);
        const AppleRecordMapper mapper(zone);
        QList<Chunk> list;
        // The steps 0, 7, ... 364 give 53 chunks. The last would reach back to day 370 and is cut
        // to 364, so it holds one day: 52 * 7 + 1 = 365.
        for (int newest = 0; newest < 365; newest += 7) {
            const int oldest = std::min(newest + 6, 364);
            Chunk chunk;
            for (int back = oldest; back >= newest; --back)
                chunk.days.append(today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd")));
            // Runs from the start of the oldest day to the start of the day after the newest. For
            // the first chunk that is today - 6 to tomorrow, and the second ends where the first
            // begins. Using startOfDay keeps the borders right on days that are not 24 hours long.
            const HealthDayPlan::Interval window{today.addDays(-oldest).startOfDay(zone),
                                                 today.addDays(1 - newest).startOfDay(zone)};
            // A sample the mapper has no record for is left out, so the record count is of mapped
            // records, not of samples.
            for (const HealthSampleSnapshot& sample : source.samplesIn(window))
                if (const std::optional<AppleRecord> record = mapper.record(sample))
                    chunk.records.append(*record);
            for (const HealthWorkoutSnapshot& workout : source.workoutsIn(window))
                chunk.records.append(mapper.record(workout));
            list.append(chunk);
        }
        return list;
    }();
    return chunks;
}

// Reads the process's status from Linux's /proc. The result is empty when the file can't be
// opened, for instance once the process is gone.
std::optional<double> footprintMBOf(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ImportMetricsProbe::footprintMBFromStatus(status.readAll());
}

// Samples a process's footprint every 25 ms while it lives.
class PeakSampler {
public:
    explicit PeakSampler(pid_t pid)
        : m_thread([this, pid](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  // Only this thread writes the peak, so a separate load and store lose no update;
                  // the atomic is for the reader in peakMB(). A failed reading leaves the peak as
                  // it was.
                  if (const std::optional<double> mb = footprintMBOf(pid))
                      m_peakMB = std::max(m_peakMB.load(), *mb);
                  std::this_thread::sleep_for(25ms);
              }
          })
    {
    }
    // Can be read while the sampler runs. It is 0 until a first reading succeeds, and a peak
    // shorter than the 25 ms pause can be missed.
    double peakMB() const { return m_peakMB.load(); }

private:
    // Must stay above m_thread: the thread uses it from its start, and the jthread, destroyed
    // first, requests the stop and joins before the value goes away.
    std::atomic<double> m_peakMB{0};
    std::jthread m_thread;
};

template <typename C> void firstImport(benchmark::State& state)
{
    // Fetched before the loop, so building the chunks on the first call does not count.
    const QList<Chunk>& chunks = yearOfChunks();
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZone().id());
    qint64 records = 0;
    for (const Chunk& chunk : chunks)
        records += chunk.records.size();
    std::vector<double> chunkMillis;
    std::vector<double> totals;
    double peak = 0;
    // The figures are taken around the import alone; the benchmark's own time includes the start and stop.
    for (auto _ : state) {
        const std::unique_ptr<Core> core = makeCore<C>(); // a first import lands in an empty core
        const CoreClient client(core->connection());
        // Declared after the core and so destroyed before it: sampling ends before the core is
        // stopped.
        PeakSampler sampler(core->pid());
        const auto begin = std::chrono::steady_clock::now();
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            const auto sent = std::chrono::steady_clock::now();
            // As the importer does: the recent part and the end are announced.
            const bool notify = i == 12 || i + 1 == chunks.size();
            // Each chunk waits for the answer to the one before. With 53 chunks, notify is true at
            // index 12, after 91 days, and at index 52, the last.
            TestSupport::runTask(client.importAppleDays(chunks[i].days, chunks[i].records, zone, notify, 120s), 180s);
            chunkMillis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        }
        totals.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        peak = std::max(peak, sampler.peakMB());
    }
    // With two iterations the index is 1, so this is the slower of the two imports.
    const double total = percentile(totals, 0.5);
    state.counters["total_ms"] = total;
    // The chunk times of all iterations are pooled: two imports give 106 values, and p99 is the
    // one at index 104, the second largest.
    state.counters["chunk_median_ms"] = percentile(chunkMillis, 0.5);
    state.counters["chunk_p99_ms"] = percentile(chunkMillis, 0.99);
    state.counters["records"] = double(records);
    // Both numbers are for one import, whatever the iteration count; total is in milliseconds, so
    // 50,000 records in 2,500 ms would give 20,000 per second.
    state.counters["records_per_s"] = double(records) / (total / 1000);
    state.counters["peak_footprint_MB"] = peak;
}

void BM_InProcessFirstImportYear(benchmark::State& state) { firstImport<InProcessCore>(state); }
void BM_NodeFirstImportYear(benchmark::State& state) { firstImport<NodeCore>(state); }

// ---- start to ready

template <typename C> void startToReady(benchmark::State& state)
{
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::unique_ptr<Core> core = makeCore<C>();
        // Taken while the core still lives; its stop at the end of the iteration counts only in
        // the benchmark's own time.
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = percentile(millis, 0.5);
}

void BM_InProcessStartToReady(benchmark::State& state) { startToReady<InProcessCore>(state); }
void BM_NodeStartToReady(benchmark::State& state) { startToReady<NodeCore>(state); }

// A fixed iteration count keeps the library from running the function again to find one, so one
// core serves all 200 calls.
BENCHMARK(BM_InProcessSmallAnswer)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_NodeSmallAnswer)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_InProcessDashboard)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NodeDashboard)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_InProcessFirstImportYear)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NodeFirstImportYear)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InProcessStartToReady)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NodeStartToReady)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Created before the benchmarks run, and it outlives the cores, which are made and stopped
    // inside them.
    QCoreApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}
