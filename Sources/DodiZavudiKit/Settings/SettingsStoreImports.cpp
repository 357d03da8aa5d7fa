#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include <QPointer>

namespace DodiZavudiKit {

namespace {

constexpr std::chrono::milliseconds storePoll{200};

// Actions that leave the inbox alone while they run, so a file may be added beside them.
bool letsFilesIn(const std::optional<QString>& action)
{
    return action == u"inbox-reread" || action == u"sync" || action == u"source-sync";
}

} // namespace

QString SettingsStore::inboxFolderText() const { return inboxFolder().value_or(text(QStringLiteral("health.settings.noFolder"))); }

QString SettingsStore::workoutFolderText() const
{
    return workoutFolder().value_or(text(QStringLiteral("health.settings.noFolder")));
}

bool SettingsStore::isImportRunning() const { return m_importProgress && m_importProgress->phase == ImportPhase::running; }

std::optional<double> SettingsStore::importFraction() const
{
    return isImportRunning() ? m_importProgress->fraction() : std::nullopt;
}

bool SettingsStore::showsLargeFileNote() const { return isImportRunning() && m_importProgress->largeFile; }

bool SettingsStore::importCancelled() const { return m_importProgress && m_importProgress->phase == ImportPhase::cancelled; }

bool SettingsStore::showsImportDiagnostic() const
{
    if (isImportRunning())
        return false;
    return (m_importProgress && m_importProgress->phase == ImportPhase::failed) ||
           (m_snapshot && m_snapshot->hasImportDiagnostic);
}

bool SettingsStore::canRereadInbox() const { return !m_busy && !isImportRunning() && inboxFolder(); }

std::optional<QString> SettingsStore::appleShortcutSample() const
{
    return m_guide ? std::optional<QString>(m_guide->appleSampleJson) : std::nullopt;
}

QStringList SettingsStore::appleShortcutSteps() const { return m_guide ? m_guide->appleGuideSteps : QStringList(); }

QCoro::Task<> SettingsStore::useICloudInbox()
{
    return run(QStringLiteral("icloud-inbox"), std::nullopt, std::nullopt, workingBusyKey);
}

QCoro::Task<> SettingsStore::rereadInbox()
{
    if (!canRereadInbox())
        co_return;
    co_await run(QStringLiteral("inbox-reread"), std::nullopt, std::nullopt, QStringLiteral("health.inbox.rereadBusy"));
}

QCoro::Task<> SettingsStore::copyImportDiagnostic()
{
    return run(QStringLiteral("import-diagnostic"), std::nullopt, std::nullopt, workingBusyKey);
}

QCoro::Task<> SettingsStore::cancelImport()
{
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    // The end of the import arrives as an "import.progress" event.
    co_await attempt(backend->action(QStringLiteral("import-cancel"), std::nullopt, std::nullopt, timeout(QStringLiteral("import-cancel"))));
}

void SettingsStore::copyAppleShortcutSample()
{
    if (m_guide)
        copy(m_guide->appleSampleJson, appleSampleCopyKey);
}

QCoro::Task<ActionNotice> SettingsStore::addToInbox(QString path)
{
    QPointer self(this);
    while (m_busy && !letsFilesIn(m_busyAction)) {
        co_await Platform::sleepFor(m_clock, storePoll);
        if (!self)
            co_return ActionNotice{QString(), true};
    }

    const QString action = QStringLiteral("inbox-add-file");
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const Attempt<ActionResult> answer = co_await attempt(backend->action(action, JSONValue(path), std::nullopt, timeout(action)));
    if (!self)
        co_return ActionNotice{QString(), true};
    ActionNotice notice;
    if (answer)
        notice = {answer->message.value_or(text(QStringLiteral("macos.error.generic"))), !answer->ok};
    else
        notice = {errorText(answer.error), true};
    co_await reloadSnapshot();
    co_return notice;
}

} // namespace DodiZavudiKit
