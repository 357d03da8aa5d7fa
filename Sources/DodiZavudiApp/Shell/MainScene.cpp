#include "DodiZavudiApp/Shell/MainScene.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Shell/AppDelegate.h"
#include "DodiZavudiApp/Shell/AppMenuBar.h"
#include "DodiZavudiApp/Window/MainWindow.h"

#include "BramwickUI/StartTask.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace DodiZavudiApp {

MainScene::MainScene(AppDelegate& delegate, QWidget* parent)
    : QWidget(parent)
    , m_delegate(delegate)
    , m_menuBar(new AppMenuBar(delegate, this))
    , m_content(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppDelegate::dashboardTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    if (AppWindowFactory* windows = delegate.windows())
        m_content = windows->makeMainContent(delegate.model(), delegate, this);
    if (m_content)
        layout->addWidget(m_content);
    const QScreen* screen = QGuiApplication::primaryScreen();
    resize(MainWindow::defaultSize(screen ? std::optional(screen->availableSize()) : std::nullopt));
    // Whichever comes first starts the core: this window or the delegate's launch.
    BramwickUI::startTask(delegate.model().start());
}

void MainScene::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_delegate.dashboardAppeared(window());
}

} // namespace DodiZavudiApp
