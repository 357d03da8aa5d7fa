#include "DodiZavudiApp/Shell/AppMenuBar.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Shell/AppDelegate.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/App/FeedbackController.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

namespace DodiZavudiApp {

AppMenuBar::AppMenuBar(AppDelegate& delegate, QWidget* parent)
    : QMenuBar(parent)
    , m_delegate(delegate)
{
    setNativeMenuBar(false);
    DodiZavudiUI::installDashboardPaletteRoot(this);
    connect(&DodiZavudiUI::Environment::of(this), &DodiZavudiUI::Environment::valueChanged, this, [this](const QByteArray& name) {
        if (name == DodiZavudiUI::DashboardKeys::dashboardPalette.name)
            applyColours();
    });
    for (const AppMenu::Menu& menu : AppMenu::menus(state())) {
        QMenu* built = addMenu(menu.title);
        // The open menus take the bar's colours.
        built->setAttribute(Qt::WA_WindowPropagation);
        m_menus.append(built);
        for (const AppMenu::Entry& entry : menu.entries) {
            QAction* action = built->addAction(entry.label);
            action->setShortcut(entry.shortcut);
            action->setShortcutContext(Qt::ApplicationShortcut);
            connect(action, &QAction::triggered, this, [this, item = entry.item] { trigger(item); });
            m_actions.insert(entry.item, action);
        }
    }
    CoreModel& model = delegate.model();
    connect(&model, &CoreModel::messagesChanged, this, &AppMenuBar::refresh);
    connect(&model, &CoreModel::stateChanged, this, &AppMenuBar::refresh);
    connect(&model, &CoreModel::coreStoppedChanged, this, &AppMenuBar::refresh);
    connect(&model.backup(), &DodiZavudiKit::BackupController::runningChanged, this, &AppMenuBar::refresh);
    connect(&model, &CoreModel::storesMade, this, &AppMenuBar::followSettingsStore);
    connect(&delegate.updates(), &AppUpdates::stateChanged, this, &AppMenuBar::refresh);
    followSettingsStore();
    refresh();
    applyColours();
}

void AppMenuBar::applyColours()
{
    const DodiZavudiUI::DashboardPalette colours = DodiZavudiUI::paletteOf(this);
    QPalette palette = this->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, colours.bg);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::HighlightedText})
        palette.setColor(role, colours.text);
    palette.setColor(QPalette::Highlight, colours.ink(0.12));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colours.muted);
    palette.setColor(QPalette::Disabled, QPalette::Text, colours.muted);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colours.muted);
    setPalette(palette);
    for (QMenu* menu : m_menus)
        menu->setPalette(palette);
}

void AppMenuBar::followSettingsStore()
{
    CoreModel& model = m_delegate.model();
    if (DodiZavudiKit::SettingsStore* settings = model.settings())
        connect(settings, &DodiZavudiKit::SettingsStore::snapshotChanged, this, &AppMenuBar::refresh, Qt::UniqueConnection);
    if (DodiZavudiKit::DashboardStore* dashboard = model.dashboard())
        connect(dashboard, &DodiZavudiKit::DashboardStore::viewChanged, this, &AppMenuBar::refresh, Qt::UniqueConnection);
    if (DodiZavudiKit::DashboardStore* dashboard = model.dashboard())
        connect(dashboard, &DodiZavudiKit::DashboardStore::demoBusyChanged, this, &AppMenuBar::refresh, Qt::UniqueConnection);
    refresh();
}

AppMenu::State AppMenuBar::state() const
{
    CoreModel& model = m_delegate.model();
    AppMenu::State state;
    state.language = DodiZavudiKit::FallbackTexts::language(model.launchCache().appLocale(), model.preferredLanguages());
    state.appName = model.appName();
    state.labels = DodiZavudiKit::AppMenuLabels::make(model.messages(), state.language, state.appName);
    AppUpdates& updates = m_delegate.updates();
    state.updatesConfigured = updates.isConfigured();
    state.updatesRunning = updates.isRunning();
    state.updatesCanCheck = updates.canCheck();
    state.backupAvailable = model.backupAvailable();
    return state;
}

void AppMenuBar::refresh()
{
    const QList<AppMenu::Menu> menus = AppMenu::menus(state());
    for (qsizetype index = 0; index < menus.size() && index < m_menus.size(); ++index) {
        m_menus[index]->setTitle(menus[index].title);
        for (const AppMenu::Entry& entry : menus[index].entries) {
            QAction* action = m_actions.value(entry.item);
            action->setText(entry.label);
            action->setVisible(entry.shown);
            action->setEnabled(entry.enabled);
        }
    }
}

void AppMenuBar::trigger(AppMenu::Item item)
{
    AppDelegate& delegate = m_delegate;
    switch (item) {
    case AppMenu::Item::about:
        delegate.openAboutWindow();
        delegate.bringAboutToFront();
        break;
    case AppMenu::Item::update:
        delegate.updates().checkForUpdates();
        break;
    case AppMenu::Item::settings:
        delegate.showSettingsFromMenu();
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
        BramwickUI::startTask(delegate.feedback().send());
        break;
    }
}

} // namespace DodiZavudiApp
