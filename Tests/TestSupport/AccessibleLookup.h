#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace TestSupport {

// Finds widgets as a screen reader names them: by the name their accessible interface reports (set
// with setAccessibleName, taken from a button's text, or given by a custom interface), so tests reach
// a control the way a user of assistive technology does rather than through getters kept for them.
struct AccessibleLookup {
    static QString nameOf(QWidget* widget)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : widget->accessibleName();
    }

    static std::optional<QAccessible::Role> roleOf(QWidget* widget)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? std::optional(accessible->role()) : std::nullopt;
    }

    // Every descendant of `root` of type T named `name`, optionally only those of `role`; hidden
    // ones too, since tests often look before the window is shown.
    template <typename T = QWidget>
    static QList<T*> all(const QWidget* root, const QString& name, std::optional<QAccessible::Role> role = {})
    {
        QList<T*> found;
        for (T* widget : root->findChildren<T*>()) {
            if (nameOf(widget) == name && (!role || roleOf(widget) == role))
                found.append(widget);
        }
        return found;
    }

    // The names of the descendants of `root` of type T that `root` shows, in widget order: what a reader
    // meets of them, the hidden ones left out.
    template <typename T = QWidget>
    static QStringList shownNames(const QWidget* root, std::optional<QAccessible::Role> role = {})
    {
        QStringList names;
        for (T* widget : root->findChildren<T*>()) {
            if (widget->isVisibleTo(root) && (!role || roleOf(widget) == role))
                names.append(nameOf(widget));
        }
        return names;
    }
};

// The one descendant of `root` of type T named `name` (and of `role`, when given); a test failure
// naming what was looked for when there is none or more than one.
template <typename T = QWidget>
T* widgetNamed(const QWidget* root, const QString& name, std::optional<QAccessible::Role> role = {})
{
    const QList<T*> found = AccessibleLookup::all<T>(root, name, role);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " widgets named \"" << name.toStdString() << "\" instead of one";
        return nullptr;
    }
    return found.front();
}

} // namespace TestSupport
