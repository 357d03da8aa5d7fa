#pragma once

#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace DodiZavudiApp {

class CoreModel;
class MainWindow;

// The end-to-end tests' view into the running app, present only when DZ_UI_PROBE names its socket: a
// socket in the app's private temporary folder that serves this user only and answers JSON lines:
// "marks" (start, core ready, first answer, first dashboard painted, last click, last page paint, the
// page's first paint after the dashboard last finished loading, in ms since start), "state" (the shown
// page and period, whether the dashboard is busy), "click" by accessible name and optional role (a real press and
// release), "grab" to a PNG, "repaint" (the time to paint the window again unchanged), "quit"; "focus" (the focused
// widget's accessible name, role, classes, its ancestors' classes, rectangle and the share of it the window shows),
// "display" (the X display and authority file the app runs on, and its shown windows' ids), "grabActive" (the active
// window), "grabFocus" (the focused widget and a margin around it); for the app's windows (see windowsAnswer); and
// where things are on screen: "pageScroll", "widget", "linkPoint", "cards" (see UIProbeGeometry); "locate" by
// accessible name and optional role (its rectangle and its window's on screen), "overlays" (popup, modals, training
// level, (i) buttons and pressed controls).
class UIProbe : public QObject {
    Q_OBJECT

public:
    static inline const char* const environmentKey = "DZ_UI_PROBE";
    static constexpr qsizetype maxLine = 64 * 1024;

    // The socket's path for a name; empty for a name that is not a plain file name.
    static QString socketPath(const QString& name);
    // Starts the probe when the environment asks for one; none otherwise.
    static UIProbe* startIfAsked(CoreModel& model, MainWindow& window, QElapsedTimer started);

    UIProbe(CoreModel& model, MainWindow& window, QElapsedTimer started, QObject* parent = nullptr);
    bool listen(const QString& path);

    // One request line's answer.
    QJsonObject answer(const QJsonObject& request);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accept();
    void read(QLocalSocket* socket);
    void mark(const QString& name, bool once = true);
    // The first visible widget of that name, of that role when one is given ("listItem", "button").
    QJsonObject click(const QString& name, const QString& role);
    QJsonObject state() const;
    QJsonObject locate(const QString& name, const QString& role) const;
    static QJsonObject focus();
    // The share of the widget that is on screen and not covered by other widgets, 0 to 1.
    static double shownFraction(QWidget* widget);
    static std::optional<QAccessible::Role> role(const QString& name);
    // The commands about the app's top-level windows, none for any other: "windows" (kind, title, shown, active, X id),
    // "closeWindow" by kind (what the window manager's close button asks), "grabScreen" to a PNG, "textShown" (whether
    // a shown widget's accessible name reads exactly that), and "menuPoint" (the screen point of a window's menu bar
    // title by its index, or of an item of the open menu by its text).
    static std::optional<QJsonObject> windowsAnswer(const QString& command, const QJsonObject& request);
    // The commands that measure an idle window, none for any other: "process" (the app's process id),
    // "resizeWindow" to a width and height, "livingLight" on or off (the family preference), "openFocus"
    // and "closeFocus" (the sleep chart's focus view), "openSettings", and "paints" (per widget class,
    // the paint events and their pixels since the last ask; the first ask starts counting).
    std::optional<QJsonObject> idleAnswer(const QString& command, const QJsonObject& request);

    CoreModel& m_model;
    MainWindow& m_window;
    QElapsedTimer m_started;
    QLocalServer* m_server = nullptr;
    QHash<QString, qint64> m_marks;
    QString m_paintedPage;
    int m_pagePaints = 0;
    // The dashboard finished loading and the page has not painted since.
    bool m_settling = false;
};

} // namespace DodiZavudiApp
