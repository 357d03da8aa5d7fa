// A 400-day slice of dense data (the demo data plus a daily run with 180 route points and an hour of
// heart-rate samples) exported to its zip, beside one write of the same bytes and libzip alone packing
// that file; and one 7-day import chunk mapped and encoded for the core, in records per second.
#include "DodiZavudiKit/Backends/Methods/PhoneImportMethods.h"
#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"
#include "DodiZavudiKit/HealthImport/Slice/ExportXMLWriter.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceContent.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceDemoSource.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace DodiZavudiKit;

namespace {

const QTimeZone zone("Europe/Berlin");
// The plan is built from the zone, so the zone has to stay declared above it: globals in one file
// are initialised from top to bottom.
const HealthDayPlan plan(zone);

HealthWorkoutSnapshot denseRun(const QDateTime& start)
{
    HealthWorkoutSnapshot run;
    run.activityType = 37;
    run.source = SliceDemoSource::source;
    run.start = start;
    run.end = start.addSecs(3600);
    run.durationS = 3600;
    run.distanceM = 10000;
    // Points lie 20 seconds apart, so the last (i = 179) falls at 3580 s, still inside the hour.
    // The altitude cycles through 34 to 40.
    for (int i = 0; i < 180; ++i)
        run.route.append({52.5 + i * 1e-4, 13.4 + i * 1e-4, 34.0 + i % 7, start.addSecs(i * 20)});
    // One sample a second, 3600 in all; the values climb from 120 to 159 and start over every 40
    // seconds.
    for (int s = 0; s < 3600; ++s)
        run.heartRate.append({start.addSecs(s), 120.0 + s % 40, QStringLiteral("Strap")});
    return run;
}

struct Dense {
    SliceSelection selection;
    QList<HealthSampleSnapshot> samples;
    QList<HealthWorkoutSnapshot> workouts;
};

// The first day counts as one of the days, hence the `days - 1`: 400 days from 2024-01-01 end on
// 2025-02-03.
Dense denseData(const QString& first, int days)
{
    Dense data;
    const QList<SliceGroup> groups = allCases<SliceGroup>();
    data.selection = {first, plan.adding(days - 1, first), SliceGroups(groups.begin(), groups.end())};
    const SliceDemoSource demo(zone);
    const HealthDayPlan::Interval window = data.selection.readWindow(plan);
    data.samples = demo.samplesIn(window);
    data.workouts = demo.workoutsIn(window);
    // The runs go in after the demo workouts instead of being merged by time. Each starts seven
    // elapsed hours after its day begins, which on a day with a clock change is not seven by the
    // clock.
    for (int d = 0; d < days; ++d)
        data.workouts.append(denseRun(plan.start(plan.adding(d, first))->addSecs(7 * 3600)));
    return data;
}

// Built on the first call and kept until the program ends. Both zip benchmarks call it ahead of
// their timed loops, so generating and mapping the data stays out of their times.
const QList<AppleRecord>& sliceRecords()
{
    static const QList<AppleRecord> records = [] {
        const Dense data = denseData(QStringLiteral("2024-01-01"), 400);
        return SliceContent(data.selection, data.samples, data.workouts).records(zone);
    }();
    return records;
}

const SliceSelection& sliceSelection()
{
    static const SliceSelection selection = denseData(QStringLiteral("2024-01-01"), 1).selection;
    return selection;
}

void reportPeak(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB. It is the high-water mark of the
    // whole process: a benchmark that runs later can't report less than an earlier one did.
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_SliceExportToZip(benchmark::State& state)
{
    const QList<AppleRecord>& records = sliceRecords();
    QTemporaryDir temporary;
    qint64 bytes = 0;
    for (auto _ : state) {
        const SliceFile file =
            SliceFile::make(sliceSelection(), std::nullopt, temporary.path(), [&](const QString& path) {
                ExportXMLWriter::write(records, sliceSelection(), zone,
                                       QStringLiteral("de_DE"), QStringLiteral("2025-02-05 10:00:00 +0100"), path);
                // Measured on the XML the writer has just finished, so the throughput counts
                // uncompressed bytes, not the size of the zip.
                bytes = QFileInfo(path).size();
            });
        file.discard();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    reportPeak(state);
}
BENCHMARK(BM_SliceExportToZip)->Unit(benchmark::kSecond)->Iterations(3);

void BM_OneWritePlusLibzipFloor(benchmark::State& state)
{
    // The whole text is made in memory before the loop, which leaves only the file write and the
    // packing to be timed.
    const QByteArray document =
        ExportXMLWriter::document(sliceRecords(), sliceSelection(), zone,
                                  QStringLiteral("de_DE"), QStringLiteral("2025-02-05 10:00:00 +0100")).toUtf8();
    QTemporaryDir temporary;
    const QString folder = QDir(temporary.path()).filePath(SliceFile::folderName);
    QDir().mkpath(folder);
    for (auto _ : state) {
        // WriteOnly truncates, so every pass writes the full document again under the same name.
        QFile file(QDir(folder).filePath(ExportXMLWriter::entryName));
        if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
            state.SkipWithError("write failed");
        // Closing flushes what QFile still buffers; without it the zip could miss the end of the
        // document.
        file.close();
        const QString zip = temporary.filePath(QStringLiteral("floor.zip"));
        // The previous pass's archive goes first, so each pass packs into a new file; on the first
        // pass there is nothing to remove.
        QFile::remove(zip);
        SliceFile::zipFolder(folder, zip);
    }
    state.SetBytesProcessed(state.iterations() * document.size());
    reportPeak(state);
}
BENCHMARK(BM_OneWritePlusLibzipFloor)->Unit(benchmark::kSecond)->Iterations(3);

void BM_MapAndEncodeImportChunk(benchmark::State& state)
{
    const Dense week = denseData(QStringLiteral("2025-03-01"), 7);
    // Names the same week as the data above: seven days from 1 March end on 7 March.
    const QStringList days = plan.daysBack(QStringLiteral("2025-03-07"), 7);
    const AppleRecordMapper mapper(zone);
    qint64 records = 0;
    for (auto _ : state) {
        QList<AppleRecord> chunk;
        // A sample the mapper has no record for is dropped, while each workout below always adds
        // one.
        for (const HealthSampleSnapshot& sample : week.samples)
            if (std::optional<AppleRecord> record = mapper.record(sample))
                chunk.append(std::move(*record));
        for (const HealthWorkoutSnapshot& workout : week.workouts)
            chunk.append(mapper.record(workout));
        const QByteArray line =
            CoreMethods::importDaysParams(days, chunk, QStringLiteral("Europe/Berlin"), true).serialize();
        benchmark::DoNotOptimize(line.size());
        // Counts what reached the chunk, so dropped samples don't raise the rate. The sum already
        // spans all iterations and is not multiplied by them afterwards.
        records += chunk.size();
    }
    state.SetItemsProcessed(records);
}
BENCHMARK(BM_MapAndEncodeImportChunk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
