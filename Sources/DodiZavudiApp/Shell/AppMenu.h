#pragma once

#include "DodiZavudiKit/Texts/AppMenuLabels.h"

#include <QKeySequence>
#include <QList>
#include <QString>

namespace DodiZavudiApp {

// The menu bar as values: the application menu (titled with the app name), File, Window and Help,
// each item with its label, shortcut and whether it shows and is enabled.
struct AppMenu {
    enum class Item {
        about,
        update,
        settings,
        quit,
        backupCreate,
        backupRestore,
        dashboard,
        welcome,
        guides,
        feedback
    };

    struct Entry {
        Item item;
        QString label;
        QKeySequence shortcut;
        bool shown = true;
        bool enabled = true;
        bool operator==(const Entry&) const = default;
    };
    struct Menu {
        QString title;
        QList<Entry> entries;
        bool operator==(const Menu&) const = default;
    };
    struct State {
        DodiZavudiKit::AppMenuLabels labels;
        QString language;
        QString appName;
        bool updatesConfigured = false;
        bool updatesRunning = false;
        bool updatesCanCheck = false;
        bool backupAvailable = false;
    };

    static QList<Menu> menus(const State& state);
    // The platform's own titles of the File, Window and Help menus in the built-in languages.
    static QString standardTitle(Item firstItem, const QString& language);
};

} // namespace DodiZavudiApp
