#pragma once

#include "DodiZavudiApp/AppSettingsHost.h"
#include "DodiZavudiApp/AutoSyncController.h"
#include "DodiZavudiApp/Incoming/IncomingFileQueue.h"
#include "DodiZavudiApp/OpeningDashboardBackend.h"
#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "DodiZavudiKit/App/Lifecycle/LaunchCache.h"
#include "DodiZavudiKit/App/Lifecycle/LaunchMode.h"
#include "DodiZavudiKit/App/Lifecycle/TimeZoneWatch.h"
#include "DodiZavudiKit/App/Updates/WhatsNew.h"
#include "DodiZavudiKit/App/UserData/BackupController.h"
#include "DodiZavudiKit/Core/Client/CoreDashboardBackend.h"
#include "DodiZavudiKit/Core/Client/CoreSettingsBackend.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "DodiZavudiKit/Core/CoreReadyTracker.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Link/LinkDaysInbox.h"
#include "DodiZavudiKit/Models/Settings/SurfaceChoice.h"
#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"
#include "DodiZavudiUI/Dashboard/Brand/SettingsSection.h"

#include "Platform/Appearance.h"
#include "Platform/Defaults.h"
#include "Platform/KeyToolRunner.h"
#include "Platform/Pasteboard.h"
#include "Platform/TimeZoneSource.h"
#include "Platform/Workspace.h"

#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace DodiZavudiKit {
class FeedbackController;
}

namespace DodiZavudiApp {

class CoreModel;
class EarlyCore;
class LinkHost;

// The application's root object: starts and watches the core, routes its events, loads its texts and
// makes the stores once. Lives on the GUI thread for the whole run; it does not stop the core itself.
class CoreModel : public QObject {
    Q_OBJECT

public:
    using KeyPlan = std::function<DodiZavudiKit::KeyLaunchPlan::Decision()>;

    // What the core's launch is made of; all of it is known before the application object exists.
    struct LaunchSetup {
        DodiZavudiKit::AppIdentity identity = DodiZavudiKit::AppIdentity::current();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList arguments;
        // The first application-support folder of the user.
        QString standardRoot;
        // Holds the folder "core" with the runtime and the core's script.
        QString resourceFolder;
        QStringList preferredLanguages;
        std::optional<QString> appVersion;
        // The key tool the data-key plan asks at every core launch; none: the system's.
        std::shared_ptr<Platform::KeyToolRunner> keyRunner;

        // `arguments` with the program.
        static LaunchSetup forApplication(QStringList arguments);
    };

    // What the model takes from its surroundings; the defaults are the running application's.
    struct Setup : LaunchSetup {
        Platform::Clock* clock = &Platform::Clock::system();
        Platform::Defaults* defaults = &Platform::Defaults::standard();
        Platform::TimeZoneSource* timeZones = &Platform::TimeZoneSource::system();
        // None: the system's.
        Platform::SleepWake* wake = nullptr;
        Platform::DayChange* dayChange = nullptr;
        Platform::Appearance* appearance = nullptr;
        Platform::Workspace* workspace = &Platform::Workspace::system();
        Platform::Pasteboard* pasteboard = &Platform::Pasteboard::general();
        // Tests: another runtime or script.
        std::function<void(DodiZavudiKit::CoreLaunch&)> adjustLaunch;
        int maxRestarts = 3;
        // Where opened zip archives are staged; empty: the private temporary folder.
        QString incomingStaging;
        // The core spawned at the top of main, taken when it was launched as this model launches it.
        EarlyCore* earlyCore = nullptr;

        static Setup forApplication();
    };

    explicit CoreModel(Setup setup, QObject* parent = nullptr);
    ~CoreModel() override;

    static DodiZavudiKit::CoreLaunch launchDescription(const LaunchSetup& setup, const QString& dataRoot,
                                                       const QString& dataFolder);
    // The launch in the setup's own data folder, which is made when missing.
    static DodiZavudiKit::CoreLaunch applicationLaunch(const LaunchSetup& setup);
    // The data-key plan over the keychain: a key only made while the shared folder holds no encrypted data.
    static KeyPlan sharedKeyPlan(QString dataRoot, QString logSubsystem,
                                 std::shared_ptr<Platform::KeyToolRunner> runner);
    // The https link of a "shell.open" event; none for anything else.
    static std::optional<QUrl> shellOpenLink(const DodiZavudiKit::JSONValue& data);

    const DodiZavudiKit::CoreState& state() const { return m_state; }
    const std::optional<DodiZavudiKit::Messages>& messages() const { return m_messages; }
    const std::optional<QString>& coreVersion() const { return m_coreVersion; }
    bool loadFailed() const { return m_loadFailed; }
    bool preparing() const { return m_preparing; }
    bool coreStopped() const { return m_coreStopped; }
    void setCoreStopped(bool stopped);
    bool startBlocked() const { return m_startBlocked; }
    void setStartBlocked(bool blocked) { m_startBlocked = blocked; }
    int loadFailures() const { return m_loadFailures; }

    DodiZavudiKit::SettingsStore* settings() const { return m_settings.get(); }
    DodiZavudiKit::DashboardStore* dashboard() const { return m_dashboard.get(); }
    DodiZavudiKit::WidgetBoardStore* widgetBoard() const { return m_widgetBoard.get(); }
    DodiZavudiKit::CoreProcess& process() { return *m_process; }
    DodiZavudiKit::BackupController& backup() { return m_backup; }
    DodiZavudiKit::LaunchCache& launchCache() { return m_launchCache; }
    DodiZavudiKit::LinkDaysInbox& linkDays() { return m_linkDays; }
    AutoSyncController& autoSync() { return m_autoSync; }
    DodiZavudiKit::BackgroundLaunchHold& backgroundHold() { return m_backgroundHold; }
    const QString& dataFolder() const { return m_dataFolder; }
    const QString& dataRoot() const { return m_dataRoot; }
    const DodiZavudiKit::CoreLaunch& launch() const { return m_launch; }
    const QString& appName() const { return m_setup.identity.name; }
    const QStringList& preferredLanguages() const { return m_setup.preferredLanguages; }
    Platform::Workspace& workspace() const { return *m_setup.workspace; }
    // The flow of the open onboarding window, held weakly; it hears every core event.
    void setOnboarding(DodiZavudiKit::OnboardingFlow* flow) { m_onboarding = flow; }
    // The link host, owned by the application delegate; the model only tells it what happens.
    void setLink(LinkHost* link);
    std::unique_ptr<DodiZavudiKit::FeedbackController>
    makeFeedbackController(std::function<void(const QString&)> notify = {});

    // What the windows share over the run: whether the onboarding window was opened in this run, and
    // the main window (weak).
    bool onboardingShownThisRun = false;
    QPointer<QWidget> dashboardWindow;

    bool backupAvailable() const;
    DodiZavudiKit::SurfaceChoice surfaceChoice() const;

    // The settings page shown, kept across closing the settings window.
    DodiZavudiUI::SettingsSection settingsSection() const { return m_settingsSection; }
    void setSettingsSection(DodiZavudiUI::SettingsSection section)
    {
        if (section == m_settingsSection)
            return;
        m_settingsSection = section;
        Q_EMIT settingsSectionChanged();
    }
    // The release notes this user has not seen yet; set at launch, cleared when dismissed.
    const std::optional<DodiZavudiKit::WhatsNewEntry>& whatsNew() const { return m_whatsNew; }
    void setWhatsNew(std::optional<DodiZavudiKit::WhatsNewEntry> entry)
    {
        if (entry == m_whatsNew)
            return;
        m_whatsNew = std::move(entry);
        Q_EMIT whatsNewChanged();
    }
    // Installed by the application: open settings (at a page), start customising the dashboard.
    std::function<void(std::optional<DodiZavudiUI::SettingsSection>)> openSettings;
    std::function<void()> customizeDashboard;

    QCoro::Task<> start();
    QCoro::Task<> retryLoad();
    // The return address of the Withings sign-in, from the URL scheme.
    QCoro::Task<> completeWithings(QString url);
    // Files opened with the application, added to the inbox one at a time (see IncomingFileQueue).
    QCoro::Task<> addIncoming(QList<QUrl> files) { return m_incoming.add(std::move(files)); }
    DodiZavudiKit::IncomingFileStatus& incomingStatus() { return m_incoming.status(); }
    bool incomingRunning() const { return m_incoming.running(); }
    void setOnIncomingAbandoned(std::function<void()> callback) { m_incoming.onAbandoned = std::move(callback); }
    // The appearance the application draws with: the settings' choice, or none to follow the system.
    static void applyAppearance(Platform::Appearance& appearance,
                                std::optional<DodiZavudiKit::ResolvedAppearance> value);
    // One tick of the state poll.
    QCoro::Task<> refreshState();

Q_SIGNALS:
    void stateChanged();
    void messagesChanged();
    void coreVersionChanged();
    void loadFailedChanged();
    void preparingChanged();
    void coreStoppedChanged();
    void storesMade();
    void settingsSectionChanged();
    void whatsNewChanged();

private:
    void setState(DodiZavudiKit::CoreState state);
    void setMessages(DodiZavudiKit::Messages messages);
    void setLoadFailed(bool failed);
    void setPreparing(bool preparing);
    QCoro::Task<> listenForEvents();
    QCoro::Task<> pollState();
    QCoro::Task<> route(DodiZavudiKit::CoreEvent event);
    void shellOpen(const DodiZavudiKit::JSONValue& data);
    QCoro::Task<> loadMessages(std::shared_ptr<DodiZavudiKit::RPCConnection> connection);
    void countLoadFailure(const std::exception_ptr& failure,
                          const std::shared_ptr<DodiZavudiKit::RPCConnection>& connection);
    void makeStores(const DodiZavudiKit::Messages& messages, bool builtinWithings, bool builtinStrava);
    void rememberLaunchValues();
    void onTimeZoneChanged();
    QCoro::Task<> loadDashboardThenSync();
    // Once per run, after the first dashboard load: offers to trash what the old data folder still holds.
    QCoro::Task<> offerLegacyCleanup();
    bool offersLegacyCleanup() const;
    void followAppearance();

    Setup m_setup;
    Platform::Logger m_log;
    QString m_dataRoot;
    QString m_dataFolder;
    DodiZavudiKit::CoreLaunch m_launch;
    DodiZavudiKit::LaunchCache m_launchCache;
    DodiZavudiKit::BackgroundLaunchHold m_backgroundHold;
    DodiZavudiKit::LinkDaysInbox m_linkDays;
    AutoSyncController m_autoSync;
    DodiZavudiKit::CoreReadyTracker m_readyTracker;

    DodiZavudiKit::CoreState m_state = DodiZavudiKit::CoreState::starting();
    std::optional<DodiZavudiKit::Messages> m_messages;
    std::optional<QString> m_coreVersion;
    bool m_loadFailed = false;
    bool m_preparing = false;
    bool m_coreStopped = false;
    DodiZavudiUI::SettingsSection m_settingsSection = DodiZavudiUI::SettingsSection::allgemein;
    std::optional<DodiZavudiKit::WhatsNewEntry> m_whatsNew;
    bool m_started = false;
    bool m_startBlocked = false;
    bool m_loadingMessages = false;
    bool m_lumoInstalledReported = false;
    int m_loadFailures = 0;
    std::weak_ptr<DodiZavudiKit::RPCConnection> m_failuresConnection;
    bool m_hasFailuresConnection = false;

    std::unique_ptr<DodiZavudiKit::CoreProcess> m_process;
    QPointer<LinkHost> m_link;
    DodiZavudiKit::BackupController m_backup;
    std::unique_ptr<DodiZavudiKit::TimeZoneWatch> m_timeZoneWatch;

    // Declared before the stores: the dashboard store holds its backend by reference, so the backends
    // go after the stores.
    std::unique_ptr<OpeningDashboardBackend> m_dashboardBackend;
    std::unique_ptr<DodiZavudiKit::CoreDashboardBackend> m_layoutBackend;
    std::shared_ptr<AppSettingsHost> m_settingsHost;
    std::unique_ptr<DodiZavudiKit::DashboardStore> m_dashboard;
    std::unique_ptr<DodiZavudiKit::WidgetBoardStore> m_widgetBoard;
    std::unique_ptr<DodiZavudiKit::SettingsStore> m_settings;
    QPointer<DodiZavudiKit::OnboardingFlow> m_onboarding;
    IncomingFileQueue m_incoming;
};

} // namespace DodiZavudiApp
