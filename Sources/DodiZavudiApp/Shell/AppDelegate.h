#pragma once

#include "DodiZavudiApp/Link/LinkHost.h"
#include "DodiZavudiApp/Shell/AppWindows.h"
#include "DodiZavudiApp/Shell/DiagnosticsCollector.h"
#include "DodiZavudiApp/Shell/DockActivation.h"

#include "Platform/Clock.h"
#include "Platform/Defaults.h"
#include "Platform/SingleInstance.h"
#include "Platform/SystemLog.h"
#include "Platform/Workspace.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace DodiZavudiKit {
class FeedbackController;
}

namespace DodiZavudiApp {

class AboutWindowBinding;
class AppActions;
class CoreModel;
class EarlyCore;

// The application's delegate: launch and shut-down, the single instance, the background start for the
// link, and everything that opens a window from outside one (menus, links, URLs, files, reopen).
// Lives on the GUI thread for the whole run.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    struct Services {
        AppWindowFactory* windows = nullptr;
        QStringList arguments; // without the program
        QString workingDirectory;
        QString home;
        // Holds the single-instance lock and socket.
        QString instanceFolder = Platform::SingleInstance::defaultFolder();
        // The core spawned at the top of main holds the claim in the default folder; none: not taken yet.
        EarlyCore* earlyCore = nullptr;
        Platform::Workspace* workspace = &Platform::Workspace::system();
        Platform::Defaults* defaults = &Platform::Defaults::standard();
        Platform::Clock* clock = &Platform::Clock::system();
        std::function<LinkHost::Setup()> linkSetup;
        // Ends the event loop once the shut-down is done.
        std::function<void()> endRun;
        std::chrono::milliseconds handOverLimit{1500};
        std::chrono::milliseconds relaunchLockLimit{10000};
        std::optional<QString> bundleVersion;
    };

    static constexpr std::chrono::milliseconds stopLimit{5000};
    static constexpr int frontTries = 30;
    static constexpr std::chrono::milliseconds frontPause{100};

    AppDelegate(std::unique_ptr<CoreModel> model, Services services, QObject* parent = nullptr);
    ~AppDelegate() override;

    static const QString& dashboardTitle();

    CoreModel& model() { return *m_model; }
    LinkHost& linkHost();
    SettingsWindows* settingsWindow();
    DodiZavudiKit::FeedbackController& feedback();
    AppUpdates& updates();
    AboutWindowBinding& aboutBinding();
    // The commands of the menus and their shortcuts, shared by every window of the app.
    AppActions& actions();
    DiagnosticsCollector& diagnostics() { return m_diagnostics; }
    bool isDuplicate() const { return m_isDuplicate; }
    bool holdsInstanceLock() const { return m_instance && m_instance->isPrimary(); }
    Platform::Workspace& workspace() { return *m_services.workspace; }

    // False for a second instance: it has handed its launch to the first and ends.
    bool willFinishLaunching();
    void didFinishLaunching();
    // Every way of quitting ends here: the link server, then the core, are stopped within 5 s.
    void terminate();
    bool terminating() const { return m_terminating; }
    static bool shouldTerminateAfterLastWindowClosed() { return false; }

    void dashboardAppeared(QWidget* window);
    void releaseBackgroundHold();

    // The windows, opened by id: each exists once.
    void openMainWindow();
    void openAboutWindow();
    void openOnboardingWindow();

    void showDashboard();
    // The fallback when no opener is set: the dashboard's entry in the Window menu, found by the
    // dashboard's title; false when there is none to trigger.
    bool openDashboardFromWindowMenu();
    void showDashboardFromMenu();
    void showWelcomeFromMenu();
    // Ends a background start, selects the section when one is given and brings the settings window
    // forward, with the app's menus and shortcuts.
    void showSettings(std::optional<DodiZavudiUI::SettingsSection> section);
    void bringAboutToFront();
    void customizeDashboard();
    void openFromLink(const QString& view, std::optional<qint64> days);
    void backupDialog(AppWindowFactory::Backup kind);
    void handleURL(const QString& text);
    void openFiles(const QList<QUrl>& files);
    bool reopen();
    // Whether the app raised itself a moment ago: a reopen now is not the user's.
    bool selfOpenPending() const { return m_dockActivation.selfOpenPending(); }
    void showFeedbackHint(const QString& text);
    void refreshIconAfterUpdate();
    void handOverArrived(const Platform::SingleInstance::HandOver& handOver);
    // Whether an update asked for over the link must wait: a backup or restore, a data repair, incoming
    // files or a sync run.
    bool updateBusy() const;

    // Opens the "main" window, and finds it when it is on screen; replaced only by tests.
    std::function<void()> openDashboard;
    std::function<QWidget*()> findDashboard;

Q_SIGNALS:
    void backgroundHoldReleased();

private:
    bool checkSingleInstance();
    void retryLockAfterRelaunch(Platform::Clock::Duration deadline);
    QCoro::Task<> handOverAndEnd();
    QCoro::Task<> launchLink();
    QCoro::Task<> stopInOrder(std::unique_ptr<BramwickLink::LinkServer> server);
    void finishRun();
    QWidget* visibleDashboard() const;
    void handleLaunchArguments();

    std::unique_ptr<CoreModel> m_model;
    Services m_services;
    Platform::Logger m_log;
    std::unique_ptr<LinkHost> m_linkHost;
    std::unique_ptr<SettingsWindows> m_settingsWindow;
    bool m_isDuplicate = false;
    std::unique_ptr<DodiZavudiKit::FeedbackController> m_feedback;
    std::unique_ptr<AppUpdates> m_updates;
    std::unique_ptr<AboutWindowBinding> m_aboutBinding;
    std::unique_ptr<AppActions> m_actions;
    DiagnosticsCollector m_diagnostics;
    DockActivation m_dockActivation;
    std::unique_ptr<Platform::SingleInstance> m_instance;
    QPointer<QWidget> m_main;
    QPointer<QWidget> m_about;
    QPointer<QWidget> m_onboarding;
    bool m_terminating = false;
    bool m_runEnded = false;
    bool m_installedShutDown = false;
    Platform::TimerHandle m_stopDeadline;
};

} // namespace DodiZavudiApp
