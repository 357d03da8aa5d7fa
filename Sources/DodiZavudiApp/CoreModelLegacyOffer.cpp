/*
 * Asks the user whether the legacy folder may go to the trash and logs the outcome.
 * offerLegacyCleanup checks the conditions, waits two seconds, then runs a LegacyFolderOffer that
 * is given askToTrash for consent and trashAll for the move. Both callbacks capture the services
 * they need instead of the model, so neither has to touch it after a suspension.
 */
#include "DodiZavudiApp/CoreModel.h"

#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/App/UserData/LegacyFolderOffer.h"

#include <QFileInfo>
#include <QPointer>

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

QString caseName(LegacyFolderOffer::Outcome outcome)
{
    switch (outcome) {
    case LegacyFolderOffer::Outcome::notMigrated:
        return QStringLiteral("notMigrated");
    case LegacyFolderOffer::Outcome::alreadyOffered:
        return QStringLiteral("alreadyOffered");
    case LegacyFolderOffer::Outcome::nothingLeft:
        return QStringLiteral("nothingLeft");
    case LegacyFolderOffer::Outcome::kept:
        return QStringLiteral("kept");
    case LegacyFolderOffer::Outcome::trashed:
        return QStringLiteral("trashed");
    case LegacyFolderOffer::Outcome::trashFailed:
        return QStringLiteral("trashFailed");
    }
    return QString();
}

// The parameters are taken by value because the coroutine frame must own them while the dialog is
// open. A missing store or host counts as a refusal.
QCoro::Task<bool> askToTrash(QPointer<SettingsStore> settings, std::shared_ptr<AppSettingsHost> host,
                             QString legacyPath)
{
    if (!settings || !host)
        co_return false;
    const QString message =
        settings->text(QStringLiteral("macos.legacy.offer"), {{QStringLiteral("path"), legacyPath}});
    const bool confirmed = co_await host->confirm(message, QStringLiteral("macos.legacy.trash"), true);
    co_return confirmed;
}

QCoro::Task<bool> trashAll(Platform::Workspace* workspace, QList<QString> paths)
{
    bool all = true;
    // The move stands left of the && so that it runs for each path even after a failure: if the
    // first fails and the second succeeds, both were tried and the result is false.
    for (const QString& path : paths)
        all = workspace->moveToTrash(path) && all;
    co_return all;
}

} // namespace

bool CoreModel::offersLegacyCleanup() const
{
    return !m_setup.identity.isDev() && TermsAcceptance(*m_setup.defaults).hasAcceptedCurrent() &&
           !m_backgroundHold.active;
}

QCoro::Task<> CoreModel::offerLegacyCleanup()
{
    // Not postponed: skipped now, the next chance is the next launch.
    if (!offersLegacyCleanup())
        co_return;
    QPointer<CoreModel> self(this);
    co_await Platform::sleepFor(*m_setup.clock, 2s);
    // The model may be destroyed during the wait, so no member is read before this test.
    if (!self)
        co_return;
    // The second argument is the parent directory: for a data folder /a/b it is /a.
    LegacyFolderOffer offer(m_dataFolder, QFileInfo(m_dataFolder).path(), *m_setup.defaults);
    QPointer<SettingsStore> settings(m_settings.get());
    std::shared_ptr<AppSettingsHost> host = m_settingsHost;
    Platform::Workspace* workspace = m_setup.workspace;
    LegacyFolderOffer::Confirm confirm = [settings, host](const QString& path) {
        return askToTrash(settings, host, path);
    };
    LegacyFolderOffer::Recycle recycle = [workspace](const QList<QString>& paths) {
        return trashAll(workspace, paths);
    };
    const LegacyFolderOffer::Outcome outcome = co_await offer.run(std::move(confirm), std::move(recycle));
    if (self)
        m_log.notice(u"Alter App-Ordner: %1", {Platform::pub(caseName(outcome))});
}

} // namespace DodiZavudiApp
