/*
 * Shows the shared actions as a menu bar inside one window. The constructor builds the menus once
 * from the actions' values; later a refresh rewrites only their titles, and a palette change in
 * the environment recolours the bar and its menus.
 */
#include "DodiZavudiApp/Shell/AppMenuBar.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

namespace DodiZavudiApp {

AppMenuBar::AppMenuBar(AppActions& actions, QWidget* parent) : QMenuBar(parent), m_actions(actions)
{
    // Keeps the bar a widget of its window instead of handing it to the desktop's global menu.
    setNativeMenuBar(false);
    DodiZavudiUI::installDashboardPaletteRoot(this);
    connect(&DodiZavudiUI::Environment::of(this), &DodiZavudiUI::Environment::valueChanged, this,
            [this](const QByteArray& name) {
                if (name == DodiZavudiUI::DashboardKeys::dashboardPalette.name)
                    applyColours();
            });
    for (const AppMenu::Menu& menu : actions.menus()) {
        QMenu* built = addMenu(menu.title);
        // The open menus take the bar's colours.
        built->setAttribute(Qt::WA_WindowPropagation);
        m_menus.append(built);
        for (const AppMenu::Entry& entry : menu.entries)
            built->addAction(actions.action(entry.item));
    }
    connect(&actions, &AppActions::refreshed, this, &AppMenuBar::refreshTitles);
    applyColours();
}

// Matches titles to menus by position, so the order must stay the one the bar was built with.
// Surplus menus on either side are ignored.
void AppMenuBar::refreshTitles()
{
    const QList<AppMenu::Menu>& menus = m_actions.menus();
    for (qsizetype index = 0; index < menus.size() && index < m_menus.size(); ++index)
        m_menus[index]->setTitle(menus[index].title);
}

void AppMenuBar::applyColours()
{
    const DodiZavudiUI::DashboardPalette colours = DodiZavudiUI::paletteOf(this);
    QPalette palette = this->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, colours.bg);
    // Without a group, setColor writes the role for all groups, Disabled included. The muted
    // colours below must therefore come after this loop, or it would overwrite them.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::HighlightedText})
        palette.setColor(role, colours.text);
    palette.setColor(QPalette::Highlight, colours.ink(0.12));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colours.muted);
    palette.setColor(QPalette::Disabled, QPalette::Text, colours.muted);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colours.muted);
    setPalette(palette);
    for (QMenu* menu : m_menus)
        menu->setPalette(palette);
}

} // namespace DodiZavudiApp
