#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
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

    // The app's windows of type T titled `title`, as the window list and a screen reader name them;
    // hidden ones too, since a closed window stays until it is deleted.
    template <typename T = QWidget> static QList<T*> windows(const QString& title)
    {
        QList<T*> found;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(top); window && window->windowTitle() == title)
                found.append(window);
        }
        return found;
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

// The one window of type T titled `title`; a test failure naming the title when there is none or more.
template <typename T = QWidget> T* windowTitled(const QString& title)
{
    const QList<T*> found = AccessibleLookup::windows<T>(title);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " windows titled \"" << title.toStdString() << "\" instead of one";
        return nullptr;
    }
    return found.front();
}

// A window of type T that is shown now, as an alert or dialog the user is asked to answer; none when
// none is.
template <typename T = QWidget> T* shownWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(top); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// The view `parent` shows, as T (none when it is not a T): its one direct child not hidden. A view that
// swaps its content hides the old one until it is deleted, so a reader meets only the new one (which a
// shown parent shows on the next turn of the event loop); a test failure when there is none or more.
template <typename T = QWidget> T* shownChild(const QWidget* parent)
{
    QList<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (!child->isWindow() && !hidden)
            shown.append(child);
    }
    if (shown.size() != 1) {
        ADD_FAILURE() << shown.size() << " shown children instead of one";
        return nullptr;
    }
    return dynamic_cast<T*>(shown.front());
}

} // namespace TestSupport
