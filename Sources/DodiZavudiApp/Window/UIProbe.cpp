/*
 * Answers one-line JSON requests on a local socket with facts about the running window, and can
 * also click widgets and save pictures. startIfAsked() builds the probe and opens the socket;
 * accept() admits connections, read() cuts their bytes into lines, and answer() routes each
 * command to a method here or in UIProbeGeometry. Meanwhile the model's signals and an
 * application-wide event filter fill m_marks and the paint counters, which "marks" and "state"
 * report later.
 */
#include "DodiZavudiApp/Window/UIProbe.h"

#include "DodiZavudiApp/AppQuit.h"
#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Window/MainWindow.h"
#include "DodiZavudiApp/Window/UIProbeGeometry.h"
#include "DodiZavudiApp/Window/UIProbeOverlays.h"

#include "DodiZavudiUI/Dashboard/Page/DashboardPage.h"
#include "Platform/AppPaths.h"
#include "Platform/FileError.h"
#include "Platform/PeerCredentials.h"
#include "Platform/SystemLog.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMouseEvent>
#include <QTimer>

#include <unistd.h>

#include <utility>

namespace DodiZavudiApp {

// The name has to stay a single path component inside the private folder, so a slash or a leading
// dot is refused. A refusal and a folder that cannot be had both give an empty path, which
// listen() turns into a failed start.
QString UIProbe::socketPath(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')) || name.size() > 64)
        return {};
    try {
        return Platform::AppPaths::privateTemporaryFolder() + QLatin1Char('/') + name;
    } catch (const Platform::FileError&) {
        return {};
    }
}

UIProbe* UIProbe::startIfAsked(CoreModel& model, MainWindow& window, QElapsedTimer started)
{
    const QString name = qEnvironmentVariable(environmentKey);
    if (name.isEmpty())
        return nullptr;
    // The window owns the probe, so a started one needs no deletion by the caller; one that cannot
    // listen goes at once, and its event filter with it.
    auto* probe = new UIProbe(model, window, started, &window);
    if (!probe->listen(socketPath(name))) {
        delete probe;
        return nullptr;
    }
    return probe;
}

UIProbe::UIProbe(CoreModel& model, MainWindow& window, QElapsedTimer started, QObject* parent)
    : QObject(parent), m_model(model), m_window(window), m_started(started)
{
    // Marks are the elapsed milliseconds of the caller's timer, which must already be running.
    // This one holds the time that passed before the probe was built.
    mark(QStringLiteral("start"));
    connect(&m_model, &CoreModel::stateChanged, this, [this] {
        if (m_model.state().isRunning())
            mark(QStringLiteral("coreReady"));
    });
    // The dashboard store is reached only after this signal, so the probe has to exist before the
    // stores are made; otherwise "firstAnswer" and "loadPainted" would never be marked.
    connect(&m_model, &CoreModel::storesMade, this, [this] {
        connect(m_model.dashboard(), &DodiZavudiKit::DashboardStore::viewChanged, this, [this] {
            if (m_model.dashboard()->view())
                mark(QStringLiteral("firstAnswer"));
        });
        // True only when a load ended with a view to show. A new load sets it back to false, so a
        // paint in the middle of loading is not taken for the answer.
        connect(m_model.dashboard(), &DodiZavudiKit::DashboardStore::loadingChanged, this,
                [this] { m_settling = !m_model.dashboard()->loading() && m_model.dashboard()->view(); });
    });
    // Installed on the application, the filter also sees the paints of pages that are created
    // later.
    qApp->installEventFilter(this);
}

bool UIProbe::listen(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A socket file left behind by a run that ended abruptly would make listen() fail on the same
    // path.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    // The access option counts only when it is set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &UIProbe::accept);
    return true;
}

void UIProbe::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied; a refused
    // peer is skipped without keeping the next ones waiting.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The folder is this user's alone; the peer is checked all the same.
        const std::optional<Platform::PeerCredentials> peer =
            Platform::PeerCredentials::of(int(socket->socketDescriptor()));
        if (!peer || peer->uid() != ::getuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void UIProbe::read(QLocalSocket* socket)
{
    // A line that is still incomplete stays in the socket's buffer until more bytes arrive, and
    // several requests sent together are answered in order.
    while (socket->canReadLine()) {
        // Asking for one byte above the limit tells the two cases apart: a line of exactly 65536
        // bytes with its newline passes, while a longer one comes back as 65537 bytes and ends the
        // connection.
        const QByteArray line = socket->readLine(maxLine + 1);
        if (line.size() > maxLine || !line.endsWith('\n')) {
            socket->abort();
            return;
        }
        const QJsonDocument request = QJsonDocument::fromJson(line);
        const QJsonObject reply =
            request.isObject()
                ? answer(request.object())
                : QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("bad request")}};
        // Compact JSON holds no raw line break, so the added one marks the end of the reply.
        socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
        socket->flush();
    }
    // What is left here is the start of an unfinished line. Ending the connection past the limit
    // keeps a sender that never writes a newline from filling the buffer.
    if (socket->bytesAvailable() > maxLine)
        socket->abort();
}

// Branches that only add keys fall through to the shared reply at the end, which starts as ok;
// those with a reply of their own return early. windowsAnswer() and idleAnswer() give none for a
// command that is not theirs, and the search goes on.
QJsonObject UIProbe::answer(const QJsonObject& request)
{
    const QString command = request.value(QStringLiteral("cmd")).toString();
    QJsonObject reply{{QStringLiteral("ok"), true}};
    if (command == QLatin1String("marks")) {
        QJsonObject marks;
        for (auto it = m_marks.constBegin(); it != m_marks.constEnd(); ++it)
            marks.insert(it.key(), double(it.value()));
        reply.insert(QStringLiteral("marks"), marks);
    } else if (command == QLatin1String("state")) {
        reply.insert(QStringLiteral("state"), state());
    } else if (command == QLatin1String("click")) {
        return click(request.value(QStringLiteral("name")).toString(),
                                   request.value(QStringLiteral("role")).toString());
    } else if (command == QLatin1String("grab")) {
        const QString path = request.value(QStringLiteral("path")).toString();
        if (!QDir::isAbsolutePath(path) || !path.endsWith(QLatin1String(".png")) || !m_window.grab().save(path))
            return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("grab failed")}};
    } else if (command == QLatin1String("repaint")) {
        // The shown page painted again unchanged, into a picture: a repaint may be merged away.
        QElapsedTimer painting;
        painting.start();
        // A grab sends ordinary paint events, so when the page is in the window the event filter
        // counts this paint too, and "pagePaints" rises.
        m_window.grab();
        reply.insert(QStringLiteral("ms"), double(painting.nsecsElapsed()) / 1e6);
    } else if (command == QLatin1String("locate")) {
        return locate(request.value(QStringLiteral("name")).toString(),
                                    request.value(QStringLiteral("role")).toString());
    } else if (command == QLatin1String("overlays")) {
        reply.insert(QStringLiteral("overlays"), overlayState(*m_window.window(), m_model.dashboard()));
    } else if (command == QLatin1String("focus")) {
        reply.insert(QStringLiteral("focus"), focus());
    } else if (command == QLatin1String("display")) {
        reply.insert(QStringLiteral("display"), qEnvironmentVariable("DISPLAY"));
        reply.insert(QStringLiteral("xauthority"), qEnvironmentVariable("XAUTHORITY"));
        QJsonArray windows;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // winId() would create a native window for a widget that has none, so the handle is
            // checked first.
            if (top->isVisible() && top->windowHandle())
                windows.append(
                    QJsonObject{{QStringLiteral("id"), QString::number(top->winId())},
                                 {QStringLiteral("class"), QString::fromLatin1(top->metaObject()->className())}});
        }
        reply.insert(QStringLiteral("windows"), windows);
    } else if (command == QLatin1String("grabActive")) {
        const QString path = request.value(QStringLiteral("path")).toString();
        QWidget* active = QApplication::activeWindow();
        if (!active || !QDir::isAbsolutePath(path) || !path.endsWith(QLatin1String(".png")) ||
            !active->grab().save(path))
            return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("grab failed")}};
    } else if (command == QLatin1String("grabFocus")) {
        // The focused widget with some of its surroundings, to look at its ring.
        const QString path = request.value(QStringLiteral("path")).toString();
        QWidget* focused = QApplication::focusWidget();
        // The margin is 24 pixels on each side: a widget of 80 by 30 at (100, 50) gives an area of
        // 128 by 78 at (76, 26).
        const QRect around =
            focused ? QRect(focused->mapTo(focused->window(), QPoint(0, 0)), focused->size()).adjusted(-24, -24, 24, 24)
                    : QRect();
        if (!focused || !QDir::isAbsolutePath(path) || !path.endsWith(QLatin1String(".png")) ||
            !focused->window()->grab(around).save(path))
            return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("grab failed")}};
    } else if (command == QLatin1String("quit")) {
        // Quitting waits for the event loop, so read() can write and flush the reply first. With
        // the model as context, the call is dropped if the model is gone by then.
        QTimer::singleShot(0, &m_model, [model = &m_model] { AppQuit::quit(*model); });
    } else if (std::optional<QJsonObject> windows = windowsAnswer(command, request)) {
        return *windows;
    } else if (std::optional<QJsonObject> idle = idleAnswer(command, request)) {
        return *idle;
    } else if (command == QLatin1String("linkPoint")) {
        return UIProbeGeometry::linkPoint(request.value(QStringLiteral("objectName")).toString());
    } else if (command == QLatin1String("pageScroll") || command == QLatin1String("widget") ||
               command == QLatin1String("headerControls") || command == QLatin1String("cards")) {
        DashboardWindow* dashboard = m_window.dashboardWindow();
        if (!dashboard)
            return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no dashboard")}};
        if (command == QLatin1String("headerControls"))
            return UIProbeGeometry::headerControls(*dashboard);
        if (command == QLatin1String("cards"))
            return UIProbeGeometry::cards(*dashboard);
        return command == QLatin1String("widget") ? UIProbeGeometry::widget(*dashboard, request)
                                                  : UIProbeGeometry::pageScroll(*dashboard);
    } else {
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("unknown command")}};
    }
    return reply;
}

// Keys are left out when their source does not exist yet: no "page" without a dashboard window, no
// "busy" or "days" without a store. "paintedPage" can trail "page" until the new page's paint has
// been recorded.
QJsonObject UIProbe::state() const
{
    QJsonObject state{{QStringLiteral("paintedPage"), m_paintedPage}, {QStringLiteral("pagePaints"), m_pagePaints}};
    if (DashboardWindow* dashboard = m_window.dashboardWindow()) {
        state.insert(QStringLiteral("page"), DodiZavudiKit::rawValue(dashboard->page()));
        if (dashboard->content())
            state.insert(QStringLiteral("shown"), dashboard->content()->shownName());
    } else if (StartView* start = m_window.startView()) {
        state.insert(QStringLiteral("shown"), QString(QStringLiteral("start.") + start->shownName()));
    }
    // While the dashboard loads or syncs, its pages are dimmed and let clicks pass.
    if (const DodiZavudiKit::DashboardStore* store = m_model.dashboard()) {
        state.insert(QStringLiteral("busy"), store->loading() || store->syncing());
        state.insert(QStringLiteral("days"), double(store->days()));
    }
    return state;
}

// An empty and an unknown name both give none; click() looks at the name itself to tell them
// apart.
std::optional<QAccessible::Role> UIProbe::role(const QString& name)
{
    if (name == QLatin1String("listItem"))
        return QAccessible::ListItem;
    if (name == QLatin1String("button"))
        return QAccessible::Button;
    return std::nullopt;
}

QJsonObject UIProbe::click(const QString& name, const QString& roleName)
{
    const std::optional<QAccessible::Role> wanted = role(roleName);
    if (!roleName.isEmpty() && !wanted)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("unknown role")}};
    QWidget* target = UIProbeGeometry::find({.name = name, .role = wanted});
    if (!target)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("not found")}};
    // Set before the events go out and replaced on each click, so a later mark can be measured
    // against it: a "lastPagePaint" of 1250 after a "lastClick" of 1200 means 50 ms.
    mark(QStringLiteral("lastClick"), false);
    const QPointF local = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(local);
    // Handling the press may delete the widget; the guarded pointer then turns null and no release
    // is sent.
    QPointer<QWidget> held(target);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the handlers have run, so the reply follows their work. A handler
    // that runs an event loop of its own holds the reply back until that loop ends.
    QApplication::sendEvent(target, &press);
    if (held) {
        // The buttons argument is the state after the event, hence the left button for the press
        // and none for the release.
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(held, &release);
    }
    return {{QStringLiteral("ok"), true}};
}

QJsonObject UIProbe::locate(const QString& name, const QString& roleName) const
{
    QWidget* target = UIProbeGeometry::find({.name = name, .role = role(roleName)});
    if (!target)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("not found")}};
    QJsonObject reply = screenRect(*target);
    reply.insert(QStringLiteral("ok"), true);
    reply.insert(QStringLiteral("window"), screenRect(*target->window()));
    return reply;
}

QJsonObject UIProbe::focus()
{
    QWidget* focused = QApplication::focusWidget();
    QWidget* active = QApplication::activeWindow();
    QJsonObject answer{
        {QStringLiteral("window"), active ? QString::fromLatin1(active->metaObject()->className()) : QString()},
         {QStringLiteral("windowTitle"), active ? active->windowTitle() : QString()}};
    // Without a focused widget the reply has only the window keys, so a missing "name" means no
    // focus, whereas an empty one means an unnamed widget.
    if (!focused)
        return answer;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focused);
    // The accessible interface can derive a name from the widget's own text where accessibleName()
    // is empty. A role of -1 stands for a widget without an interface.
    answer.insert(QStringLiteral("name"), accessible ? accessible->text(QAccessible::Name) : focused->accessibleName());
    answer.insert(QStringLiteral("role"), accessible ? int(accessible->role()) : -1);
    answer.insert(QStringLiteral("class"), QString::fromLatin1(focused->metaObject()->className()));
    QStringList classes;
    // Runs from the widget's own class up to QObject, so a subclass can also be recognised by its
    // base.
    for (const QMetaObject* type = focused->metaObject(); type; type = type->superClass())
        classes.append(QString::fromLatin1(type->className()));
    answer.insert(QStringLiteral("classes"), QJsonArray::fromStringList(classes));
    QStringList ancestors;
    for (QWidget* up = focused->parentWidget(); up; up = up->parentWidget())
        ancestors.append(QString::fromLatin1(up->metaObject()->className()));
    answer.insert(QStringLiteral("ancestors"), QJsonArray::fromStringList(ancestors));
    const QRect inWindow(focused->mapTo(focused->window(), QPoint(0, 0)), focused->size());
    answer.insert(QStringLiteral("rect"), QJsonArray{inWindow.x(), inWindow.y(), inWindow.width(), inWindow.height()});
    answer.insert(QStringLiteral("shownFraction"), shownFraction(focused));
    return answer;
}

double UIProbe::shownFraction(QWidget* widget)
{
    // A grid of points over the widget: each counts when it lies inside every ancestor and the widget
    // (or a child of it) is what the window shows there, so a sticky header above it hides it.
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
        return 0;
    QWidget* window = widget->window();
    constexpr int steps = 6;
    int shown = 0;
    for (int row = 0; row < steps; ++row) {
        for (int column = 0; column < steps; ++column) {
            // Points are the middles of a 6 by 6 grid: a widget 60 pixels wide is sampled at 5, 15
            // and so on to 55. If a header covers the top 20 of its 60 rows, two rows of points
            // drop out and the result is 24 / 36, about 0.67.
            const QPoint local(int((column + 0.5) * widget->width() / steps),
                               int((row + 0.5) * widget->height() / steps));
            bool inside = true;
            for (QWidget* ancestor = widget->parentWidget(); ancestor && inside; ancestor = ancestor->parentWidget())
                inside = ancestor->rect().contains(widget->mapTo(ancestor, local));
            if (!inside)
                continue;
            // childAt() gives the innermost child at that point, so a label inside the widget has
            // to count as the widget itself.
            QWidget* top = window->childAt(widget->mapTo(window, local));
            if (top == widget || (top && widget->isAncestorOf(top)))
                ++shown;
        }
    }
    return double(shown) / (steps * steps);
}

// With `once` the first time stands, which suits signals that repeat, such as viewChanged; without
// it the latest time replaces the earlier one.
void UIProbe::mark(const QString& name, bool once)
{
    if (once && m_marks.contains(name))
        return;
    m_marks.insert(name, m_started.elapsed());
}

bool UIProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        if (auto* page = qobject_cast<DodiZavudiUI::DashboardPage*>(watched)) {
            // Marked once the paint is done; a paint that began before the load ended shows no answer.
            const bool answered = std::exchange(m_settling, false);
            // The filter sees the event before the widget does, so the marks wait for the event
            // loop, when the paint is over. `answered` was taken and cleared beforehand, so just
            // one paint per finished load carries it.
            QTimer::singleShot(0, this, [this, held = QPointer<DodiZavudiUI::DashboardPage>(page), answered] {
                if (!held)
                    return;
                mark(QStringLiteral("firstDashboardPainted"));
                mark(QStringLiteral("lastPagePaint"), false);
                if (answered)
                    mark(QStringLiteral("loadPainted"), false);
                // The page is read when the timer fires; without a dashboard window the last value
                // stays.
                if (DashboardWindow* dashboard = m_window.dashboardWindow())
                    m_paintedPage = DodiZavudiKit::rawValue(dashboard->page());
                ++m_pagePaints;
            });
        }
    }
    // The paint is only observed here, and every event goes on to its receiver as the base class
    // decides.
    return QObject::eventFilter(watched, event);
}

} // namespace DodiZavudiApp
