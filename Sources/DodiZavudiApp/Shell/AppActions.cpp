/*
 * Keeps one QAction per menu item in step with the application's state. The constructor creates
 * the actions from AppMenu's entries; afterwards each change in the model, the stores, the backup
 * or the updater leads to refresh, which recomputes the menus from state() and copies labels,
 * visibility and enabling onto the existing actions. A triggered action comes back through
 * trigger, which passes the command to the delegate.
 */
#include "DodiZavudiApp/Shell/AppActions.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Shell/AppDelegate.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/App/Feedback/FeedbackController.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include <QAction>
#include <QWidget>

namespace DodiZavudiApp {

// m_delegate has to be initialised before m_menus, because state() already reads it.
AppActions::AppActions(AppDelegate& delegate, QObject* parent)
    : QObject(parent), m_delegate(delegate), m_menus(AppMenu::menus(state()))
{
    for (const AppMenu::Menu& menu : m_menus) {
        for (const AppMenu::Entry& entry : menu.entries) {
            auto* action = new QAction(entry.label, this);
            action->setShortcut(entry.shortcut);
            // Each window that carries the action answers its keys while it is the active one.
            action->setShortcutContext(Qt::WindowShortcut);
            // The item is captured by value, as refresh replaces m_menus and a reference to the
            // entry would dangle.
            connect(action, &QAction::triggered, this, [this, item = entry.item] { trigger(item); });
            m_actions.insert(entry.item, action);
        }
    }
    CoreModel& model = delegate.model();
    connect(&model, &CoreModel::messagesChanged, this, &AppActions::refresh);
    connect(&model, &CoreModel::stateChanged, this, &AppActions::refresh);
    connect(&model, &CoreModel::coreStoppedChanged, this, &AppActions::refresh);
    connect(&model.backup(), &DodiZavudiKit::BackupController::runningChanged, this, &AppActions::refresh);
    connect(&model, &CoreModel::storesMade, this, &AppActions::followStores);
    connect(&delegate.updates(), &AppUpdates::stateChanged, this, &AppActions::refresh);
    // The stores may exist already, in which case storesMade does not have to come again; this
    // call connects them and does the first refresh.
    followStores();
}

void AppActions::attach(QWidget* window)
{
    // as_const keeps the loop from detaching the implicitly shared hash.
    for (QAction* action : std::as_const(m_actions))
        if (!window->actions().contains(action))
            window->addAction(action);
}

void AppActions::followStores()
{
    CoreModel& model = m_delegate.model();
    // Runs again on each storesMade. Qt::UniqueConnection refuses a second identical connection,
    // so a store that stayed the same does not trigger refresh twice per change.
    if (DodiZavudiKit::SettingsStore* settings = model.settings())
        connect(settings, &DodiZavudiKit::SettingsStore::snapshotChanged, this, &AppActions::refresh,
                Qt::UniqueConnection);
    if (DodiZavudiKit::DashboardStore* dashboard = model.dashboard()) {
        connect(dashboard, &DodiZavudiKit::DashboardStore::viewChanged, this, &AppActions::refresh,
                Qt::UniqueConnection);
        connect(dashboard, &DodiZavudiKit::DashboardStore::demoBusyChanged, this, &AppActions::refresh,
                Qt::UniqueConnection);
    }
    refresh();
}

AppMenu::State AppActions::state() const
{
    CoreModel& model = m_delegate.model();
    AppMenu::State state;
    // Labels need a language even before the core's texts are loaded, so it comes from the cached
    // locale and the preferred languages.
    state.language =
        DodiZavudiKit::FallbackTexts::language(model.launchCache().appLocale(), model.preferredLanguages());
    state.appName = model.appName();
    state.labels = DodiZavudiKit::AppMenuLabels::make(model.messages(), state.language, state.appName);
    AppUpdates& updates = m_delegate.updates();
    state.updatesConfigured = updates.isConfigured();
    state.updatesRunning = updates.isRunning();
    state.updatesCanCheck = updates.canCheck();
    state.backupAvailable = model.backupAvailable();
    return state;
}

void AppActions::refresh()
{
    m_menus = AppMenu::menus(state());
    for (const AppMenu::Menu& menu : std::as_const(m_menus)) {
        for (const AppMenu::Entry& entry : menu.entries) {
            // Relies on AppMenu::menus listing the same items in every state: an entry is hidden
            // through its shown flag, not left out or added later, because actions are created
            // only in the constructor.
            QAction* action = m_actions.value(entry.item);
            action->setText(entry.label);
            action->setVisible(entry.shown);
            action->setEnabled(entry.enabled);
        }
    }
    // Sent after the whole loop, so listeners find all actions and m_menus in agreement.
    Q_EMIT refreshed();
}

void AppActions::trigger(AppMenu::Item item)
{
    AppDelegate& delegate = m_delegate;
    switch (item) {
    case AppMenu::Item::about:
        // Opened first, so that the raise that follows can already find a visible window.
        delegate.openAboutWindow();
        delegate.bringAboutToFront();
        break;
    case AppMenu::Item::update:
        delegate.updates().checkForUpdates();
        break;
    case AppMenu::Item::settings:
        delegate.showSettings(std::nullopt);
        break;
    case AppMenu::Item::quit:
        delegate.terminate();
        break;
    case AppMenu::Item::backupCreate:
    case AppMenu::Item::backupRestore:
        delegate.backupDialog(item == AppMenu::Item::backupCreate ? AppWindowFactory::Backup::create
                                                                  : AppWindowFactory::Backup::restore);
        break;
    case AppMenu::Item::dashboard:
        delegate.showDashboardFromMenu();
        break;
    case AppMenu::Item::welcome:
        delegate.showWelcomeFromMenu();
        break;
    case AppMenu::Item::guides:
        delegate.workspace().open(DodiZavudiKit::AppMenuLabels::guidesURL());
        break;
    case AppMenu::Item::feedback:
        // send() is a coroutine and this slot cannot await it, so it is started as a task of its
        // own.
        BramwickUI::startTask(delegate.feedback().send());
        break;
    }
}

} // namespace DodiZavudiApp
