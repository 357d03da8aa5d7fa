/*
 * Tests the automatic takeover at two levels: the plain decision from role, sync times and uptime,
 * and the checker that asks the core for its state in a coroutine before it changes the role in a
 * WriterController. The fixture saves a lumo record before the controller starts and keeps the
 * core's answer in a field that tests change between calls. Controller and checker share one
 * manual clock, so uptime and schedule move only when a test advances it.
 */
#include "DodiZavudiKit/Link/WriterTakeoverCheck.h"

#include "Platform/Completion.h"
#include "Platform/SystemLog.h"
#include "TestSupport/ManualClock.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/RunTask.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using BramwickLinkCore::WriterMode;
using BramwickLinkCore::WriterRecord;
using BramwickLinkCore::WriterSource;
using BramwickLinkCore::WriterStore;
using namespace std::chrono_literals;

namespace {

const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

QString hoursAgo(int hours) { return now.addSecs(-hours * 3600).toString(Qt::ISODate); }

} // namespace

TEST(WriterTakeoverPlan, TheLaterOfTheTwoSyncTimesCounts)
{
    struct Case {
        std::optional<QString> api;
        std::optional<QString> inbox;
        bool takeOver;
    };
    // With now at 12:00, a sync 25 hours old is stale and one of exactly 24 hours is not. An inbox
    // time 2 hours old outweighs an API time 30 hours old. Unreadable text counts as no sync and
    // so allows a takeover, which is why the form with .250Z must parse.
    for (const Case& c : {Case{hoursAgo(25), std::nullopt, true}, Case{hoursAgo(30), hoursAgo(2), false},
                          Case{std::nullopt, std::nullopt, true}, Case{hoursAgo(24), std::nullopt, false},
                          Case{QStringLiteral("2026-03-01T11:00:00.250Z"), std::nullopt, false},
                               Case{QStringLiteral("gestern"), std::nullopt, true}}) {
        const auto last = WriterTakeoverPlan::lastLumoSyncAt(c.api, c.inbox);
        EXPECT_EQ(WriterTakeoverPlan::shouldTakeOver(WriterMode::lumo, false, last, 600s, now), c.takeOver)
            << c.api.value_or(QStringLiteral("-")).toStdString()
                              << " " << c.inbox.value_or(QStringLiteral("-")).toStdString();
    }
    // Each line breaks one condition: the role is already app, the flag is set, or 599 s fall one
    // second short of 600.
    EXPECT_FALSE(WriterTakeoverPlan::shouldTakeOver(WriterMode::app, false, std::nullopt, 600s, now));
    EXPECT_FALSE(WriterTakeoverPlan::shouldTakeOver(WriterMode::lumo, true, std::nullopt, 600s, now));
    EXPECT_FALSE(WriterTakeoverPlan::shouldTakeOver(WriterMode::lumo, false, std::nullopt, 599s, now));
}

class WriterTakeoverCheckTest : public ::testing::Test {
protected:
    WriterTakeoverCheckTest() : clock(now)
    {
        WriterStore store(dir.filePath(QStringLiteral("health.writer.json")));
        store.save(WriterRecord{WriterMode::lumo, now.addDays(-3), WriterSource::link});
        writer = std::make_shared<WriterController>(store, clock);
        writer->start();
    }

    WriterTakeoverCheck check()
    {
        // Uptime counts from the clock reading taken here, so time advanced before check() does
        // not add to it. The lambda reads core at each call, so later edits to the field reach a
        // checker that already exists.
        return WriterTakeoverCheck(
            writer, clock.now(),
            [this]() -> QCoro::Task<std::optional<WriterTakeoverCheck::CoreState>> { co_return core; }, clock);
    }

    QTemporaryDir dir;
    Platform::ManualClock clock;
    std::shared_ptr<WriterController> writer;
    // Quiet and stale by an hour, so by default nothing but the uptime stands against a takeover.
    std::optional<WriterTakeoverCheck::CoreState> core =
        WriterTakeoverCheck::CoreState{false, hoursAgo(25), std::nullopt};
};

TEST_F(WriterTakeoverCheckTest, TakesOverOnlyWhenTheCoreIsQuietAndTheAppHasRunLongEnough)
{
    WriterTakeoverCheck checker = check();
    EXPECT_FALSE(TestSupport::runTask(checker.checkOnce())); // uptime 0
    clock.advance(600s);
    // Uptime stays at 600 s from here on, so the next refusals come from the core's state alone.
    core->syncing = true;
    EXPECT_FALSE(TestSupport::runTask(checker.checkOnce()));
    core.reset(); // no core, or the shared store is not ok
    EXPECT_FALSE(TestSupport::runTask(checker.checkOnce()));
    core = WriterTakeoverCheck::CoreState{false, hoursAgo(25), std::nullopt};
    const auto taken = TestSupport::runTask(checker.checkOnce());
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->writer, WriterMode::app);
}

TEST_F(WriterTakeoverCheckTest, UptimeIgnoresTheWallClock)
{
    WriterTakeoverCheck checker = check();
    clock.setCurrentDateTime(now.addSecs(3600)); // the wall clock jumps, the app has not run longer
    // The last sync is 26 hours old by this clock, so only the missing uptime can hold the
    // takeover back.
    EXPECT_FALSE(TestSupport::runTask(checker.checkOnce()));
}

TEST_F(WriterTakeoverCheckTest, RunChecksFirstAfterTenMinutesThenHourly)
{
    core = std::nullopt;
    int asked = 0;
    WriterTakeoverCheck checker(
        writer, clock.now(),
        [&asked]() -> QCoro::Task<std::optional<WriterTakeoverCheck::CoreState>> {
            ++asked;
            co_return std::nullopt;
        },
        clock);
    checker.run();
    clock.advance(599s);
    EXPECT_EQ(asked, 0);
    // The first check is due at exactly 600 s, so this single second sets it off.
    clock.advance(1s);
    EXPECT_EQ(asked, 1);
    clock.advance(3600s);
    EXPECT_EQ(asked, 2);
    // Must also cancel the round already waiting, or the next hour would ask a third time.
    checker.stop();
    clock.advance(3600s);
    EXPECT_EQ(asked, 2);
}

// The check ends while the core still answers (the link host goes away): the late answer changes
// nothing.
TEST_F(WriterTakeoverCheckTest, ACheckThatEndsDuringTheCoreCallTakesNothingOver)
{
    clock.advance(600s);
    // Shared between the lambda and the test, because the test completes it after the checker is
    // gone.
    auto answer = std::make_shared<Platform::Completion<std::optional<WriterTakeoverCheck::CoreState>>>();
    auto checker = std::make_unique<WriterTakeoverCheck>(
        writer, Platform::Clock::Duration(0),
        [answer]() -> QCoro::Task<std::optional<WriterTakeoverCheck::CoreState>> { co_return co_await answer->wait(); },
        clock);
    // The task is waiting for the core when the checker is destroyed, so on resuming it must not
    // rely on that object.
    auto pending = checker->checkOnce();
    checker.reset();
    // This state would justify a takeover; the empty result therefore comes from the checker
    // having ended.
    answer->complete(WriterTakeoverCheck::CoreState{false, hoursAgo(25), std::nullopt});
    EXPECT_FALSE(TestSupport::runTask(std::move(pending)));
    EXPECT_EQ(writer->current().writer, WriterMode::lumo);
}

TEST_F(WriterTakeoverCheckTest, AFailedSaveIsLoggedWithTheErrorsReadableTypeName)
{
    Platform::LogCapture logs;
    WriterTakeoverCheck checker = check();
    // Replaced after the controller has read its lumo record, so the newer format is met only when
    // the takeover tries to save.
    QFile file(dir.filePath(QStringLiteral("health.writer.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"v":2,"writer":"lumo"})");
    file.close();
    clock.advance(600s);
    // The save error ends as an empty result and a log line and does not leave the coroutine.
    EXPECT_FALSE(TestSupport::runTask(checker.checkOnce()));
    EXPECT_TRUE(logs.contains(
        QStringLiteral("Schreiber-Übernahme nicht gespeichert: BramwickLinkCore::WriterStore::NewerFormatError "
                                             "writer record of a newer format")));
}
