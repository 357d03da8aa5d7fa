#pragma once

#include "DodiZavudiApp/Shell/AppMenu.h"

#include <QHash>
#include <QObject>

class QAction;
class QWidget;

namespace DodiZavudiApp {

class AppDelegate;

// The application's commands over `AppMenu`, one set for the whole run: each window of the app
// carries them, so their shortcuts work in whichever window the user is, and every menu bar shows
// the same actions. Labels and states follow the core's texts, the backup availability and the updater.
class AppActions : public QObject {
    Q_OBJECT

public:
    explicit AppActions(AppDelegate& delegate, QObject* parent = nullptr);

    AppMenu::State state() const;
    QAction* action(AppMenu::Item item) const { return m_actions.value(item); }
    // The menus as last refreshed, titles included.
    const QList<AppMenu::Menu>& menus() const { return m_menus; }
    // The window's keys reach the commands from now on; a second call does nothing.
    void attach(QWidget* window);
    void refresh();

Q_SIGNALS:
    // After every refresh: titles, labels or states may have changed.
    void refreshed();

private:
    void trigger(AppMenu::Item item);
    void followStores();

    AppDelegate& m_delegate;
    QList<AppMenu::Menu> m_menus;
    QHash<AppMenu::Item, QAction*> m_actions;
};

} // namespace DodiZavudiApp
