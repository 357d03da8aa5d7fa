/*
 * Runs the application from launch to exit and owns its windows and services. willFinishLaunching
 * claims the instance lock and wires the model; didFinishLaunching then starts the link, the
 * updater and, unless the launch is held in the background, the dashboard. Menu commands, link
 * requests and later launches meet in showDashboardFromMenu and showSettings, which release that
 * hold first. terminate leads to finishRun through an ordered stop or, if that takes too long,
 * through a deadline. Deferred callbacks carry a QPointer because they can fire after the delegate
 * is gone.
 */
#include "DodiZavudiApp/Shell/AppDelegate.h"

#include "DodiZavudiApp/AppQuit.h"
#include "DodiZavudiApp/AppRelaunch.h"
#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/EarlyCore.h"
#include "DodiZavudiApp/Family/FocusRing.h"
#include "DodiZavudiApp/Settings/WhatsNewLaunch.h"
#include "DodiZavudiApp/Shell/AboutWindow.h"
#include "DodiZavudiApp/Shell/AppActions.h"
#include "DodiZavudiApp/Shell/AppMenuBar.h"
#include "DodiZavudiApp/Shell/FeedbackHintDialog.h"
#include "DodiZavudiApp/Shell/MainScene.h"
#include "DodiZavudiApp/Window/AboutWindowBinding.h"
#include "DodiZavudiApp/Window/WindowFront.h"

#include "BramwickUI/Family/FamilyWindowFront.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/App/Feedback/FeedbackController.h"
#include "DodiZavudiKit/App/Feedback/FeedbackHints.h"
#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "DodiZavudiKit/App/Incoming/IncomingFiles.h"
#include "DodiZavudiKit/App/Lifecycle/SingleInstancePolicy.h"
#include "DodiZavudiKit/App/Updates/IconRefresh.h"
#include "DodiZavudiKit/App/Windows/WindowMenuSearch.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using BramwickUI::startTask;
namespace FamilyFront = BramwickUI::FamilyWindowFront;

namespace {

// A minimised window counts too, so callers restore it instead of opening another. Null gives
// false, which lets them pass a window that was never made.
bool isShownOrMinimised(const QWidget* window) { return window && (window->isVisible() || window->isMinimized()); }

} // namespace

AppDelegate::AppDelegate(std::unique_ptr<CoreModel> model, Services services, QObject* parent)
    : QObject(parent), m_model(std::move(model)), m_services(std::move(services)),
      m_log(AppIdentity::current().logSubsystem(), QStringLiteral("app"))
{
    // Both services may arrive empty and get a default here, so later calls need no check.
    if (!m_services.endRun)
        m_services.endRun = [] { QCoreApplication::exit(0); };
    if (!m_services.linkSetup)
        m_services.linkSetup = [home = m_services.home] { return LinkHost::Setup::forApplication(home); };
    // Function objects, so they can be replaced. showDashboard turns to the window menu when
    // openDashboard is empty.
    openDashboard = [this] { openMainWindow(); };
    findDashboard = [this] { return visibleDashboard(); };
}

AppDelegate::~AppDelegate()
{
    // Only a delegate that installed the global hooks resets them; a duplicate launch never got
    // that far. Relaunching falls back to a plain quit.
    if (m_installedShutDown) {
        AppQuit::terminate() = nullptr;
        AppRelaunch::terminate() = [] { QCoreApplication::quit(); };
    }
    // The windows read the model; they go first.
    delete m_main;
    delete m_about;
    delete m_onboarding;
}

const QString& AppDelegate::dashboardTitle()
{
    static const QString title = AppIdentity::current().name;
    return title;
}

// Created on first use, so linkSetup runs once at most. Code that must not create the host, such
// as updateBusy, reads m_linkHost directly.
LinkHost& AppDelegate::linkHost()
{
    if (!m_linkHost)
        m_linkHost = std::make_unique<LinkHost>(m_model->process(), m_services.linkSetup());
    return *m_linkHost;
}

// Null without a window factory or when the factory makes nothing, so callers have to check; the
// next call tries again.
SettingsWindows* AppDelegate::settingsWindow()
{
    if (!m_settingsWindow && m_services.windows)
        m_settingsWindow = m_services.windows->makeSettings(*m_model, *this);
    return m_settingsWindow.get();
}

FeedbackController& AppDelegate::feedback()
{
    if (!m_feedback) {
        // The controller may deliver its hint after an awaited step, so it holds the delegate
        // weakly.
        QPointer<AppDelegate> self(this);
        m_feedback = m_model->makeFeedbackController([self](const QString& text) {
            if (self)
                self->showFeedbackHint(text);
        });
    }
    return *m_feedback;
}

AppUpdates& AppDelegate::updates()
{
    if (!m_updates)
        m_updates = m_services.windows->makeUpdates(*m_model);
    return *m_updates;
}

AboutWindowBinding& AppDelegate::aboutBinding()
{
    if (!m_aboutBinding)
        m_aboutBinding = std::make_unique<AboutWindowBinding>(*m_model);
    return *m_aboutBinding;
}

AppActions& AppDelegate::actions()
{
    if (!m_actions)
        m_actions = std::make_unique<AppActions>(*this);
    return *m_actions;
}

bool AppDelegate::willFinishLaunching()
{
    FocusRing::disableEverywhere();
    BramwickUICore::BW::setFamilyAppearance(true);
    // Claimed before the incoming files are discarded and the link host is made, so a duplicate
    // launch returns without touching either.
    if (!checkSingleInstance())
        return false;
    IncomingFiles::discardAll();
    LinkHost& host = linkHost();
    m_model->setLink(&host);
    QPointer<CoreModel> model(m_model.get());
    // Each change of the link's state prompts the automatic sync to check soon. The model is held
    // weakly, since the host keeps this callback.
    host.onStateChange = [model] {
        if (model)
            model->autoSync().checkSoon();
    };
    CoreModel::applyAppearance(Platform::Appearance::shared(), m_model->launchCache().appearance());
    QPointer<AppDelegate> self(this);
    m_model->openSettings = [self](std::optional<DodiZavudiUI::SettingsSection> section) {
        if (self)
            self->showSettings(section);
    };
    m_model->customizeDashboard = [self] {
        if (self)
            self->customizeDashboard();
    };
    // Quitting and relaunching share this hook, so both go through terminate and its ordered stop.
    const auto shutDown = [self] {
        if (self)
            self->terminate();
    };
    AppRelaunch::terminate() = shutDown;
    AppQuit::terminate() = shutDown;
    // Tells the destructor that the hooks above are this delegate's to undo.
    m_installedShutDown = true;
    return true;
}

// Has three outcomes: the lock is claimed and the launch goes on; it is taken but this is a
// relaunch, so the launch goes on and the claim is retried; or it is taken by another instance,
// and this one hands over and ends with false.
bool AppDelegate::checkSingleInstance()
{
    m_instance = std::make_unique<Platform::SingleInstance>(AppIdentity::current().bundleId, m_services.instanceFolder);
    connect(m_instance.get(), &Platform::SingleInstance::handedOver, this, &AppDelegate::handOverArrived);
    // If the early core already holds a claim, that one is taken over instead of claiming a second
    // time.
    std::optional<Platform::SingleInstance::Claim> early =
        m_services.earlyCore ? m_services.earlyCore->takeClaim() : std::nullopt;
    if (early ? m_instance->claim(std::move(*early)) : m_instance->claim())
        return true;
    if (!SingleInstance::shouldCheck(m_services.arguments)) {
        // The old instance holds the lock until it has ended.
        retryLockAfterRelaunch(m_services.clock->now() + m_services.relaunchLockLimit);
        return true;
    }
    m_log.notice(u"Andere Instanz mit gleicher Kennung läuft, beende mich");
    m_isDuplicate = true;
    // Set before the hand-over starts, because the event loop keeps running while it is awaited
    // and the model must not start a core meanwhile.
    m_model->setStartBlocked(true);
    startTask(handOverAndEnd());
    return false;
}

// Tries again every 250 ms until the claim succeeds or the deadline is reached. With a limit of
// one second, tries fall at about 250, 500, 750 and 1000 ms, and the last schedules no other.
void AppDelegate::retryLockAfterRelaunch(Platform::Clock::Duration deadline)
{
    QPointer<AppDelegate> self(this);
    m_services.clock->schedule(std::chrono::milliseconds(250), [self, deadline] {
        if (!self || !self->m_instance || self->m_instance->claim())
            return;
        if (self->m_services.clock->now() < deadline)
            self->retryLockAfterRelaunch(deadline);
    });
}

QCoro::Task<> AppDelegate::handOverAndEnd()
{
    QPointer<AppDelegate> self(this);
    Platform::SingleInstance::HandOver handOver =
        Platform::SingleInstance::HandOver::fromArguments(m_services.arguments, m_services.workingDirectory);
    handOver.activationToken = Platform::SingleInstance::HandOver::activationTokenFromEnvironment();
    // Bounded by handOverLimit. The result is not looked at: this instance ends either way, unless
    // the delegate was destroyed during the wait.
    co_await m_instance->handOver(std::move(handOver), m_services.handOverLimit);
    if (self)
        self->terminate();
}

void AppDelegate::didFinishLaunching()
{
    // A duplicate is only waiting for its hand-over to finish, so it gets no link, updater or
    // window.
    if (m_isDuplicate)
        return;
    DodiZavudiUI::KeyboardInputTracker::start();
    m_model->setWhatsNew(WhatsNewLaunch::unseen(*m_services.defaults));
    refreshIconAfterUpdate();
    startTask(launchLink());
    const TermsAcceptance terms(*m_services.defaults);
    if (m_model->backgroundHold().active) {
        Platform::Defaults* defaults = m_services.defaults;
        // Passes a function instead of a value, because the terms may be accepted between now and
        // the release of the hold. It captures the defaults pointer, not the delegate.
        updates().startAfterBackgroundHold(m_model->dataFolder(),
                                           [defaults] { return TermsAcceptance(*defaults).hasAcceptedCurrent(); });
    } else {
        updates().start(m_model->dataFolder(), terms.hasAcceptedCurrent());
    }
    m_diagnostics.subscribe(DiagnosticsFeed::system());
    if (m_model->backgroundHold().active) {
        m_log.notice(u"Hintergrundstart über den Link: kein Fenster");
    } else {
        QPointer<AppDelegate> self(this);
        // Opens the dashboard on the next turn of the event loop, once the launch steps here,
        // arguments included, are done.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->showDashboard();
        });
    }
    handleLaunchArguments();
}

void AppDelegate::handleLaunchArguments()
{
    // What the desktop hands a first launch: the sign-in return URL and documents, as arguments.
    const auto launch =
        Platform::SingleInstance::HandOver::fromArguments(m_services.arguments, m_services.workingDirectory);
    for (const QString& url : launch.urls)
        handleURL(url);
    QList<QUrl> files;
    for (const QString& file : launch.files)
        files.append(QUrl::fromLocalFile(file));
    if (!files.isEmpty())
        openFiles(files);
    if (launch.arguments.contains(LaunchMode::settingsArgument))
        showSettings(std::nullopt);
}

QCoro::Task<> AppDelegate::launchLink()
{
    QPointer<AppDelegate> self(this);
    LinkHost& host = linkHost();
    // The writer starts before the model, and the server last, after the callbacks it needs have
    // been filled in.
    host.startWriter();
    startTask(m_model->start());
    LinkHost::Delegate link;
    link.openFromLink = [self](const QString& view, std::optional<qint64> days) {
        if (self)
            self->openFromLink(view, days);
    };
    // Without a delegate the answer is false, so nothing is reported as busy.
    link.updateBusy = [self] { return self && self->updateBusy(); };
    link.terminate = [self] {
        if (self)
            self->terminate();
    };
    const bool relaunched = !SingleInstance::shouldCheck(m_services.arguments);
    // A relaunch passes the same limit as the lock retry, a normal launch zero.
    host.startServer(*m_model, std::move(link),
                     relaunched ? m_services.relaunchLockLimit : std::chrono::milliseconds(0));
    co_return;
}

bool AppDelegate::updateBusy() const
{
    // Quitting now would cut work short that must finish in one piece.
    if (m_model->backup().running() || m_model->incomingRunning())
        return true;
    if (const DashboardStore* dashboard = m_model->dashboard();
        dashboard && (dashboard->syncing() || dashboard->dataFixRunning()))
        return true;
    // Goes to the member instead of linkHost(), which would create a host just to answer the
    // question.
    return m_linkHost && m_linkHost->writer().isLinkSyncing();
}

void AppDelegate::releaseBackgroundHold()
{
    BackgroundLaunchHold& hold = m_model->backgroundHold();
    // Does nothing without an active hold, so each way of showing a window can call this first.
    if (!hold.active)
        return;
    hold.release();
    m_dockActivation.activateAfterSwitch(nullptr);
    updates().backgroundHoldReleased();
    Q_EMIT backgroundHoldReleased();
}

void AppDelegate::dashboardAppeared(QWidget* window)
{
    if (!m_model->backgroundHold().active)
        return;
    m_log.notice(u"Hintergrundstart: wiederhergestelltes Dashboard geschlossen");
    window->hide();
    QPointer<AppDelegate> self(this);
    QPointer<QWidget> hidden(window);
    // Hidden at once but closed a turn later, outside the call that reported the window. The hold
    // is checked again because a request in between may have released it, and then the window must
    // not be closed.
    QTimer::singleShot(0, this, [self, hidden] {
        if (self && hidden && self->m_model->backgroundHold().active)
            hidden->close();
    });
}

void AppDelegate::terminate()
{
    // The first call wins; the hooks, the menu and the link can each ask for the end.
    if (std::exchange(m_terminating, true))
        return;
    std::unique_ptr<BramwickLink::LinkServer> server;
    if (!m_isDuplicate && m_linkHost)
        server = m_linkHost->takeServer();
    QPointer<AppDelegate> self(this);
    // Scheduled before the stop begins, because a stop that completes without suspending calls
    // finishRun at once, and that has to find a deadline to cancel.
    m_stopDeadline = m_services.clock->schedule(stopLimit, [self] {
        if (self)
            self->finishRun();
    });
    startTask(stopInOrder(std::move(server)));
}

QCoro::Task<> AppDelegate::stopInOrder(std::unique_ptr<BramwickLink::LinkServer> server)
{
    QPointer<AppDelegate> self(this);
    // The link server is stopped and destroyed before the core, so it no longer serves requests
    // while the core goes down.
    if (server)
        server->stop();
    server.reset();
    co_await m_model->process().stop();
    if (self)
        self->finishRun();
}

void AppDelegate::finishRun()
{
    // Both the ordered stop and the deadline end here; whichever comes second finds the flag set
    // and returns, so endRun is called once.
    if (std::exchange(m_runEnded, true))
        return;
    m_stopDeadline.cancel();
    // The core's own stop may outlast the deadline; no core may outlive the application.
    m_model->process().killNow();
    m_services.endRun();
}

void AppDelegate::openMainWindow()
{
    // The window is made and dressed once; later calls just show it again.
    if (!m_main && m_services.windows) {
        m_main = m_services.windows->makeMainWindow(*m_model, *this);
        MainScene::dress(m_main, *this);
    }
    if (!m_main)
        return;
    m_model->dashboardWindow = m_main.data();
    m_main->show();
}

void AppDelegate::openAboutWindow()
{
    // An About window deletes itself on close, so opening it again builds a new one with its own
    // feedback controller.
    if (!m_about) {
        m_about = new AboutWindow(*m_model, aboutBinding(), m_model->makeFeedbackController());
        actions().attach(m_about);
    }
    m_about->show();
}

void AppDelegate::openOnboardingWindow()
{
    if (!m_onboarding && m_services.windows) {
        m_onboarding = m_services.windows->makeOnboarding(*m_model, *this);
        if (m_onboarding)
            actions().attach(m_onboarding);
    }
    if (!m_onboarding)
        return;
    m_onboarding->setWindowTitle(AppIdentity::current().name);
    // Only a hidden window is centred, so one the user has moved stays in place. Its size must be
    // settled first: on a 1920 × 1040 area at the origin, a 600 × 400 window lands at (959 - 299,
    // 519 - 199), that is (660, 320).
    if (!m_onboarding->isVisible()) {
        m_onboarding->adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_onboarding->move(screen->availableGeometry().center() - m_onboarding->rect().center());
    }
    m_onboarding->show();
    FamilyFront::show(m_onboarding);
}

QWidget* AppDelegate::visibleDashboard() const { return m_main && m_main->isVisible() ? m_main.data() : nullptr; }

void AppDelegate::showDashboard()
{
    // Leaves a minimised window alone; raising it is the task of showDashboardFromMenu.
    if (isShownOrMinimised(m_main))
        return;
    if (openDashboard) {
        openDashboard();
        return;
    }
    if (!openDashboardFromWindowMenu())
        m_log.error(
            u"Dashboard ließ sich nicht öffnen: openWindow nicht erfasst und kein Szenen-Eintrag im Menü „Fenster“");
}

bool AppDelegate::openDashboardFromWindowMenu()
{
    const QList<AppMenu::Menu>& menus = actions().menus();
    // The window menu is recognised by its first entry being the Dashboard item, so that entry
    // must stay first.
    const auto windowMenu = std::find_if(menus.cbegin(), menus.cend(), [](const AppMenu::Menu& menu) {
        return !menu.entries.isEmpty() && menu.entries.first().item == AppMenu::Item::dashboard;
    });
    if (windowMenu == menus.cend())
        return false;
    QStringList titles;
    for (const AppMenu::Entry& entry : windowMenu->entries)
        titles.append(entry.label);
    const std::optional<qsizetype> index = WindowMenuSearch::index(dashboardTitle(), titles);
    // The menu's own Dashboard entry would lead back here, not to the window.
    if (!index || windowMenu->entries[*index].item == AppMenu::Item::dashboard)
        return false;
    actions().action(windowMenu->entries[*index].item)->trigger();
    return true;
}

void AppDelegate::showDashboardFromMenu()
{
    // Comes first because dashboardAppeared hides any dashboard that shows up while the hold is
    // active.
    releaseBackgroundHold();
    if (isShownOrMinimised(m_main)) {
        FamilyFront::show(m_main);
        return;
    }
    showDashboard();
    QPointer<AppDelegate> self(this);
    auto finder = [self]() -> QWidget* { return self ? self->findDashboard() : nullptr; };
    if (QWidget* window = finder()) {
        FamilyFront::show(window);
        return;
    }
    Platform::Clock* clock = m_services.clock;
    // If the window is not visible yet, the search repeats after a pause. The clock is captured by
    // itself, so the callback never reaches through the delegate; once that is gone, the finder
    // returns null.
    clock->schedule(frontPause, [finder, clock] { WindowFront::bringWhenReady(frontTries, finder, *clock); });
}

void AppDelegate::showWelcomeFromMenu()
{
    DashboardStore* store = m_model->dashboard();
    // An existing dashboard is raised and then told to show the welcome. Without one, the request
    // is placed before the window opens. Either way the store may still be null, and then just the
    // dashboard appears.
    if (isShownOrMinimised(m_main)) {
        showDashboardFromMenu();
        if (store)
            store->showWelcome();
        return;
    }
    if (store)
        store->requestWelcome();
    showDashboardFromMenu();
}

void AppDelegate::showSettings(std::optional<DodiZavudiUI::SettingsSection> section)
{
    releaseBackgroundHold();
    SettingsWindows* settings = settingsWindow();
    if (!settings)
        return;
    settings->show(section);
    QWidget* window = settings->window();
    // A menu bar as direct child marks a window that is already equipped, so showing the settings
    // again adds no second bar, while a newly made window gets its own.
    if (!window || window->findChild<AppMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    if (QLayout* layout = window->layout())
        layout->setMenuBar(new AppMenuBar(actions(), window));
    actions().attach(window);
}

void AppDelegate::bringAboutToFront()
{
    QPointer<AppDelegate> self(this);
    auto finder = [self]() -> QWidget* {
        return self && self->m_about && self->m_about->isVisible() ? self->m_about.data() : nullptr;
    };
    // The common case: openAboutWindow has just shown the window, so no waiting is needed.
    if (QWidget* window = finder()) {
        FamilyFront::show(window);
        return;
    }
    Platform::Clock* clock = m_services.clock;
    clock->schedule(frontPause, [finder, clock] { WindowFront::bringWhenReady(frontTries, finder, *clock); });
}

void AppDelegate::customizeDashboard()
{
    // Opens or raises the dashboard before its board switches to editing; without a board only the
    // window comes up.
    showDashboardFromMenu();
    if (WidgetBoardStore* board = m_model->widgetBoard())
        board->setEditing(true);
}

void AppDelegate::openFromLink(const QString& view, std::optional<qint64> days)
{
    QPointer<AppDelegate> self(this);
    // Put off to the next turn, so the link's call returns before any window changes.
    QTimer::singleShot(0, this, [self, view, days] {
        if (!self)
            return;
        self->releaseBackgroundHold();
        // Only "settings" is told apart; any other view opens the dashboard. With days set to 30,
        // for example, the dashboard opens first and the request for 30 follows, while for
        // "settings" the days are ignored.
        if (view == u"settings") {
            self->showSettings(std::nullopt);
            return;
        }
        self->showDashboardFromMenu();
        if (days)
            self->m_model->linkDays().request(*days, self->m_model->dashboard());
    });
}

void AppDelegate::handleURL(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    // Strict parsing rejects malformed text instead of repairing it. What passes is forwarded as
    // the original text, not as the parsed URL.
    if (text.isEmpty() || !url.isValid() || !IncomingURL::isDodiZavudi(url)) {
        m_log.notice(u"Adresse ignoriert: nicht von Lumo Health");
        return;
    }
    startTask(m_model->completeWithings(text));
}

void AppDelegate::openFiles(const QList<QUrl>& files)
{
    if (m_isDuplicate)
        return;
    // Only the files that pass the filter go on, and if none does, no window opens.
    const QList<QUrl> accepted = IncomingFiles::accepted(files);
    if (accepted.isEmpty() || !m_services.windows)
        return;
    if (QWidget* window = m_services.windows->openIncoming(*m_model, accepted))
        actions().attach(window);
}

bool AppDelegate::reopen()
{
    // With a self-open pending the call stops here, so neither the hold is released nor a window
    // opened.
    if (m_dockActivation.takeSelfOpenPending())
        return false;
    releaseBackgroundHold();
    if (!m_main || (!m_main->isMinimized() && !m_main->isVisible()))
        showDashboard();
    return true;
}

void AppDelegate::handOverArrived(const Platform::SingleInstance::HandOver& handOver)
{
    if (m_terminating)
        return;
    // Has to be in the environment before any branch below raises a window.
    if (!handOver.activationToken.isEmpty()) {
        // Lets the compositor accept the raise that follows.
        qputenv(qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? "XDG_ACTIVATION_TOKEN" : "DESKTOP_STARTUP_ID",
                handOver.activationToken.toUtf8());
    }
    for (const QString& url : handOver.urls)
        handleURL(url);
    QList<QUrl> files;
    for (const QString& file : handOver.files)
        files.append(QUrl::fromLocalFile(file));
    if (!files.isEmpty())
        openFiles(files);
    // Addresses and files are the whole request, so the dashboard is not raised as well. With
    // neither, a background launch is ignored, a settings launch opens the settings, and a plain
    // second launch acts like reopen.
    if (!handOver.urls.isEmpty() || !files.isEmpty())
        return;
    // A launch in the background for the link asks nothing of a running instance.
    if (handOver.arguments.contains(LaunchMode::linkBackgroundArgument))
        return;
    if (handOver.arguments.contains(LaunchMode::settingsArgument)) {
        showSettings(std::nullopt);
        return;
    }
    reopen();
}

void AppDelegate::showFeedbackHint(const QString& text)
{
    const QString language = FallbackTexts::language(m_model->launchCache().appLocale(), m_model->preferredLanguages());
    auto* dialog =
        new FeedbackHintDialog(FeedbackHints::text(FallbackKey::menuFeedback, m_model->messages(), language), text);
    // The dialog has no parent, so closing it is what frees it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Modal for the whole app without a nested event loop: the hint comes from inside a coroutine.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    FamilyFront::show(dialog);
}

void AppDelegate::backupDialog(AppWindowFactory::Backup kind)
{
    if (m_services.windows)
        m_services.windows->backupDialog(*m_model, kind);
}

void AppDelegate::refreshIconAfterUpdate()
{
    const std::optional<QString> last = m_services.defaults->string(IconRefresh::defaultsKey);
    // Must return false when the bundle version is absent, because the version is dereferenced
    // right below.
    if (!IconRefresh::needsRefresh(last, m_services.bundleVersion))
        return;
    // The desktop reads the icon from the installed entry; only the build is remembered.
    m_services.defaults->setString(IconRefresh::defaultsKey, *m_services.bundleVersion);
}

} // namespace DodiZavudiApp
