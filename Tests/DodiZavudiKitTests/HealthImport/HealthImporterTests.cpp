/*
 * Drives the health importer from start to finish against a scripted sample source and a fake
 * core, then looks at the calls sent, the saved state and the progress reports. A first import
 * sends its chunks, rereads the latest 30 days and closes with a refresh; a refresh on an
 * unfinished state resumes the first import. Tests either let the core answer each import at once,
 * or hold calls back and answer them by hand to fail, join or cancel a job midway. State and calls
 * are inspected after the job has ended.
 */
#include "DodiZavudiKit/HealthImport/HealthImporter.h"
#include "DodiZavudiKit/HealthImport/HealthReadFailure.h"
#include "TestSupport/DemoHealthSampleSource.h"

#include "FakeHealthSampleSource.h"
#include "HealthTestZones.h"
#include "Platform/SystemLog.h"
#include "TestSupport/FakeCore.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/QtPrinters.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace DodiZavudiKit;
using namespace HealthTestZones;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Phase = HealthImportProgress::Phase;
using TestSupport::FakeCore;
using TestSupport::runTask;

namespace {

const QString importMethod = u"health.importAppleDays"_s;
const QString zoneName = u"Europe/Berlin"_s;
const QString result = uR"({"days":7,"written":1,"removed":0})"_s;

class HealthImporterTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    FakeCore core;
    std::shared_ptr<FakeHealthSampleSource> source = std::make_shared<FakeHealthSampleSource>();
    QString today = u"2025-03-31"_s;
    int anchorsDone = 0;
    int chunksRead = 0;
    int firstImportDone = 0;
    HealthImportStateFile stateFile{folder.filePath(HealthImportStateFile::fileName)};
    // Must stay the last member: its initialiser uses the source and the state file above, and
    // being destroyed first, it is gone before the core and the counters that its operations refer
    // to.
    std::unique_ptr<HealthImporter> importer = make(stateFile.path());

    void SetUp() override
    {
        core.always(u"health.importAppleProfile"_s, JSONValue::parse("{}"));
        // These anchors differ from those in completeState(), so a test can tell from the saved
        // state whether a refresh has stored the new ones.
        source->changesAnswer.anchors = {{u"steps"_s, "s1"}, {HealthImportState::workoutAnchorKey, "w1"}};
    }

    std::unique_ptr<HealthImporter> make(const QString& path)
    {
        HealthImporter::Operations operations{
            [this](QStringList days, QList<AppleRecord> records, bool notify) -> QCoro::Task<void> {
                // The core's counts are awaited but dropped; the importer only learns whether the
                // call succeeded or threw.
                QCoro::Task<AppleImportResult> call =
                    core.caller().call(CoreMethods::importAppleDays, 120s, days, records, zoneName, notify);
                co_await std::move(call);
            },
            [this](HealthProfileSnapshot profile) -> QCoro::Task<void> {
                QCoro::Task<void> call = core.caller().call(CoreMethods::importAppleProfile, 30s, profile);
                co_await std::move(call);
            },
            [this] { return today; },
            [this] { ++anchorsDone; },
            [this] { ++chunksRead; },
            [this] { ++firstImportDone; },
        };
        return std::make_unique<HealthImporter>(source, AppleRecordMapper(berlin()), HealthDayPlan(berlin()), path,
                                                std::move(operations));
    }

    // A chunk's records are mapped on the thread pool before its call goes out.
    FakeCore::CallRef pendingImport()
    {
        FakeCore::CallRef call;
        // The reference stays empty if no call turns up before the wait ends, so callers assert on
        // it.
        TestSupport::waitUntil([&] { return bool(call = core.pending(importMethod)); });
        return call;
    }

    void answerImports(int count)
    {
        // Calls are answered strictly one after another, as the next chunk's call appears only
        // once the previous one is answered. A failed assertion here leaves this helper but not
        // the calling test.
        for (int i = 0; i < count; ++i) {
            const FakeCore::CallRef call = pendingImport();
            ASSERT_TRUE(call) << "import " << i;
            FakeCore::answerJSON(call, result);
        }
    }

    QStringList importedDays(qsizetype n)
    {
        QStringList days;
        for (const JSONValue& day : *core.call(importMethod, n)->params.ifObject()->value(u"days"_s).ifArray())
            days.append(day.ifString()->toString());
        return days;
    }

    QList<bool> notifyFlags()
    {
        // In the order the calls were sent, so position 0 is the first chunk.
        QList<bool> flags;
        for (qsizetype i = 0; i < core.count(importMethod); ++i)
            flags.append(*core.call(importMethod, i)->params.ifObject()->value(u"notify"_s).ifBool());
        return flags;
    }

    HealthImportState completeState(std::optional<qint64> version)
    {
        // A finished first import with old anchors. The workout data version is left to the test
        // because a missing one makes the next refresh read workouts anew.
        HealthImportState state;
        state.anchors = {{u"steps"_s, "s0"}, {HealthImportState::workoutAnchorKey, "w0"}};
        state.firstImportToday = u"2025-01-01"_s;
        state.firstImportComplete = true;
        state.workoutDataVersion = version;
        return state;
    }
};

// The import log's sentences, each cut before its seconds, sorted: the anchors and chunks steps run side by side.
QStringList importSentences(const Platform::LogCapture& logs)
{
    QStringList sentences;
    // Other log categories are skipped, and the durations are cut off because they differ from run
    // to run.
    for (const Platform::LogRecord& record : logs.records())
        if (record.category == u"import"_s && record.subsystem.endsWith(u".ios"_s))
            sentences.append(record.message.section(u" seconds="_s, 0, 0));
    sentences.sort();
    return sentences;
}

} // namespace

TEST_F(HealthImporterTest, FirstImportSendsRecentChunksFirstThenRereadsAndRefreshes)
{
    Platform::LogCapture logs;
    source->storedSamples = {{u"HKQuantityTypeIdentifierStepCount"_s, u"Phone"_s, local(berlin(), 2025, 3, 30, 10),
                              local(berlin(), 2025, 3, 30, 11), 812, u"count"_s, std::nullopt}};
    core.always(importMethod, JSONValue::parse(result.toUtf8()));
    runTask(importer->runFirstImport());

    // 105 chunks, the reread of the 30 days up to today in 5 runs, and a refresh with nothing to send.
    ASSERT_EQ(core.count(importMethod), 110);
    EXPECT_EQ(importedDays(0).first(), u"2025-03-25"_s);
    EXPECT_EQ(importedDays(104), (QStringList{u"2023-04-02"_s, u"2023-04-03"_s, u"2023-04-04"_s}));
    const JSONValue::Object& first = *core.call(importMethod, 0)->params.ifObject();
    EXPECT_EQ(first.value(u"timeZone"_s), JSONValue(u"Europe/Berlin"_s));
    // The only stored sample, on 30 March, lies in the first chunk. The first history chunk has no
    // records but is sent all the same.
    ASSERT_EQ(first.value(u"records"_s).ifArray()->size(), 1);
    EXPECT_TRUE(core.call(importMethod, 13)->params.ifObject()->value(u"records"_s).ifArray()->isEmpty());

    QList<bool> expectedNotify(110, false);
    // Numbers count from 1. Notification comes with the last recent chunk (13), then with every
    // tenth chunk after it, with the last chunk (105) and with the last run of the reread (110).
    for (int chunk : {13, 23, 33, 43, 53, 63, 73, 83, 93, 103, 105, 110})
        expectedNotify[chunk - 1] = true;
    EXPECT_EQ(notifyFlags(), expectedNotify);

    const HealthImportState state = stateFile.load();
    EXPECT_TRUE(state.firstImportComplete);
    // The anchors captured at the start are pending while chunks are sent and become the real ones
    // at completion, so changes made during the import are still found by the closing refresh.
    EXPECT_EQ(state.pendingAnchors, std::nullopt);
    EXPECT_EQ(state.anchors, source->changesAnswer.anchors);
    EXPECT_EQ(state.workoutDataVersion, 2);
    EXPECT_EQ(state.firstImportDoneThrough, u"2023-04-02"_s);
    EXPECT_TRUE(state.lastRefresh);
    // The anchors step reads from nothing; the closing refresh from the captured anchors.
    EXPECT_EQ(source->changesSince, (QList<HealthAnchors>{{}, source->changesAnswer.anchors}));
    EXPECT_EQ(core.count(u"health.importAppleProfile"_s), 1);
    EXPECT_EQ((std::tuple{anchorsDone, chunksRead, firstImportDone}), (std::tuple{1, 1, 1}));

    const QList<HealthImportProgress> reports = importer->progress().takeAll();
    // Report 0 precedes the first chunk and report n follows chunk n. Chunk 13 therefore stands at
    // 12 × 7 + 6 = 90 days and chunk 14, the first of the history, at 97. The final zeros belong
    // to the refresh, which had no days to send.
    EXPECT_EQ(reports.first(), (HealthImportProgress{Phase::recent, 0, 730}));
    EXPECT_EQ(reports.at(13), (HealthImportProgress{Phase::recent, 90, 730}));
    EXPECT_EQ(reports.at(14), (HealthImportProgress{Phase::history, 97, 730}));
    EXPECT_EQ(reports.at(105), (HealthImportProgress{Phase::history, 730, 730}));
    EXPECT_EQ(reports.last(), (HealthImportProgress{Phase::done, 0, 0}));
    EXPECT_EQ(importSentences(logs), (QStringList{u"first import"_s, u"first import anchors"_s,
                                                  u"first import chunks days=730"_s, u"refresh days=0"_s}));
}

TEST_F(HealthImporterTest, ResumesFromTheFailedChunkPlannedFromTheFirstDay)
{
    QCoro::Task<void> run = importer->runFirstImport();
    // Four answered chunks of 7 days reach from 31 March back to 4 March. The fifth fails, so the
    // saved mark stays at the last chunk that succeeded.
    answerImports(4);
    FakeCore::fail(pendingImport(), RPCError(-32000, u"disk full"_s));
    EXPECT_THROW(runTask(std::move(run)), RPCError);
    HealthImportState state = stateFile.load();
    EXPECT_EQ(state.firstImportDoneThrough, u"2025-03-04"_s);
    EXPECT_TRUE(state.pendingAnchors);
    EXPECT_EQ(importer->progress().takeAll().last(), (HealthImportProgress{Phase::failed, 0, 0}));

    // Three days later the plan still ends with the first day.
    today = u"2025-04-03"_s;
    core.clearCalls();
    source->changesSince.clear();
    anchorsDone = 0;
    core.always(importMethod, JSONValue::parse(result.toUtf8()));
    runTask(importer->refresh());
    // The callback runs although the anchors were already held from the first attempt and are not
    // captured again.
    EXPECT_EQ(anchorsDone, 1);
    EXPECT_EQ(importedDays(0).first(), u"2025-02-25"_s);
    EXPECT_EQ(importedDays(0).last(), u"2025-03-03"_s);
    // The resumed job starts its count at the 4 × 7 = 28 days already done, not at zero.
    EXPECT_EQ(importer->progress().takeAll().first(), (HealthImportProgress{Phase::recent, 28, 730}));
    // No second anchors step: only the closing refresh asks for changes.
    EXPECT_EQ(source->changesSince.size(), 1);
    // 101 chunks left; the reread covers the 30 days up to the new today.
    EXPECT_EQ(core.count(importMethod), 101 + 5);
    EXPECT_EQ(importedDays(101).last(), u"2025-04-03"_s);
}

TEST_F(HealthImporterTest, ACallerArrivingMeanwhileGetsTheRunningJobsOutcome)
{
    QCoro::Task<void> first = importer->runFirstImport();
    QCoro::Task<void> joined = importer->refresh();
    answerImports(2);
    FakeCore::fail(pendingImport(), RPCError(-32000, u"busy"_s));
    // The joined refresh rethrows the first import's error. Three calls and one profile read show
    // that it started no work of its own.
    EXPECT_THROW(runTask(std::move(joined)), RPCError);
    EXPECT_THROW(runTask(std::move(first)), RPCError);
    EXPECT_EQ(core.count(importMethod), 3);
    EXPECT_EQ(source->profileReads, 1);

    // Once it has ended, a new call runs a job of its own.
    core.always(importMethod, JSONValue::parse(result.toUtf8()));
    runTask(importer->refresh());
    EXPECT_TRUE(stateFile.load().firstImportComplete);
}

TEST_F(HealthImporterTest, CancelAndWaitStopsAfterTheChunkInFlight)
{
    QCoro::Task<void> run = importer->runFirstImport();
    // Waits until the first chunk's call is out, so that the cancellation meets a call in flight
    // and not an idle importer.
    ASSERT_TRUE(pendingImport());
    QCoro::Task<void> stopping = importer->cancelAndWait();
    answerImports(1);
    runTask(std::move(stopping));
    EXPECT_THROW(runTask(std::move(run)), HealthImportCancelled);
    EXPECT_EQ(core.count(importMethod), 1);
    // The answered chunk, 25 to 31 March, still counts as done, so a later run can go on from
    // there. The waiting caller gets the cancellation as an exception, and progress ends as
    // failed.
    EXPECT_EQ(stateFile.load().firstImportDoneThrough, u"2025-03-25"_s);
    EXPECT_FALSE(stateFile.load().firstImportComplete);
    EXPECT_EQ(importer->progress().takeAll().last(), (HealthImportProgress{Phase::failed, 0, 0}));
}

TEST_F(HealthImporterTest, StaleWorkoutDataIsReadAgainWithinTheLast730Days)
{
    stateFile.save(completeState(std::nullopt));
    // The day in 2021 is older than the 730 days kept and must not be sent.
    source->changesAnswer.days = {u"2025-03-30"_s, u"2021-01-01"_s};
    core.always(importMethod, JSONValue::parse(result.toUtf8()));
    runTask(importer->refresh());
    // The workout anchor is withheld, so workouts are read from the beginning, while steps
    // continue from their old anchor.
    EXPECT_EQ(source->changesSince, (QList<HealthAnchors>{{{u"steps"_s, "s0"}}}));
    ASSERT_EQ(core.count(importMethod), 1);
    EXPECT_EQ(importedDays(0), QStringList{u"2025-03-30"_s});
    const HealthImportState state = stateFile.load();
    EXPECT_EQ(state.workoutDataVersion, 2);
    EXPECT_EQ(state.anchors, source->changesAnswer.anchors);
    EXPECT_EQ(importer->progress().takeAll(),
              (QList<HealthImportProgress>{{Phase::refresh, 1, 1}, {Phase::done, 1, 1}}));
}

TEST_F(HealthImporterTest, DeletionsRereadTheLast30DaysInRunsOfSeven)
{
    stateFile.save(completeState(2));
    // Deletions arrive as a mere count without days, so the importer rereads the 30 days up to
    // today: 4 × 7 + 2.
    source->changesAnswer.deleted = 3;
    core.always(importMethod, JSONValue::parse(result.toUtf8()));
    runTask(importer->refresh());
    ASSERT_EQ(core.count(importMethod), 5);
    QList<qsizetype> sizes;
    for (qsizetype i = 0; i < 5; ++i)
        sizes.append(importedDays(i).size());
    EXPECT_EQ(sizes, (QList<qsizetype>{7, 7, 7, 7, 2}));
    EXPECT_EQ(importedDays(0).last(), u"2025-03-31"_s);
    // In a plain refresh each run notifies, unlike the reread after a first import, where only the
    // last one does.
    EXPECT_EQ(notifyFlags(), QList<bool>(5, true));
    EXPECT_EQ(importer->progress().takeAll().last(), (HealthImportProgress{Phase::done, 30, 30}));
}

TEST_F(HealthImporterTest, RefreshWithoutChangesSendsNothingButKeepsTheAnchors)
{
    stateFile.save(completeState(2));
    Platform::LogCapture logs;
    runTask(importer->refresh());
    EXPECT_EQ(importSentences(logs), QStringList{u"refresh days=0"_s});
    EXPECT_EQ(core.count(importMethod), 0);
    // The new anchors are saved even with no day to send, so the next refresh does not ask for the
    // same span again.
    EXPECT_EQ(stateFile.load().anchors, source->changesAnswer.anchors);
    EXPECT_EQ(importer->progress().takeAll(), (QList<HealthImportProgress>{{Phase::done, 0, 0}}));
}

TEST_F(HealthImporterTest, ProfileFailuresAreIgnoredAndSourceFailuresEndTheJob)
{
    stateFile.save(completeState(2));
    source->failing.insert(u"profile"_s, std::make_exception_ptr(HealthSourceError(u"x"_s, 1)));
    runTask(importer->refresh());
    // The prepared state has no refresh time, so its presence proves that the job ran to its end
    // despite the profile error.
    EXPECT_TRUE(stateFile.load().lastRefresh);

    source->failing.insert(u"changes"_s,
                           std::make_exception_ptr(HealthSourceError(HealthSourceError::healthKitDomain, 6)));
    EXPECT_THROW(runTask(importer->refresh()), HealthSourceError);
    EXPECT_EQ(importer->progress().takeAll().last(), (HealthImportProgress{Phase::failed, 0, 0}));
}

TEST_F(HealthImporterTest, AFailedSaveEndsTheJob)
{
    QFile blocker(folder.filePath(u"blocked"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The state's folder is a plain file, so the first save fails. No chunk has been sent by then,
    // and the sole report is the failure.
    const std::unique_ptr<HealthImporter> blocked = make(blocker.fileName() + u"/healthkit-import.json"_s);
    EXPECT_THROW(runTask(blocked->runFirstImport()), std::runtime_error);
    EXPECT_EQ(core.count(importMethod), 0);
    EXPECT_EQ(blocked->progress().takeAll(), (QList<HealthImportProgress>{{Phase::failed, 0, 0}}));
}

TEST_F(HealthImporterTest, ResetCancelsAndWritesTheFreshState)
{
    QCoro::Task<void> run = importer->runFirstImport();
    ASSERT_TRUE(pendingImport());
    QCoro::Task<void> resetting = importer->reset();
    // The reset waits for the chunk in flight, so it needs this answer to finish. The fresh state
    // found afterwards shows that the cancelled job's own progress does not outlast the reset.
    answerImports(1);
    runTask(std::move(resetting));
    EXPECT_THROW(runTask(std::move(run)), HealthImportCancelled);
    EXPECT_EQ(stateFile.load(), HealthImportState::fresh());
}

TEST(DemoHealthSampleSource, ReportsAddedSamplesOnceWithNewAnchors)
{
    DemoHealthSampleSource demo(berlin());
    const HealthDayPlan plan(berlin());
    auto days = [&](const HealthSampleSnapshot& s) { return plan.days(s); };
    auto none = [](const HealthWorkoutSnapshot&) { return QSet<QString>(); };
    demo.addChange({u"HKQuantityTypeIdentifierStepCount"_s, u"P"_s, local(berlin(), 2025, 3, 30, 10),
                    local(berlin(), 2025, 3, 30, 11), 5, u"count"_s, std::nullopt});
    const HealthChanges first = runTask(demo.changes({}, days, none));
    // Passing the first answer's anchors back marks the added sample as seen. The anchors still
    // move on with a call that finds nothing, and they include one for workouts although none were
    // added.
    const HealthChanges second = runTask(demo.changes(first.anchors, days, none));
    EXPECT_EQ(first.days, QSet<QString>{u"2025-03-30"_s});
    EXPECT_TRUE(second.days.isEmpty());
    EXPECT_NE(first.anchors, second.anchors);
    EXPECT_TRUE(second.anchors.contains(HealthImportState::workoutAnchorKey));
}
