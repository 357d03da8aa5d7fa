#pragma once

#include "DodiZavudiApp/Shell/AppActions.h"

#include <QMenuBar>

namespace DodiZavudiApp {

// A window's menu bar over the application's actions: its titles follow the actions' refreshes, its
// colours the dashboard palette.
class AppMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit AppMenuBar(AppActions& actions, QWidget* parent = nullptr);

    QAction* action(AppMenu::Item item) const { return m_actions.action(item); }

private:
    void refreshTitles();
    void applyColours();

    AppActions& m_actions;
    QList<QMenu*> m_menus;
};

} // namespace DodiZavudiApp
