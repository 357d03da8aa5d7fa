/*
 * Drives BackupController against a fake core and checks the password rules, the result texts and
 * how creating and restoring turn success and thrown errors into BackupResult values. The
 * password, availability, file name and message checks are static calls that need no fixture. The
 * operation tests share a fixture whose controller fetches its core through a callback, so a test
 * can make the core absent, failing or slow. They run the returned coroutine to its end with
 * runTask, then compare the result with the calls the core recorded and with the running flag.
 */
#include "DodiZavudiKit/App/UserData/BackupController.h"
#include "DodiZavudiKit/Backends/RPCError.h"

#include "TestSupport/RunTask.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using BackupKind = BackupResult::Kind;

namespace {

// Answers each call once the test releases it, or fails with the error it was given.
class FakeBackupCore final : public BackupCore {
public:
    QCoro::Task<void> backupCreate(const QString& path, const QString& password) override
    {
        // Recorded before the wait, so a call that is held or fails still counts in `calls`.
        calls.append({u"create"_qs, path, password});
        co_await waitForRelease();
    }
    QCoro::Task<qint64> backupRestore(const QString& path, const QString& password) override
    {
        calls.append({u"restore"_qs, path, password});
        co_await waitForRelease();
        co_return restoredCount;
    }

    void release() { holds = false; }

    // Has to be set before the operation starts; a call that finds it false skips the polling
    // loop.
    bool holds = false;
    // Looked at once the hold has ended, and before `otherError`: with both set, this one is
    // thrown.
    std::optional<RPCError> error;
    std::exception_ptr otherError;
    qint64 restoredCount = 0;
    QList<QStringList> calls;

private:
    QCoro::Task<void> waitForRelease()
    {
        // Each 5 ms poll hands control back to the event loop, so the test body can go on while
        // the call stays open. The flag is read again after each tick, which is how release()
        // takes effect without a signal.
        while (holds) {
            QTimer poll;
            poll.start(5);
            co_await poll;
        }
        if (error)
            throw *error;
        if (otherError)
            std::rethrow_exception(otherError);
    }
};

class BackupControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeBackupCore> core = std::make_shared<FakeBackupCore>();
    bool coreRunning = true;
    // The callback reads `coreRunning` each time it is called, so a test can take the core away
    // between two operations. `core` and `coreRunning` are declared above the controller, so they
    // exist before it and outlive it. The throw happens inside a coroutine and reaches the
    // controller when it awaits the task.
    BackupController controller{[this]() -> QCoro::Task<std::shared_ptr<BackupCore>> {
        if (!coreRunning)
            throw std::runtime_error("core not running");
        co_return std::shared_ptr<BackupCore>(core); // QCoro moves from a returned lvalue
    }};
};

TEST(BackupPasswordTest, LengthCountsComposedCharacters)
{
    const QString decomposed = u"a\u0301e\u0301i\u0301o\u0301"_qs; // four letters, each with a combining accent
    ASSERT_EQ(decomposed.size(), 8);
    // The limit is eight UTF-16 units after composition. The decomposed string has 8 units as
    // typed but composes to 4, so it is too short; with "abcd" added it composes to 8 and passes.
    const std::pair<QString, bool> cases[] = {
        {u"abcdefg"_qs, false}, {u"abcdefgh"_qs, true}, {decomposed, false}, {decomposed + u"abcd"_qs, true},
        {u"äöüäöüäö"_qs, true}, {QString(), false},     {u"😀😀😀😀"_qs, true}, // UTF-16 units: two per emoji
    };
    for (const auto& [password, longEnough] : cases)
        EXPECT_EQ(BackupController::isLongEnough(password), longEnough) << password.toStdString();
}

TEST(BackupPasswordTest, Check)
{
    struct Case {
        QString password;
        QString repeat;
        std::optional<BackupResult> expected;
    };
    // No value means the pair is accepted. "short" and "other" are both too short and different,
    // and the length is what gets reported, so it is checked first. A precomposed ä equals a plain
    // a with a combining diaeresis, while a difference in case is a mismatch.
    const Case cases[] = {
        {u"correct horse"_qs, u"correct horse"_qs, std::nullopt},
        {u"correct horse"_qs, u"correct horsf"_qs, BackupResult::of(BackupKind::mismatch)},
        {u"short"_qs, u"other"_qs, BackupResult::of(BackupKind::passwordTooShort)},
        {u"Passwort-\u00e4\u00e4"_qs, u"Passwort-a\u0308a\u0308"_qs, std::nullopt},
        {u"correct horse"_qs, u"Correct horse"_qs, BackupResult::of(BackupKind::mismatch)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupController::check(c.password, c.repeat), c.expected) << c.password.toStdString();
}

TEST(BackupPasswordTest, AvailabilityFileNameAndMessages)
{
    // Each refusal flips one argument of the accepted combination, so every one of the three can
    // block the backup by itself.
    EXPECT_TRUE(BackupController::isAvailable(true, false, false));
    EXPECT_FALSE(BackupController::isAvailable(false, false, false));
    EXPECT_FALSE(BackupController::isAvailable(true, true, false));
    EXPECT_FALSE(BackupController::isAvailable(true, false, true));

    // Month and day are padded to two digits: 3 and 5 become 03 and 05.
    EXPECT_EQ(BackupController::suggestedFileName(QDate(2026, 3, 5)),
              u"Lumo-Health-Sicherung-2026-03-05.lumohealthbackup"_qs);

    // Joins key and count into one string, so a single comparison covers both. Results without a
    // count leave nothing after the bar, and 1234 arrives without digit grouping.
    const auto lookup = [](const QString& key, const QHash<QString, QString>& values) -> QString {
        return key + u'|' + values.value(u"count"_qs);
    };
    const std::pair<BackupResult, QString> cases[] = {
        {BackupResult::restored(1234), u"macos.backup.restored|1234"_qs},
        {BackupResult::of(BackupKind::created), u"macos.backup.created|"_qs},
        {BackupResult::of(BackupKind::wrongPassword), u"macos.backup.wrongPassword|"_qs},
        {BackupResult::of(BackupKind::passwordTooShort), u"macos.backup.password|"_qs},
        {BackupResult::of(BackupKind::mismatch), u"macos.backup.passwordMismatch|"_qs},
        {BackupResult::of(BackupKind::failed), u"macos.backup.failed|"_qs},
    };
    for (const auto& [result, text] : cases)
        EXPECT_EQ(BackupController::message(result, lookup), text);
}

TEST_F(BackupControllerTest, CreateAndRestoreHandThePathAndOneFormOfThePassword)
{
    // The two spellings look the same but differ in code units. Creating with one and restoring
    // with the other must give the core identical text, or a backup could not be opened with the
    // password typed on another keyboard.
    const QString decomposed = u"Passwort-a\u0308a\u0308"_qs;
    const QString composed = u"Passwort-\u00e4\u00e4"_qs;
    EXPECT_EQ(TestSupport::runTask(controller.create(u"/tmp/a b/x.lumohealthbackup"_qs, decomposed)),
              BackupResult::of(BackupKind::created));
    core->restoredCount = 812;
    EXPECT_EQ(TestSupport::runTask(controller.restore(u"/tmp/x.lumohealthbackup"_qs, composed)),
              BackupResult::restored(812));
    EXPECT_EQ(core->calls, (QList<QStringList>{{u"create"_qs, u"/tmp/a b/x.lumohealthbackup"_qs, composed},
                                               {u"restore"_qs, u"/tmp/x.lumohealthbackup"_qs, composed}}))
        << "canonically equal passwords reach the core in the same form";
    EXPECT_FALSE(controller.running());
}

TEST_F(BackupControllerTest, FailuresBecomeResults)
{
    struct Case {
        std::optional<RPCError> error;
        bool coreRunning;
        BackupResult expected;
    };
    // The first two rows and the fourth share the code -32000, so the message decides:
    // wrong_password and bad_file both become wrongPassword, a lock timeout only failed. In the
    // last row the callback throws before any core call is made.
    const Case cases[] = {
        {RPCError(-32000, u"wrong_password"_qs), true, BackupResult::of(BackupKind::wrongPassword)},
        {RPCError(-32000, u"bad_file"_qs), true, BackupResult::of(BackupKind::wrongPassword)},
        {RPCError::timeout(), true, BackupResult::of(BackupKind::failed)},
        {RPCError(-32000, u"FileLockTimeoutError"_qs), true, BackupResult::of(BackupKind::failed)},
        {std::nullopt, false, BackupResult::of(BackupKind::failed)},
    };
    for (const Case& c : cases) {
        core->error = c.error;
        coreRunning = c.coreRunning;
        // One controller serves all rows. If a failure left it running, the next restore would be
        // refused as busy and return failed whatever its error.
        EXPECT_EQ(TestSupport::runTask(controller.restore(u"/tmp/x"_qs, u"long enough"_qs)), c.expected);
        EXPECT_FALSE(controller.running());
    }
    // Must be cleared first, because the fake throws `error` ahead of `otherError`.
    core->error.reset();
    core->otherError = std::make_exception_ptr(std::runtime_error("disk full"));
    EXPECT_EQ(TestSupport::runTask(controller.create(u"/tmp/x"_qs, u"long enough"_qs)),
              BackupResult::of(BackupKind::failed));
}

TEST_F(BackupControllerTest, OneOperationAtATime)
{
    QSignalSpy running(&controller, &BackupController::runningChanged);
    core->holds = true;
    // The coroutine starts at once and runs until its first wait, so the controller is already
    // running before anyone awaits the task.
    auto first = controller.create(u"/tmp/x"_qs, u"long enough"_qs);
    EXPECT_TRUE(controller.running());
    EXPECT_EQ(TestSupport::runTask(controller.restore(u"/tmp/y"_qs, u"long enough"_qs)),
              BackupResult::of(BackupKind::failed));
    // The password length is checked before the busy state, so a short password gets its own
    // answer even during another operation.
    EXPECT_EQ(TestSupport::runTask(controller.restore(u"/tmp/y"_qs, u"short"_qs)),
              BackupResult::of(BackupKind::passwordTooShort));
    EXPECT_TRUE(controller.running()) << "the running operation is not disturbed";
    core->release();
    EXPECT_EQ(TestSupport::runTask(std::move(first)), BackupResult::of(BackupKind::created));
    EXPECT_FALSE(controller.running());
    // One change to running and one back; the two refused restores emit nothing.
    EXPECT_EQ(running.size(), 2);
    EXPECT_EQ(core->calls.size(), 1);
}

TEST_F(BackupControllerTest, TooShortNeverReachesTheCore)
{
    QSignalSpy running(&controller, &BackupController::runningChanged);
    // Seven characters, one below the limit.
    EXPECT_EQ(TestSupport::runTask(controller.create(u"/tmp/x"_qs, u"1234567"_qs)),
              BackupResult::of(BackupKind::passwordTooShort));
    EXPECT_TRUE(core->calls.isEmpty());
    EXPECT_EQ(running.size(), 0);
}

} // namespace
