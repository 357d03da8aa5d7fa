/*
 * Drives the queue that hands dropped files to the core, with a fake backend and a manual clock in
 * place of the real ones. A test starts a run with add, looks at the pending "inbox-add-file"
 * call, answers it and lets the coroutines settle, which brings up the next file's call or ends
 * the run. Along the way it compares the status phase, the collected notices, the log and the
 * staging folder. The settings store is reached through a pointer that tests can clear, to play a
 * store that comes late, fails to come or goes away.
 */
#include "../../DodiZavudiKitTests/SettingsStoreTestFixture.h"

#include "DodiZavudiApp/Incoming/IncomingFileQueue.h"

#include "DodiZavudiKit/App/Incoming/IncomingFiles.h"
#include "Platform/SystemLog.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunTask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace DodiZavudiKit;
using DodiZavudiApp::IncomingFileQueue;
using Phase = IncomingFileStatus::Phase;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A queue over a settings store that the test makes appear (or not), on the manual clock, staging
// into a temporary folder of its own.
class IncomingFileQueueTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        // The default is a configured inbox folder, so a finished batch does not ask for one; a
        // test that needs the other case replaces this answer.
        backend->always(u"snapshot"_s, withInbox(true));
        queue.onAbandoned = [this] { ++abandoned; };
    }

    static SettingsSnapshot withInbox(bool inbox)
    {
        SettingsSnapshot loaded = snapshot();
        if (inbox)
            loaded.settings.healthInboxFolder = u"/home/u/Inbox"_s;
        return loaded;
    }

    QUrl file(const QString& name, const QByteArray& content = "<HealthData/>")
    {
        const QString path = downloads.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        // The file is closed, and its content written out, when out leaves the scope, so it is
        // complete before a test uses the URL.
        return QUrl::fromLocalFile(path);
    }

    // The path the newest "inbox-add-file" call hands to the core.
    QString pendingPath()
    {
        const auto call = backend->pending(u"inbox-add-file"_s);
        if (!call)
            return QString();
        const JSONValue payload = call->params.ifObject()->value(u"payload"_s);
        return payload.ifString() ? payload.ifString()->toString() : QString();
    }

    bool answerNext(bool ok, const QString& message)
    {
        const bool answered = backend->answer(u"inbox-add-file"_s, answer(ok, message));
        // Lets the queue take in the answer and go on, so that after this call the status is up to
        // date and the next file's call can be looked at.
        TestSupport::FakeCore::settleAll();
        return answered;
    }

    qsizetype logged(const QString& message) const
    {
        const QList<Platform::LogRecord> records = capture.records();
        return std::count_if(records.begin(), records.end(),
                             [&](const Platform::LogRecord& r) { return r.message == message; });
    }

    QString stagingRoot() const { return staging.path() + u'/' + IncomingFiles::folderName(); }

    QTemporaryDir downloads;
    QTemporaryDir staging;
    // What the queue sees as the store. It is separate from the fixture's store, so a test can
    // hide that store without destroying it.
    SettingsStore* settings = store.get();
    bool willNotCome = false;
    int abandoned = 0;
    Platform::LogCapture capture;
    // The two lambdas read the members anew on each call, so a test can change settings and
    // willNotCome in the middle of a run. The queue is declared last and so is destroyed first,
    // while the members it refers to still exist.
    IncomingFileQueue queue{
        {[this] { return settings; }, [this] { return willNotCome; }, &clock, staging.path(), u"ch.test"_s}};
};

TEST_F(IncomingFileQueueTest, AddsEachFileInTurnWithOneNoticeEachAndGoesOnAfterAnError)
{
    const QList<QUrl> files{file(u"a.xml"_s), file(u"b.xml"_s), file(u"c.xml"_s)};
    const Tracked<bool> run = track(queue.add(files));
    EXPECT_TRUE(queue.running());

    const QList<std::pair<bool, QString>> answers{{true, u"a added"_s}, {false, u"b refused"_s}, {true, u"c added"_s}};
    QList<ActionNotice> expected;
    for (qsizetype n = 0; n < files.size(); ++n) {
        EXPECT_EQ(backend->count(u"inbox-add-file"_s), n + 1) << "one file at a time";
        EXPECT_EQ(pendingPath(), files.at(n).toLocalFile());
        ASSERT_TRUE(answerNext(answers.at(n).first, answers.at(n).second));
        // The second field marks an error, so it is the opposite of the answer's ok: {false, "b
        // refused"} becomes the notice {"b refused", true}.
        expected.append({answers.at(n).second, !answers.at(n).first});
        // With three files the phase is working after the first two answers and finished after the
        // third. The refused second file does not end the run early.
        const Phase::Kind kind = n + 1 < files.size() ? Phase::Kind::working : Phase::Kind::finished;
        EXPECT_EQ(queue.status().phase(), (Phase{kind, expected, false}));
    }
    EXPECT_TRUE(run.done());
    EXPECT_FALSE(queue.running());
    EXPECT_EQ(logged(u"Datei vom Dock angenommen"_s), 3);

    // A later drop is a new batch: the notices of the last one go.
    track(queue.add({file(u"d.xml"_s)}));
    EXPECT_EQ(queue.status().phase(), Phase::working({}));
}

TEST_F(IncomingFileQueueTest, WithoutAnInboxFolderTheBatchEndsAskingForOne)
{
    // Replaces the answer from SetUp, and has to come before the run that depends on it.
    backend->always(u"snapshot"_s, withInbox(false));
    track(queue.add({file(u"a.xml"_s)}));
    ASSERT_TRUE(answerNext(true, u"added"_s));
    // The last value asks for a folder. The file itself was added, so its notice is no error.
    EXPECT_EQ(queue.status().phase(), Phase::finished({{u"added"_s, false}}, true));
}

TEST_F(IncomingFileQueueTest, AFileDroppedDuringARunFollowsTheFirstAndKeepsItsNotices)
{
    const QUrl first = file(u"a.xml"_s);
    const QUrl second = file(u"b.xml"_s);
    const Tracked<bool> runner = track(queue.add({first, file(u"between.xml"_s)}));
    ASSERT_TRUE(answerNext(true, u"a added"_s));

    const Tracked<bool> later = track(queue.add({second}));
    EXPECT_TRUE(later.done()) << "a second call only appends";
    EXPECT_EQ(queue.status().phase(), Phase::working({{u"a added"_s, false}})) << "the running batch keeps its notices";
    // These are a.xml and between.xml; b.xml waits behind them although its add has already
    // returned.
    EXPECT_EQ(backend->count(u"inbox-add-file"_s), 2);

    ASSERT_TRUE(answerNext(true, u"between added"_s));
    EXPECT_EQ(pendingPath(), second.toLocalFile());
    ASSERT_TRUE(answerNext(true, u"b added"_s));
    EXPECT_TRUE(runner.done());
    // All three notices are kept, because the late file joined the running batch instead of
    // starting a new one.
    EXPECT_EQ(queue.status().notices().size(), 3);
}

TEST_F(IncomingFileQueueTest, ZipArchivesAreAddedFromAPrivateCopyThatIsRemovedAfterwards)
{
    struct Case {
        QString name;
        bool exists;
        bool staged;
    };
    const QList<Case> cases{
        {u"Export.ZIP"_s, true, true},
        {u"export.zip"_s, true, true},
        {u"export.xml"_s, true, false},
        {u"gone.zip"_s, false, false}, // staging fails: the file itself goes to the core
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The existing files all get the same content, yet export.xml is not staged: the extension
        // decides, in either case of letters, and not the bytes.
        const QUrl dropped = c.exists ? file(c.name, "PK\x03\x04") : QUrl::fromLocalFile(downloads.filePath(c.name));
        track(queue.add({dropped}));
        // Staging a copy may still be under way when track returns, so the test waits for the call
        // instead of expecting it at once.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !pendingPath().isEmpty(); }, 5s));
        const QString path = pendingPath();
        if (c.staged) {
            EXPECT_TRUE(path.startsWith(stagingRoot() + u'/')) << path.toStdString();
            // The copy keeps the dropped file's name, capitals included; what sets it apart is its
            // folder.
            EXPECT_EQ(QFileInfo(path).fileName(), c.name);
            QFile copy(path);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), "PK\x03\x04");
        } else {
            EXPECT_EQ(path, dropped.toLocalFile());
        }
        ASSERT_TRUE(answerNext(true, u"added"_s));
        if (c.staged) {
            EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path())) << "the copy and its folder are gone";
        }
        // For gone.zip both sides are false: nothing has created the missing file either.
        EXPECT_TRUE(QFileInfo::exists(dropped.toLocalFile()) == c.exists) << "the dropped file is left alone";
    }
    EXPECT_TRUE(QDir(stagingRoot()).isEmpty());
}

TEST_F(IncomingFileQueueTest, WaitsForTheSettingsStoreAndGivesUpWhenItWillNotCome)
{
    enum class End { appears, coreFails, timesOut };
    for (const End end : {End::appears, End::coreFails, End::timesOut}) {
        SCOPED_TRACE(int(end));
        // Hides the store from the queue; the fixture's store lives on and can be put back. The
        // other resets clear what the previous round left.
        settings = nullptr;
        willNotCome = false;
        abandoned = 0;
        capture.clear();
        const Tracked<bool> run = track(queue.add({file(u"a.xml"_s), file(u"b.xml"_s)}));
        // 10 s at one poll every 200 ms makes the 50 polls.
        clock.advance(10s);
        EXPECT_FALSE(run.done()) << "still waiting after 50 polls";
        EXPECT_EQ(backend->count(u"inbox-add-file"_s), 0);

        if (end == End::appears) {
            settings = store.get();
            clock.advance(200ms);
            TestSupport::FakeCore::settleAll();
            EXPECT_EQ(backend->count(u"inbox-add-file"_s), 1);
            ASSERT_TRUE(answerNext(true, u"a"_s));
            ASSERT_TRUE(answerNext(true, u"b"_s));
            EXPECT_TRUE(run.done());
            EXPECT_EQ(queue.status().phase().kind, Phase::Kind::finished);
            EXPECT_EQ(abandoned, 0);
            // The counts of the later rounds are expected to be 0, so the two calls of this round
            // have to be forgotten.
            backend->clearCalls();
            continue;
        }
        if (end == End::coreFails) {
            willNotCome = true;
            clock.advance(200ms);
        } else {
            // 10 s have already passed and 200 ms are held back, so the clock now stands one pause
            // before the limit. The next 200 ms bring the last poll.
            clock.advance(IncomingFileQueue::settingsPolls * IncomingFileQueue::settingsPause - 10s - 200ms);
            TestSupport::FakeCore::settleAll();
            EXPECT_FALSE(run.done()) << "the last poll is still to come";
            clock.advance(200ms);
        }
        TestSupport::FakeCore::settleAll();
        EXPECT_TRUE(run.done());
        // Once for the batch and not once per file, although two files were waiting; the same
        // holds for the log line below.
        EXPECT_EQ(abandoned, 1);
        EXPECT_FALSE(queue.running());
        EXPECT_TRUE(queue.waiting().isEmpty()) << "every waiting file is dropped";
        EXPECT_EQ(queue.status().phase(), Phase::hidden());
        EXPECT_EQ(logged(u"Datei nicht angenommen: Einstellungen nicht bereit"_s), 1);
        EXPECT_EQ(backend->count(u"inbox-add-file"_s), 0);
    }
}

TEST_F(IncomingFileQueueTest, AStoreThatGoesAwayMidRunEndsTheRunAndALaterDropIsTakenAgain)
{
    const Tracked<bool> run = track(queue.add({file(u"a.xml"_s), file(u"b.xml"_s)}));
    ASSERT_EQ(backend->count(u"inbox-add-file"_s), 1);
    // Destroys the store while the call for a.xml is still unanswered. The pointer has to be
    // cleared with it, or the queue would be given a dangling one.
    store.reset();
    settings = nullptr;
    TestSupport::FakeCore::settleAll();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !queue.running(); }, 2s)) << "not left marked as running";
    EXPECT_TRUE(queue.waiting().isEmpty());
    EXPECT_EQ(abandoned, 1) << "the window is closed";
    EXPECT_EQ(queue.status().phase(), Phase::hidden());

    store = std::make_unique<SettingsStore>(setup());
    // The queue sees the new store only through this pointer.
    settings = store.get();
    // Drops the call that the old store left, so that the pending one below belongs to c.xml.
    backend->clearCalls();
    const Tracked<bool> later = track(queue.add({file(u"c.xml"_s)}));
    EXPECT_TRUE(queue.running());
    EXPECT_EQ(pendingPath(), downloads.filePath(u"c.xml"_s));
    ASSERT_TRUE(answerNext(true, u"c added"_s));
    EXPECT_TRUE(later.done());
    EXPECT_EQ(queue.status().phase(), Phase::finished({{u"c added"_s, false}}, false));
}

} // namespace
