/*
 * Deletes all data after two confirmations, then moves the folder the core names to the trash.
 * deleteAllData() refuses early and asks the questions; runDeleteAllData() calls the core and
 * handles the aftermath, staying busy until the end. A store that was locked at the start ends in
 * a relaunch, any other in a snapshot reload.
 */
#include "DodiZavudiKit/Settings/DeleteAllDataPlan.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

QCoro::Task<> SettingsStore::deleteAllData()
{
    if (m_busy)
        co_return;
    if (keyUnavailable()) {
        setNotice(text(u"health.settings.shared.unavailable"_s), true);
        co_return;
    }
    // Read once, before the questions, so that the wording of the first question and the relaunch
    // after the deletion follow the same state.
    const bool locked = m_snapshot && m_snapshot->sharedStoreState == SharedStoreState::locked;
    QStringList question;
    for (const QString& key :
         DeleteAllDataPlan::firstQuestionKeys(locked, m_snapshot && m_snapshot->lumoAssistantInstalled))
        question.append(text(key));

    QPointer self(this);
    const std::shared_ptr<SettingsHost> host = m_host;
    const QString confirmKey = u"health.settings.deleteAllButton"_s;
    // The wait comes first in the condition, so self is tested after the dialog has closed, when
    // the store may be gone.
    if (!co_await host->confirm(question.join(u' '), confirmKey, true) || !self)
        co_return;
    if (!co_await host->confirm(text(u"health.settings.deleteAllConfirm2"_s), confirmKey, true) || !self)
        co_return;
    co_await runDeleteAllData(locked);
}

QCoro::Task<> SettingsStore::runDeleteAllData(bool locked)
{
    const QString action = u"delete-all-data"_s;
    clearNotice();
    setBusy(text(workingBusyKey), action);

    QPointer self(this);
    const std::shared_ptr<SettingsBackend> backend = m_backend;
    const std::shared_ptr<SettingsHost> host = m_host;
    const Attempt<ActionResult> answer =
        co_await attempt(backend->action(action, std::nullopt, std::nullopt, timeout(action)));
    if (!self)
        co_return;
    if (!answer) {
        setNotice(errorText(answer.error), true);
        co_await reloadSnapshot();
        if (self)
            endBusy();
        co_return;
    }

    bool showMessage = true;
    // A missing or empty folder means there is nothing to trash, and the core's message is shown
    // as it is.
    if (answer->ok && answer->folder && !answer->folder->isEmpty()) {
        const QString& folder = *answer->folder;
        const std::optional<QString> trashable = DeleteAllDataPlan::trashableFolder(folder, m_dataFolders);
        // Without a trashable folder the host is not asked at all, and the case counts as not
        // moved.
        const bool moved = trashable && co_await host->moveToTrash(*trashable);
        if (!self)
            co_return;
        if (!moved) {
            setNotice(text(u"health.settings.deleteAllTrashFailed"_s, {{u"folder"_s, folder}}), true);
            // Keeps the core's message from overwriting the notice that names the folder left
            // behind.
            showMessage = false;
        }
    }
    if (showMessage && answer->message)
        setNotice(*answer->message, !answer->ok);

    if (locked && answer->ok) {
        // Takes the place of the snapshot reload; nothing is awaited from here on, so self needs
        // no further test.
        host->relaunchApp();
        endBusy();
        co_return;
    }
    co_await reloadSnapshot();
    if (self)
        endBusy();
}

} // namespace DodiZavudiKit
