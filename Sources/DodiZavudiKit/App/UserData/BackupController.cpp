/*
 * Runs backups and restores through the core and reduces each outcome to a result, which message
 * turns into display text. create and restore wrap their core call in an operation and pass it to
 * perform, which checks the password length, refuses a second run and keeps the running flag set
 * until the operation ends. The repeated password is compared only in check, so a caller has to
 * use that first to catch a mismatch.
 */
#include "DodiZavudiKit/App/UserData/BackupController.h"

#include "DodiZavudiKit/Backends/RPCError.h"

#include <QPointer>

namespace DodiZavudiKit {

namespace {

// The dialogs accept a repetition that is only canonically equal, so the core gets one fixed form:
// a password typed with decomposed accents opens a backup made with composed ones.
QString sentForm(const QString& password) { return password.normalized(QString::NormalizationForm_C); }

} // namespace

BackupController::BackupController(CoreProvider core, QObject* parent) : QObject(parent), m_core(std::move(core)) {}

// An accented letter typed as base letter plus combining accent counts once if a composed form
// exists, so both ways of typing give the same length.
bool BackupController::isLongEnough(const QString& password)
{
    return password.normalized(QString::NormalizationForm_C).size() >= minPasswordLength;
}

std::optional<BackupResult> BackupController::check(const QString& password, const QString& repeat)
{
    if (!isLongEnough(password))
        return BackupResult::of(BackupResult::Kind::passwordTooShort);
    // Equal under canonical equivalence: the same text typed with composed or decomposed accents.
    if (password.normalized(QString::NormalizationForm_C) == repeat.normalized(QString::NormalizationForm_C))
        return std::nullopt;
    return BackupResult::of(BackupResult::Kind::mismatch);
}

QString BackupController::suggestedFileName(const QDate& date, const QCalendar& calendar)
{
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(date);
    // Month and day are padded to two digits, so 5 March 2024 ends in "2024-03-05" and the names
    // sort by date.
    return QStringLiteral("Lumo-Health-Sicherung-%1-%2-%3.%4")
                              .arg(parts.year, 4, 10, QLatin1Char('0'))
                              .arg(parts.month, 2, 10, QLatin1Char('0'))
                              .arg(parts.day, 2, 10, QLatin1Char('0'))
                              .arg(fileExtension);
}

QString BackupController::message(const BackupResult& result, const TextLookup& text)
{
    using Kind = BackupResult::Kind;
    switch (result.kind) {
    case Kind::restored:
        return text(QStringLiteral("macos.backup.restored"),
                                   {{QStringLiteral("count"), QString::number(result.count)}});
    case Kind::created:
        return text(QStringLiteral("macos.backup.created"), {});
    case Kind::wrongPassword:
        return text(QStringLiteral("macos.backup.wrongPassword"), {});
    case Kind::passwordTooShort:
        return text(QStringLiteral("macos.backup.password"), {});
    case Kind::mismatch:
        return text(QStringLiteral("macos.backup.passwordMismatch"), {});
    case Kind::failed:
        break;
    }
    return text(QStringLiteral("macos.backup.failed"), {});
}

QCoro::Task<BackupResult> BackupController::create(const QString& path, const QString& password)
{
    // The path and the normalised password are captured by value. They live in the operation that
    // perform keeps in its own frame, so they stay valid while the core call is suspended.
    return perform(password, [path, password = sentForm(password)](BackupCore& core) -> QCoro::Task<BackupResult> {
        co_await core.backupCreate(path, password);
        co_return BackupResult::of(BackupResult::Kind::created);
    });
}

QCoro::Task<BackupResult> BackupController::restore(const QString& path, const QString& password)
{
    return perform(password, [path, password = sentForm(password)](BackupCore& core) -> QCoro::Task<BackupResult> {
        co_return BackupResult::restored(co_await core.backupRestore(path, password));
    });
}

QCoro::Task<BackupResult> BackupController::perform(const QString& password, Operation operation)
{
    if (!isLongEnough(password))
        co_return BackupResult::of(BackupResult::Kind::passwordTooShort);
    // Returns without touching the flag, which belongs to the run still in progress.
    if (m_running)
        co_return BackupResult::of(BackupResult::Kind::failed);
    setRunning(true);
    // The controller may be destroyed during the awaits below. The guard then skips the flag
    // reset, and the caller still receives the result.
    const QPointer<BackupController> self(this);
    BackupResult result = BackupResult::of(BackupResult::Kind::failed);
    try {
        const std::shared_ptr<BackupCore> core = co_await m_core();
        // Without a core the result stays at its initial value, failed.
        if (core)
            result = co_await operation(*core);
    } catch (const RPCError& error) {
        // Both answers give the same result, so a bad file is also reported as a wrong password.
        // Other errors leave the result at failed.
        if (error.message() == u"wrong_password" || error.message() == u"bad_file")
            result = BackupResult::of(BackupResult::Kind::wrongPassword);
    } catch (...) {
    }
    if (self)
        setRunning(false);
    co_return result;
}

void BackupController::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}

} // namespace DodiZavudiKit
