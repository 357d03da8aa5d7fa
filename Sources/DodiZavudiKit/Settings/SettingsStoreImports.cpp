/*
 * Answers what the settings page asks about file imports and starts the actions that go with them.
 * The queries derive their answers from m_importProgress, m_snapshot, m_guide and the folder
 * settings, and hold no state of their own. Most actions go through run() with a busy text key.
 * cancelImport() and addToInbox() call the backend directly, and addToInbox() hands its notice to
 * the caller instead of setting it on the store.
 */
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// How often addToInbox() looks again at m_busy while a blocking action holds it back.
constexpr std::chrono::milliseconds storePoll{200};

// Actions that leave the inbox alone while they run, so a file may be added beside them.
bool letsFilesIn(const std::optional<QString>& action)
{
    // An empty optional equals none of these names, so a busy store without a named action keeps
    // files waiting.
    return action == u"inbox-reread"_s || action == u"sync"_s || action == u"source-sync"_s;
}

} // namespace

QString SettingsStore::inboxFolderText() const { return inboxFolder().value_or(text(u"health.settings.noFolder"_s)); }

QString SettingsStore::workoutFolderText() const
{
    return workoutFolder().value_or(text(u"health.settings.noFolder"_s));
}

bool SettingsStore::isImportRunning() const
{
    // A true result proves that m_importProgress is set; importFraction() and showsLargeFileNote()
    // dereference it on that promise.
    return m_importProgress && m_importProgress->phase == ImportPhase::running;
}

std::optional<double> SettingsStore::importFraction() const
{
    // Empty has two meanings: no import is running, or fraction() itself has no value to give.
    return isImportRunning() ? m_importProgress->fraction() : std::nullopt;
}

bool SettingsStore::showsLargeFileNote() const { return isImportRunning() && m_importProgress->largeFile; }

bool SettingsStore::importCancelled() const
{
    return m_importProgress && m_importProgress->phase == ImportPhase::cancelled;
}

bool SettingsStore::showsImportDiagnostic() const
{
    // Must come first: the snapshot's flag may stem from an earlier import and would otherwise
    // show during the current one.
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
    return run(u"icloud-inbox"_s, std::nullopt, std::nullopt, workingBusyKey);
}

QCoro::Task<> SettingsStore::rereadInbox()
{
    // Repeats the gate for callers that did not ask first; with no inbox folder, for example, the
    // call ends without a notice.
    if (!canRereadInbox())
        co_return;
    co_await run(u"inbox-reread"_s, std::nullopt, std::nullopt, u"health.inbox.rereadBusy"_s);
}

QCoro::Task<> SettingsStore::copyImportDiagnostic()
{
    return run(u"import-diagnostic"_s, std::nullopt, std::nullopt, workingBusyKey);
}

QCoro::Task<> SettingsStore::cancelImport()
{
    // The local shared_ptr keeps the backend alive through the wait. Nothing of the store is read
    // afterwards, so no QPointer is needed here.
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    // The end of the import arrives as an "import.progress" event.
    co_await attempt(backend->action(u"import-cancel"_s, std::nullopt, std::nullopt, timeout(u"import-cancel"_s)));
}

void SettingsStore::copyAppleShortcutSample()
{
    if (m_guide)
        copy(m_guide->appleSampleJson, appleSampleCopyKey);
}

// Waits until the inbox is free, sends the path and reports the outcome. With m_busyAction "sync"
// the file goes out at once; with "import-diagnostic" the loop sleeps 200 ms at a time until that
// action ends. `path` is taken by value because a reference could dangle across the waits.
QCoro::Task<ActionNotice> SettingsStore::addToInbox(QString path)
{
    QPointer self(this);
    while (m_busy && !letsFilesIn(m_busyAction)) {
        co_await Platform::sleepFor(m_clock, storePoll);
        // The store can be destroyed during the sleep, and the loop condition reads its members,
        // so this check has to precede the next round.
        if (!self)
            co_return ActionNotice{QString(), true};
    }

    const QString action = u"inbox-add-file"_s;
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const Attempt<ActionResult> answer =
        co_await attempt(backend->action(action, JSONValue(path), std::nullopt, timeout(action)));
    if (!self)
        co_return ActionNotice{QString(), true};
    ActionNotice notice;
    if (answer)
        notice = {answer->message.value_or(text(u"macos.error.generic"_s)), !answer->ok};
    else
        notice = {errorText(answer.error), true};
    // Runs after a failure too. The notice lives in the coroutine's frame, so returning it needs
    // no further check of `self`.
    co_await reloadSnapshot();
    co_return notice;
}

} // namespace DodiZavudiKit
