/*
 * Exercises the record of who may write, from its file through changes to the listeners and the
 * answer published for the link. The fixture keeps the file in a temporary folder and moves time
 * by hand; a test can save a record first, and started() then brings up a controller on it and
 * collects later changes in heard. Refused changes show as LinkError codes and failed saves as
 * exceptions.
 */
#include "DodiZavudiKit/Link/WriterController.h"

#include "BramwickLink/Server/LinkDispatcher.h"
#include "BramwickLink/Server/LinkIOThread.h"

#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

#include "TestSupport/ManualClock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace DodiZavudiKit;
using BramwickLinkCore::LinkError;
using BramwickLinkCore::LinkErrorCode;
using BramwickLinkCore::WriterMode;
using BramwickLinkCore::WriterRecord;
using BramwickLinkCore::WriterSource;
using BramwickLinkCore::WriterStore;
using namespace std::chrono_literals;

namespace {

// The 400 ms show that stamps are cut to whole seconds.
const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0, 0, 400), Qt::UTC);

class WriterControllerTest : public ::testing::Test {
protected:
    WriterControllerTest() : clock(noon) {}

    // Each call makes a fresh store on the same path, so loading through it shows what is in the
    // file and not what the controller holds in memory.
    WriterStore store() const { return WriterStore(dir.filePath(QStringLiteral("link/health.writer.json"))); }
    std::unique_ptr<WriterController> started(std::optional<WriterRecord> stored = std::nullopt)
    {
        // Has to be on disk before the controller starts, or it would begin with the default
        // record.
        if (stored)
            store().save(*stored);
        auto controller = std::make_unique<WriterController>(store(), clock);
        controller->start();
        controller->onChange([this](const WriterRecord& record) { heard.append(record); });
        return controller;
    }

    QTemporaryDir dir;
    Platform::ManualClock clock;
    QList<WriterRecord> heard;
};

// Gives the code of the LinkError that the action threw. If nothing was thrown the result is
// internalError, so a comparison with busy or notWriter fails then too; other exception types pass
// through.
LinkErrorCode codeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LinkError& error) {
        return error.code();
    }
    return LinkErrorCode::internalError;
}

const WriterRecord lumo{WriterMode::lumo, QDateTime(QDate(2026, 2, 1), QTime(8, 0), Qt::UTC), WriterSource::link};

} // namespace

TEST_F(WriterControllerTest, ChangesAreStampedAtLeastOneSecondApart)
{
    auto writer = started();
    const WriterRecord first = writer->set(WriterMode::lumo, false);
    EXPECT_EQ(first.changedAt, QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)); // whole seconds
    EXPECT_EQ(first.changedBy, WriterSource::link);
    // The clock has not moved, so the plain time would repeat 12:00:00; the stamp becomes 12:00:01
    // instead.
    const WriterRecord second = writer->takeOver();
    EXPECT_EQ(second.changedAt, first.changedAt->addSecs(1));
    // Even with the clock an hour back the next stamp is 12:00:02, so a later record never carries
    // an earlier time.
    clock.setCurrentDateTime(noon.addSecs(-3600));
    EXPECT_EQ(writer->set(WriterMode::lumo, false).changedAt, second.changedAt->addSecs(1));
    EXPECT_EQ(heard.size(), 3);
    EXPECT_EQ(store().load().record, writer->current());
}

TEST_F(WriterControllerTest, SetRules)
{
    auto writer = started(WriterRecord{WriterMode::app, noon.addDays(-1), WriterSource::app});
    // Setting the role that is already held returns the stored record unchanged, even with true as
    // second argument, and tells no listener.
    const WriterRecord same = writer->set(WriterMode::app, true);
    EXPECT_EQ(same, writer->current());
    EXPECT_TRUE(heard.isEmpty());
    // With true as second argument a change of role is refused at once; with false it is still
    // refused between beginSync() and endSync(). Syncs do not nest either.
    EXPECT_EQ(codeOf([&] { writer->set(WriterMode::lumo, true); }), LinkErrorCode::busy);
    writer->beginSync();
    EXPECT_EQ(codeOf([&] { writer->set(WriterMode::lumo, false); }), LinkErrorCode::busy);
    EXPECT_EQ(codeOf([&] { writer->beginSync(); }), LinkErrorCode::busy);
    writer->endSync();
    writer->set(WriterMode::lumo, false);
    // The role now lies with lumo, so the refusal is notWriter and no longer busy.
    EXPECT_EQ(codeOf([&] { writer->beginSync(); }), LinkErrorCode::notWriter);
}

TEST_F(WriterControllerTest, DefaultRecordGainsATimeOnItsFirstSet)
{
    auto writer = started();
    // Without a file the record has no time yet. The first set() gives it one and writes the file.
    EXPECT_FALSE(writer->current().changedAt);
    const WriterRecord record = writer->set(WriterMode::app, false);
    EXPECT_EQ(record.writer, WriterMode::app);
    EXPECT_EQ(record.changedBy, WriterSource::link);
    EXPECT_TRUE(QFile::exists(store().fileURL()));
}

TEST_F(WriterControllerTest, FailedSaveKeepsTheOldRecordAndTellsNobody)
{
    auto writer = started(lumo);
    // A folder in the file's place: the atomic rename cannot replace it.
    QFile::remove(store().fileURL());
    QDir().mkpath(store().fileURL() + QStringLiteral("/blocked"));
    EXPECT_ANY_THROW(writer->takeOver());
    // The record in memory may change only after the save has worked; otherwise memory and file
    // would disagree about who writes.
    EXPECT_EQ(writer->current(), lumo);
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(WriterControllerTest, StartCorrectionWhenTheAssistantIsGone)
{
    auto writer = started(lumo);
    writer->applyLumoInstalled(false);
    EXPECT_EQ(writer->current().writer, WriterMode::app);
    EXPECT_EQ(writer->current().changedBy, WriterSource::app);
    // The role is already app, so the second call tells nobody and heard stays at one.
    writer->applyLumoInstalled(false);
    EXPECT_EQ(heard.size(), 1);

    auto kept = started(lumo);
    kept->applyLumoInstalled(true);
    EXPECT_EQ(kept->current().writer, WriterMode::lumo);
}

TEST_F(WriterControllerTest, NewerFormatFileKeepsTheAssistantAndIsNeverOverwritten)
{
    QDir().mkpath(dir.filePath(QStringLiteral("link")));
    QFile file(store().fileURL());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"v":2,"writer":"app"})");
    file.close();
    auto writer = started();
    // The content of a version 2 file is not taken over: the writer is lumo although the file says
    // app.
    EXPECT_EQ(writer->current().writer, WriterMode::lumo);
    // Must not throw here, whereas the explicit takeOver() reports that it cannot save.
    writer->applyLumoInstalled(false);
    EXPECT_ANY_THROW(writer->takeOver());
    EXPECT_EQ(store().load().state, WriterStore::Loaded::State::newerFormat);
}

TEST_F(WriterControllerTest, AutomaticTakeOverEdges)
{
    auto writer = started(lumo);
    const QDateTime stale = noon.addSecs(-25 * 3600);
    // Each refusal misses one limit by the smallest step: 599 s with a sync 25 hours old, then 600
    // s with a sync exactly 86400 s old. No known sync counts as stale.
    EXPECT_FALSE(writer->takeOverIfLumoStopped(stale, 599s));
    EXPECT_FALSE(writer->takeOverIfLumoStopped(noon.addSecs(-86400), 600s)); // exactly a day is not stale yet
    const std::optional<WriterRecord> taken = writer->takeOverIfLumoStopped(std::nullopt, 600s);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->writer, WriterMode::app);
    EXPECT_EQ(taken->changedBy, WriterSource::app);

    auto greeted = started(lumo);
    // After a hello, even 3600 s without a known sync lead to no takeover.
    greeted->noteLinkHello();
    EXPECT_FALSE(greeted->takeOverIfLumoStopped(std::nullopt, 3600s));
}

// The link's I/O thread answers "health.writer" from the published answer while the GUI thread
// changes the role: it reads only whole answers, each of a record committed, never an older one
// after a newer; and a listener already finds its record's answer published.
TEST_F(WriterControllerTest, TheLinkAnswerIsPublishedBeforeListenersHearAndReadWholeElsewhere)
{
    const auto answerFor = [](const WriterRecord& record) {
        return BramwickLinkCore::JSON::write(BramwickLink::LinkDispatcher::writerAnswer(record)).value();
    };
    const std::unique_ptr<WriterController> controller = started(lumo);
    EXPECT_EQ(*controller->publishedAnswer()->read(), answerFor(lumo));
    QList<QByteArray> committed{answerFor(lumo)};
    int publishedBeforeHeard = 0;
    // Compares inside the callback, so the count reaches 50 only if each answer was published
    // before its listener ran.
    controller->onChange([&](const WriterRecord& record) {
        committed.append(answerFor(record));
        publishedBeforeHeard += *controller->publishedAnswer()->read() == committed.last();
    });

    std::atomic<bool> stop = false;
    std::promise<QList<QByteArray>> seenOnIOThread;
    // The published answer is captured by value, stop and the promise by reference; that holds
    // because the test waits for the future before they go out of scope.
    BramwickLink::LinkIOThread::shared().post([published = controller->publishedAnswer(), &stop, &seenOnIOThread] {
        QList<QByteArray> seen;
        while (!stop) {
            const std::shared_ptr<const QByteArray> answer = published->read();
            // Repeats are dropped, so seen lists the changes this thread happened to catch and may
            // skip some.
            if (seen.isEmpty() || seen.last() != *answer)
                seen.append(*answer);
        }
        seenOnIOThread.set_value(seen);
    });
    constexpr int changes = 50;
    for (int i = 0; i < changes; ++i) {
        // Begins with app because lumo was stored, so each round is a real change of role.
        controller->set(i % 2 == 0 ? WriterMode::app : WriterMode::lumo, false);
        clock.advance(1s);
    }
    // Has to come before get(), or the loop would never end and the test would hang.
    stop = true;
    const QList<QByteArray> seen = seenOnIOThread.get_future().get();

    EXPECT_EQ(publishedBeforeHeard, changes);
    ASSERT_FALSE(seen.isEmpty());
    qsizetype at = 0;
    for (const QByteArray& answer : seen) {
        // The search starts at the previous match. An answer found only before that position, or
        // not at all, gives -1 and fails the assertion.
        const qsizetype found = committed.indexOf(answer, at);
        ASSERT_GE(found, at) << "not committed, or older than one read before: " << answer.toStdString();
        at = found;
    }
}
