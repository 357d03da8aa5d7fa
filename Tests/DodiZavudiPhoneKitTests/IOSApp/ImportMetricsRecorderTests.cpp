/*
 * Drives a recorder that measures one import: begin opens a measurement, anchorsDone, chunk,
 * chunksRead and firstImportDone mark its course, and finish returns the figures while abort drops
 * them. Clock and memory footprint are functions passed in through the environment, so most tests
 * move both by hand and expect exact rounded numbers. A background sampler also reads the
 * footprint at a set interval. The last two tests let it run on its real thread to check that it
 * raises the peak, stops with the measurement and does not own the recorder.
 */
#include "DodiZavudiKit/IOSApp/ImportMetricsRecorder.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// A recorder whose clock and footprint the test sets; its sampler waits far longer than any test.
struct RecorderFixture {
    // Shared pointers let the environment's functions keep these values alive apart from the
    // fixture, and atomics let the sampler's thread read them while the test changes them.
    std::shared_ptr<std::atomic<double>> time = std::make_shared<std::atomic<double>>(100.0);
    std::shared_ptr<std::atomic<double>> footprint = std::make_shared<std::atomic<double>>(50.0); // < 0: unreadable
    std::shared_ptr<std::atomic<int>> footprintReads = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<ImportMetricsRecorder> recorder;

    explicit RecorderFixture(std::chrono::milliseconds interval = 1h, qint64 recentDays = 90, qint64 totalDays = 730)
    {
        // The lambdas capture copies of the shared pointers and not the fixture itself, so a late
        // call from the sampler cannot touch a destroyed fixture.
        ImportMetricsEnvironment env{
            [time = time] { return time->load(); },
            [footprint = footprint, reads = footprintReads]() -> std::optional<double> {
                ++*reads;
                const double value = footprint->load();
                return value < 0 ? std::nullopt : std::optional(value);
            },
            [] { return QStringLiteral("Test,1"); },
            [] { return QStringLiteral("Linux 6"); },
            interval,
        };
        recorder = ImportMetricsRecorder::create(std::move(env), recentDays, totalDays);
    }
    void at(double seconds) { time->store(seconds); }
};

} // namespace

TEST(ImportMetricsRecorderTest, AFirstImportInWeeklyChunksTimesItsThreePhases)
{
    RecorderFixture f;
    ImportMetricsRecorder& r = *f.recorder;
    r.begin();
    f.at(101.24);
    r.anchorsDone();
    for (int chunk = 1; chunk <= 13; ++chunk) { // 91 days: the 13th chunk brings the days to 90 or more
        f.at(101.24 + chunk);
        r.chunk(7, 100);
    }
    f.at(120);
    // This 14th chunk falls after the recent goal was reached, so it counts as history and leaves
    // the recent phase's end where it was.
    r.chunk(7, 100);
    f.at(140.05);
    r.firstImportDone();
    f.at(500); // finishing later changes no duration

    const std::optional<ImportMetrics> metrics = r.finish();
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->anchorsSeconds, 1.2);
    // The 13th chunk arrives at 114.24, which is 14.24 s after the start at 100. History then runs
    // from there to 140.05, giving 25.81 s, shown as 25.8.
    EXPECT_EQ(metrics->recentSeconds, 14.2); // from the start, not from the anchors' end
    EXPECT_EQ(metrics->historySeconds, 25.8);
    EXPECT_EQ(metrics->recentDays, 90);
    // Fourteen chunks of 7 days make 98, of which 90 are recent and 8 history.
    EXPECT_EQ(metrics->historyDays, 8);
    EXPECT_EQ(metrics->records, 1400);
    EXPECT_EQ(metrics->peakFootprintMB, 50.0);
    EXPECT_EQ(metrics->deviceModel, QStringLiteral("Test,1"));
    EXPECT_EQ(metrics->osVersion, QStringLiteral("Linux 6"));
    EXPECT_FALSE(r.finish()) << "a second finish has nothing to report";
}

TEST(ImportMetricsRecorderTest, CountsStopAtTheTotalOrOnceAllChunksAreReadButThePeakRisesUntilTheEnd)
{
    struct Case {
        const char* name;
        bool chunksRead;
    };
    for (const Case c : {Case{"total reached", false}, Case{"all chunks read", true}}) {
        SCOPED_TRACE(c.name);
        // With a total of 14, two chunks of 7 fill it. With 100 there is plenty of room left, so
        // it is the chunksRead call that stops the counting.
        RecorderFixture f(1h, 3, c.chunksRead ? 100 : 14);
        ImportMetricsRecorder& r = *f.recorder;
        r.begin();
        r.chunk(7, 10);
        r.chunk(7, 10);
        if (c.chunksRead)
            r.chunksRead();
        f.footprint->store(80.04);
        r.chunk(7, 10); // not counted, but sampled
        r.firstImportDone();
        // A higher footprint after firstImportDone must not show, neither through a chunk nor
        // through an explicit sample, so the peak stays at 80.04, reported as 80.0.
        f.footprint->store(300);
        r.chunk(7, 10); // after the end nothing changes
        r.sample();
        const std::optional<ImportMetrics> metrics = r.finish();
        ASSERT_TRUE(metrics);
        EXPECT_EQ(metrics->recentDays + metrics->historyDays, 14);
        EXPECT_EQ(metrics->records, 20);
        EXPECT_EQ(metrics->peakFootprintMB, 80.0);
    }
}

TEST(ImportMetricsRecorderTest, AnUnfinishedImportEndsAtFinishWithTheMissingPhasesCountedAsTheEnd)
{
    RecorderFixture f;
    ImportMetricsRecorder& r = *f.recorder;
    r.begin();
    r.chunk(7, 5); // no anchors' end, and the recent part never complete
    f.footprint->store(-1);
    // 12.25 is exact in binary, so this is a true tie: rounding half to even would give 12.2
    // instead of 12.3.
    f.at(112.25);
    const std::optional<ImportMetrics> metrics = r.finish();
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->anchorsSeconds, 12.3); // 12.25: halves away from zero
    EXPECT_EQ(metrics->recentSeconds, 12.3);
    // The recent phase never completed, so its end is taken as the moment of finish and no time is
    // left for history.
    EXPECT_EQ(metrics->historySeconds, 0.0);
    EXPECT_EQ(metrics->recentDays, 7);
    EXPECT_EQ(metrics->historyDays, 0);
    EXPECT_EQ(metrics->peakFootprintMB, 50.0) << "an unreadable last sample keeps the peak";
}

TEST(ImportMetricsRecorderTest, DaysSplitIntoRecentAndHistoryAtTheRecentCount)
{
    // One chunk can straddle the boundary: 95 days fill the 90 recent ones and leave 5 for
    // history. Exactly 90 leaves none.
    const std::pair<qint64, std::pair<qint64, qint64>> cases[] = {{95, {90, 5}}, {60, {60, 0}}, {90, {90, 0}}};
    for (const auto& [days, split] : cases) {
        RecorderFixture f;
        f.recorder->begin();
        f.recorder->chunk(days, 1);
        const std::optional<ImportMetrics> metrics = f.recorder->finish();
        ASSERT_TRUE(metrics);
        EXPECT_EQ(std::pair(metrics->recentDays, metrics->historyDays), split) << days;
    }
}

TEST(ImportMetricsRecorderTest, WithoutARunningMeasurementOrAnyDayThereIsNothingToReport)
{
    {
        RecorderFixture f;
        f.recorder->chunk(7, 10);
        f.recorder->firstImportDone();
        EXPECT_FALSE(f.recorder->finish()) << "no begin";
    }
    {
        RecorderFixture f;
        f.recorder->begin();
        f.recorder->anchorsDone();
        // Ten records with zero days still give no report: the days decide, not the records.
        f.recorder->chunk(0, 10);
        EXPECT_FALSE(f.recorder->finish()) << "no day imported";
    }
    {
        RecorderFixture f;
        f.recorder->begin();
        f.recorder->chunk(7, 10);
        f.recorder->abort();
        // A chunk after abort must not bring the dropped measurement back.
        f.recorder->chunk(7, 10);
        EXPECT_FALSE(f.recorder->finish()) << "aborted";
    }
}

TEST(ImportMetricsRecorderTest, BeginStartsAfreshWithTheFootprintOfThatMoment)
{
    RecorderFixture f;
    ImportMetricsRecorder& r = *f.recorder;
    f.footprint->store(400);
    r.begin();
    r.anchorsDone();
    r.chunk(100, 9);
    f.footprint->store(-1);
    f.at(110);
    // This second begin comes without a finish, so the 100 days, 9 records and peak of 400
    // gathered so far must all vanish. The clock restarts at 110, which makes the anchors phase
    // 1.0 s and not 11.
    r.begin(); // an unreadable footprint starts the peak at 0
    f.at(111);
    r.anchorsDone();
    f.footprint->store(20);
    r.chunk(7, 1);
    const std::optional<ImportMetrics> metrics = r.finish();
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->anchorsSeconds, 1.0);
    EXPECT_EQ(metrics->recentDays, 7);
    EXPECT_EQ(metrics->records, 1);
    EXPECT_EQ(metrics->peakFootprintMB, 20.0);
}

TEST(ImportMetricsRecorderTest, TheSamplerRaisesThePeakUntilFinishAndDoesNotKeepTheRecorderAlive)
{
    RecorderFixture f(5ms);
    f.recorder->begin();
    f.recorder->chunk(7, 1);
    f.footprint->store(123.45);
    // Only the background sampler reads the footprint meanwhile.
    const int before = f.footprintReads->load();
    // The deadline keeps a sampler that never runs from hanging the test; the peak check then
    // fails instead.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (f.footprintReads->load() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // The footprint drops back before the import ends, so samples taken by the ending calls cannot
    // supply the expected peak of 123.45, reported as 123.5.
    f.footprint->store(50);
    f.recorder->firstImportDone();
    const std::optional<ImportMetrics> metrics = f.recorder->finish();
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->peakFootprintMB, 123.5);

    const std::weak_ptr<ImportMetricsRecorder> weak = f.recorder;
    // Starts a sampler again so that one is running when the last outside reference is dropped. If
    // its thread owned the recorder, the weak pointer would not expire.
    f.recorder->begin();
    f.recorder.reset();
    // A sample under way may hold it for that moment only.
    const auto gone = std::chrono::steady_clock::now() + 5s;
    while (!weak.expired() && std::chrono::steady_clock::now() < gone)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(weak.expired()) << "a running sampler holds the recorder only weakly";
}

TEST(ImportMetricsRecorderTest, EndingAMeasurementWaitsUntilItsSamplerHasStopped)
{
    // Begin, chunk and finish may sample on the calling thread. Comparing thread ids keeps those
    // reads out of the flag and the counter.
    const std::thread::id testThread = std::this_thread::get_id();
    const auto inside = std::make_shared<std::atomic<bool>>(false);
    const auto samples = std::make_shared<std::atomic<int>>(0);
    ImportMetricsEnvironment env{
        [] { return 1.0; },
        [=]() -> std::optional<double> {
            if (std::this_thread::get_id() != testThread) { // a slow sample on the sampler's thread
                *inside = true;
                ++*samples;
                // The long sample makes it likely that finish or abort is called in the middle of
                // one, which is when waiting matters.
                std::this_thread::sleep_for(20ms);
                *inside = false;
            }
            return 10.0;
        },
        [] { return QStringLiteral("Test,1"); },
        [] { return QStringLiteral("Linux 6"); },
        1ms,
    };
    const auto recorder = ImportMetricsRecorder::create(std::move(env), 90, 730);
    // Both endings run on the same recorder, so the second round also shows that begin starts a
    // new sampler after a finish.
    for (const bool finishing : {true, false}) {
        recorder->begin();
        recorder->chunk(7, 1);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!inside->load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(inside->load());
        if (finishing)
            EXPECT_TRUE(recorder->finish());
        else
            recorder->abort();
        EXPECT_FALSE(inside->load()) << (finishing ? "finish" : "abort") << " left the sampler running";
        const int after = samples->load();
        // 30 ms is longer than the 1 ms interval plus a 20 ms sample, so a sampler still alive
        // would raise the counter in this time.
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(samples->load(), after);
    }
}
