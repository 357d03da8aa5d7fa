#pragma once

#include "DodiZavudiApp/Shell/AppMenu.h"

#include <QHash>
#include <QMenuBar>

namespace DodiZavudiApp {

class AppDelegate;

// The menu bar of the "main" window over `AppMenu`: built once, its labels and states follow the
// core's texts, the backup availability and the updater; its colours follow the dashboard palette.
class AppMenuBar : public QMenuBar {
    Q_OBJECT

public:
    AppMenuBar(AppDelegate& delegate, QWidget* parent = nullptr);

    AppMenu::State state() const;
    QAction* action(AppMenu::Item item) const { return m_actions.value(item); }
    void refresh();

private:
    void trigger(AppMenu::Item item);
    void followSettingsStore();
    void applyColours();

    AppDelegate& m_delegate;
    QList<QMenu*> m_menus;
    QHash<AppMenu::Item, QAction*> m_actions;
};

} // namespace DodiZavudiApp
