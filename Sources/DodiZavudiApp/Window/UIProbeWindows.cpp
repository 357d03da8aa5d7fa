/*
 * Answers the probe's commands about the application's windows: listing and closing them, finding
 * the screen point of a menu entry, saving a picture of the screen and looking for a text. A
 * window is addressed by its kind, which is worked out from the live top-level widgets at each
 * request, so no handle is kept between commands. Failures come back as "ok" false with a short
 * error text, while an unknown command gives an empty result.
 */
#include "DodiZavudiApp/Window/UIProbe.h"

#include "DodiZavudiApp/Onboarding/OnboardingWindow.h"
#include "DodiZavudiApp/Settings/SettingsWindow.h"
#include "DodiZavudiApp/Shell/AboutWindow.h"
#include "DodiZavudiApp/Window/MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace DodiZavudiApp {

namespace {

QJsonObject failure(const char* error)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QLatin1String(error)}};
}

// The first three kinds are told by the window's own type, the settings by a SettingsWindow
// somewhere beneath it. The order matters: a main window that contained one would still be "main".
// Anything else goes by its class name, so a plain QDialog is "QDialog".
QString kindOf(const QWidget* window)
{
    if (qobject_cast<const MainWindow*>(window))
        return QStringLiteral("main");
    if (qobject_cast<const AboutWindow*>(window))
        return QStringLiteral("about");
    if (qobject_cast<const OnboardingWindow*>(window))
        return QStringLiteral("onboarding");
    if (window->findChild<SettingsWindow*>())
        return QStringLiteral("settings");
    return QString::fromLatin1(window->metaObject()->className());
}

// Hidden windows are included. Popups and tooltips are left out, so an open menu doesn't appear as
// a window of its own.
QList<QWidget*> appWindows()
{
    QList<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isWindow() && !(top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip))
            windows.append(top);
    return windows;
}

// Returns the first match or null. The match may be hidden, so the callers test visibility
// themselves.
QWidget* windowOfKind(const QString& kind)
{
    for (QWidget* window : appWindows())
        if (kindOf(window) == kind)
            return window;
    return nullptr;
}

QJsonObject point(QPoint global)
{
    return {{QStringLiteral("ok"), true}, {QStringLiteral("x"), global.x()}, {QStringLiteral("y"), global.y()}};
}

// Serves the two steps of a menu click. Without "item" it gives the centre of a title in the named
// window's menu bar; with "item" it gives the centre of that entry in the menu now open. It only
// computes points and opens nothing, so the menu must be open before an item is asked for.
QJsonObject menuPoint(const QJsonObject& request)
{
    const QString item = request.value(QStringLiteral("item")).toString();
    if (!item.isEmpty()) {
        // This is the topmost popup: while a submenu is open, only the submenu's entries are
        // found.
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!open)
            return failure("no open menu");
        // The text must match exactly, including any mnemonic mark: "Open" doesn't find "&Open".
        for (QAction* action : open->actions())
            if (action->text() == item && action->isVisible())
                return point(open->mapToGlobal(open->actionGeometry(action).center()));
        return failure("no such item");
    }
    QWidget* window = windowOfKind(request.value(QStringLiteral("window")).toString());
    QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar || !bar->isVisible())
        return failure("no menu bar");
    const QList<QAction*> menus = bar->actions();
    // The default of -1 makes a missing index fail the range test below. With three menus, 0 to 2
    // pass.
    const qsizetype index = request.value(QStringLiteral("menu")).toInt(-1);
    if (index < 0 || index >= menus.size())
        return failure("no such menu");
    return point(bar->mapToGlobal(bar->actionGeometry(menus[index]).center()));
}

} // namespace

std::optional<QJsonObject> UIProbe::windowsAnswer(const QString& command, const QJsonObject& request)
{
    if (command == QLatin1String("windows")) {
        QJsonArray list;
        for (QWidget* window : appWindows()) {
            // The id is 0 for a hidden window because winId() would otherwise create a native
            // window as a side effect of listing.
            list.append(QJsonObject{{QStringLiteral("kind"), kindOf(window)},
                                     {QStringLiteral("title"), window->windowTitle()},
                                      {QStringLiteral("shown"), window->isVisible()},
                                       {QStringLiteral("active"), window->isActiveWindow()},
                                        {QStringLiteral("id"), window->isVisible() ? double(window->winId()) : 0.0}});
        }
        return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("windows"), list}};
    }
    if (command == QLatin1String("closeWindow")) {
        QWidget* window = windowOfKind(request.value(QStringLiteral("kind")).toString());
        if (!window || !window->isVisible())
            return failure("no such window");
        // A window can refuse in its close event, so "ok" means that closing was requested.
        window->close();
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    if (command == QLatin1String("grabScreen")) {
        const QString path = request.value(QStringLiteral("path")).toString();
        QScreen* screen = QGuiApplication::primaryScreen();
        // The tests run from left to right, so the screen is grabbed only once the path and the
        // screen have passed. The ending is case-sensitive, so "shot.PNG" is refused, and it also
        // makes save() choose the PNG format. A failed write gives the same error.
        if (!QDir::isAbsolutePath(path) || !path.endsWith(QLatin1String(".png")) || !screen ||
            !screen->grabWindow(0).save(path))
            return failure("grab failed");
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    if (command == QLatin1String("menuPoint"))
        return menuPoint(request);
    if (command == QLatin1String("textShown")) {
        const QString text = request.value(QStringLiteral("text")).toString();
        bool shown = false;
        // Searches the widgets inside each window, not the window widget itself, and skips hidden
        // ones. The accessible name must equal the text in full; a part of it is no match.
        for (QWidget* window : appWindows()) {
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                if (!widget->isVisible())
                    continue;
                // As assistive tools read it: labels and painted texts alike.
                const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
                shown = shown || (accessible && accessible->text(QAccessible::Name) == text);
            }
        }
        return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("shown"), shown}};
    }
    return std::nullopt;
}

} // namespace DodiZavudiApp
