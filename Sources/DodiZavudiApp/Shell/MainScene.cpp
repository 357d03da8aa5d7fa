/*
 * Turns a given window into the application's main one by attaching a child object to it. The
 * constructor does the set-up in one pass and starts the core; after that the object stays on as
 * the window's event filter and reports each show to the delegate. The window owns it, so it needs
 * no deleting.
 */
#include "DodiZavudiApp/Shell/MainScene.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Incoming/FileDropTarget.h"
#include "DodiZavudiApp/Shell/AppDelegate.h"
#include "DodiZavudiApp/Shell/AppMenuBar.h"

#include "BramwickUI/StartTask.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace DodiZavudiApp {

MainScene::MainScene(QWidget* window, AppDelegate& delegate) : QObject(window), m_window(window), m_delegate(delegate)
{
    setObjectName(QStringLiteral("mainScene"));
    window->setWindowTitle(AppDelegate::dashboardTitle());
    auto* menuBar = new AppMenuBar(delegate.actions(), window);
    if (QLayout* layout = window->layout())
        layout->setMenuBar(menuBar);
    delegate.actions().attach(window);
    window->installEventFilter(this);
    // Files dropped on the window are taken in as if opened with the application.
    FileDropTarget::install(window, [guard = QPointer<AppDelegate>(&delegate)](const QList<QUrl>& files) {
        if (guard)
            guard->openFiles(files);
    });
    // Whichever comes first starts the core: this window or the delegate's launch.
    BramwickUI::startTask(delegate.model().start());
}

MainScene* MainScene::dress(QWidget* window, AppDelegate& delegate) { return new MainScene(window, delegate); }

MainScene* MainScene::of(const QWidget* window)
{
    // Only direct children count, so a scene deeper in the window is not taken for its own. A null
    // window, or one that was not dressed, gives null.
    return window ? window->findChild<MainScene*>(QStringLiteral("mainScene"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool MainScene::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show)
        m_delegate.dashboardAppeared(m_window);
    // The event is passed on after the delegate is told, so the window still handles its own show.
    return QObject::eventFilter(watched, event);
}

} // namespace DodiZavudiApp
