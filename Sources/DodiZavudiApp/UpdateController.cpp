/*
 * Holds back the update framework until the build is configured, the terms are accepted and a
 * background start is released, then passes calls between it and the app. start() either creates
 * m_updater, which exists at most once, or remembers why it could not. A held start waits in
 * m_heldStart until backgroundHoldReleased() or a user's check takes it out. The framework calls
 * back through the delegate methods, and changed flags are published as signals only when their
 * value differs.
 */
#include "DodiZavudiApp/UpdateController.h"

#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "DodiZavudiKit/App/Identity/InstallId.h"
#include "DodiZavudiKit/App/Updates/UpdateSupport.h"

#include "BramwickLinkCore/Protocol/FamilyPrefixes.h"
#include "BramwickLinkCore/Protocol/LumoUpdateMarker.h"
#include "BramwickUI/Family/FamilyUpdateFront.h"
#include "Platform/BundleInfo.h"
#include "Platform/WindowFront.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPointer>

namespace DodiZavudiApp {

using DodiZavudiKit::UpdateGate;

UpdateController::Setup
UpdateController::Setup::forApplication(std::function<DodiZavudiKit::UpdateNoticeTexts()> noticeTexts)
{
    // makeUpdater stays empty here, so with this setup start() logs that updates are not
    // configured and checkForUpdates() ends in a notice.
    Setup setup;
    setup.noticeTexts = std::move(noticeTexts);
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    setup.info = bundle.infoDictionary();
    setup.version = bundle.string(QStringLiteral("CFBundleShortVersionString"));
    setup.logSubsystem = DodiZavudiKit::AppIdentity::current().bundleId;
    setup.lumoHandlesUpdates = [] {
        return BramwickLinkCore::LumoUpdateMarker::isActive(BramwickLinkCore::LumoUpdateMarker::realHome(),
                                                            QDateTime::currentDateTimeUtc());
    };
    return setup;
}

QString UpdateController::refusalDomain()
{
    return BramwickLinkCore::FamilyPrefixes::fromBundle().family + QStringLiteral(".lumo-health.updates");
}

UpdateController::UpdateController(Setup setup, QObject* parent)
    : m_setup(std::move(setup)), m_log(m_setup.logSubsystem, QStringLiteral("updates"))
{
    setParent(parent);
    // The menu's update item follows both flags.
    connect(this, &UpdateController::isRunningChanged, this, &AppUpdates::stateChanged);
    connect(this, &UpdateController::canCheckChanged, this, &AppUpdates::stateChanged);
}

bool UpdateController::isConfigured() const { return DodiZavudiKit::UpdateSupport::isConfigured(m_setup.info); }

UpdateController::~UpdateController()
{
    // The updater is destroyed as a member, before the QObject base clears QPointers to this
    // object. The callback's own guard would still pass at that point, so the callback is removed
    // first.
    if (m_updater)
        m_updater->canCheckChanged = nullptr;
}

void UpdateController::start(const QString& dataFolder, bool termsAccepted)
{
    if (m_updater)
        return;
    // This comes before the terms, so a build without updates never reports that it is waiting for
    // them.
    if (!m_setup.makeUpdater || !isConfigured()) {
        m_log.notice(u"Updates aus: nicht eingerichtet");
        return;
    }
    if (!termsAccepted) {
        m_log.notice(u"Updates warten auf die Annahme der Bedingungen");
        // The folder is kept for pendingDataFolder(), so that start() can be called again with it
        // once the terms are accepted.
        m_pendingDataFolder = dataFolder;
        setWaitsForTerms(true);
        return;
    }
    setWaitsForTerms(false);
    m_pendingDataFolder.reset();
    // The controller passes itself as the delegate, so it must outlive the updater; owning it in
    // m_updater ensures that.
    m_updater = m_setup.makeUpdater(*this);
    // The headers are set before startUpdater(), so that requests made on starting already carry
    // the install id and version.
    m_updater->setRequestHeaders(
        DodiZavudiKit::InstallId::headers(DodiZavudiKit::InstallId::readOrCreate(dataFolder), m_setup.version));
    QPointer<UpdateController> self(this);
    m_updater->canCheckChanged = [self] {
        if (self && self->m_updater)
            self->setCanCheck(self->m_updater->canCheckForUpdates());
    };
    // A change before the callback was set would have gone unnoticed, so the flag is read once
    // directly.
    setCanCheck(m_updater->canCheckForUpdates());
    m_updater->startUpdater();
    if (!m_isRunning) {
        m_isRunning = true;
        Q_EMIT isRunningChanged();
    }
    // The setting belongs to the updater; m_automaticallyChecks is only the copy shown outside,
    // taken after the start.
    setAutomaticallyChecksShown(m_updater->automaticallyChecksForUpdates());
}

void UpdateController::startAfterBackgroundHold(const QString& dataFolder, std::function<bool()> termsAccepted)
{
    if (m_updater)
        return;
    m_log.notice(u"Updates warten: Hintergrundstart");
    // A second held start replaces the first, so the latest folder and terms question count.
    m_heldStart.emplace(dataFolder, std::move(termsAccepted));
}

void UpdateController::backgroundHoldReleased()
{
    if (!m_heldStart)
        return;
    // The held start is emptied before start() runs, so a repeated release finds nothing. An empty
    // terms function counts as not accepted.
    const auto [folder, termsAccepted] = *std::exchange(m_heldStart, std::nullopt);
    // The terms as they stand now: an acceptance made while held counts.
    start(folder, termsAccepted && termsAccepted());
}

void UpdateController::checkForUpdates()
{
    // A check asked for by the user ends the hold. If the terms are still missing, start() leaves
    // m_updater empty and sets m_waitsForTerms, so the notice below names the terms.
    backgroundHoldReleased();
    if (m_updater) {
        if (!m_updater->canCheckForUpdates())
            return;
        // The check may run later, after the controller has gone. The raw pointer is therefore
        // only compared until it is known to be the updater still owned.
        Updater* updater = m_updater.get();
        QPointer<UpdateController> self(this);
        BramwickUI::FamilyUpdateFront::check(
            {},
            [self, updater] {
                if (self && self->m_updater.get() == updater)
                    updater->checkForUpdates();
            },
            front());
        return;
    }
    showNotice();
}

void UpdateController::setAutomaticallyChecks(bool on)
{
    // Without an updater nothing could keep the setting, so neither the shown flag nor the log
    // changes.
    if (!m_updater)
        return;
    m_updater->setAutomaticallyChecksForUpdates(on);
    setAutomaticallyChecksShown(on);
    m_log.notice(u"Automatische Update-Suche %1", {Platform::pub(on ? QStringLiteral("an") : QStringLiteral("aus"))});
}

bool UpdateController::mayPerformBackgroundCheck()
{
    // An empty function counts as Lumo not handling updates.
    return UpdateGate::mayCheckInBackground(m_setup.lumoHandlesUpdates && m_setup.lumoHandlesUpdates());
}

void UpdateController::willShowUpdate(bool handledByUserDriver)
{
    // If the user driver does not handle the update, no window is brought forward.
    if (handledByUserDriver)
        BramwickUI::FamilyUpdateFront::bringForward({}, front());
}

void UpdateController::didExtractUpdate() { BramwickUI::FamilyUpdateFront::bringForward({}, front()); }

void UpdateController::willShowModalAlert() { BramwickUI::FamilyUpdateFront::bringModalForward({}, front()); }

void UpdateController::showNotice()
{
    const DodiZavudiKit::UpdateNoticeTexts texts =
        m_setup.noticeTexts ? m_setup.noticeTexts() : DodiZavudiKit::UpdateNoticeTexts{};
    const QString& message = m_waitsForTerms ? texts.termsPending : texts.message;
    // An injected function replaces the message box, and the modal loop is then never entered.
    if (m_setup.showNotice) {
        m_setup.showNotice(message, texts.ok);
        return;
    }
    // A modal loop here answers a plain user action, never inside a coroutine.
    QMessageBox box(QMessageBox::Information, QString(), message);
    box.setTextFormat(Qt::PlainText);
    box.addButton(texts.ok, QMessageBox::AcceptRole);
    box.exec();
}

Platform::WindowFront& UpdateController::front() const
{
    return m_setup.front ? *m_setup.front : Platform::WindowFront::system();
}

void UpdateController::setCanCheck(bool can)
{
    // The early return keeps a repeated report of the same value from sending a signal. The two
    // setters below follow the same rule.
    if (can == m_canCheck)
        return;
    m_canCheck = can;
    Q_EMIT canCheckChanged();
}

void UpdateController::setAutomaticallyChecksShown(bool on)
{
    if (on == m_automaticallyChecks)
        return;
    m_automaticallyChecks = on;
    Q_EMIT automaticallyChecksChanged();
}

void UpdateController::setWaitsForTerms(bool waits)
{
    if (waits == m_waitsForTerms)
        return;
    m_waitsForTerms = waits;
    Q_EMIT waitsForTermsChanged();
}

} // namespace DodiZavudiApp
