/*
 * Swaps the content of one surface root between the start view and the dashboard. choose() runs at
 * construction and on three model signals, and builds a view only if the wanted one is not already
 * there, so repeated signals are harmless. The window's geometry is written on close and read back
 * by restorePlacement() under the same key.
 */
#include "DodiZavudiApp/Window/MainWindow.h"

#include "BramwickUI/AccessibleRole.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Window/SurfaceChoiceRoot.h"
#include "DodiZavudiApp/Window/WindowReader.h"

#include "DodiZavudiKit/Layout/WindowMetrics.h"
#include "Platform/Defaults.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace DodiZavudiApp {

QSize MainWindow::defaultSize(std::optional<QSize> visible)
{
    using DodiZavudiKit::WindowMetrics;
    return (visible ? WindowMetrics::initialSize(QSizeF(*visible)) : WindowMetrics::preferredSize).toSize();
}

bool MainWindow::showsDashboard(const CoreModel& model)
{
    // All three are needed: a dashboard store alone does not count once the core has stopped or
    // failed.
    return model.dashboard() && !model.coreStopped() && model.state().kind != DodiZavudiKit::CoreState::Kind::Failed;
}

MainWindow::MainWindow(CoreModel& model, Options options, QWidget* parent)
    : QWidget(parent), m_model(model), m_options(std::move(options)), m_root(new SurfaceChoiceRoot(model, nullptr))
{
    setWindowTitle(model.appName());
    BramwickUI::setAccessibleRole(this, QAccessible::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_root);
    for (auto signal : {&CoreModel::storesMade, &CoreModel::stateChanged, &CoreModel::coreStoppedChanged})
        connect(&m_model, signal, this, &MainWindow::choose);
    // Picks the first view directly, since the connections only bring later changes.
    choose();
    new WindowReader(this, [this](QWidget* window) {
        // The model gets the window before the callback runs, so the callback can already find it
        // there.
        m_model.dashboardWindow = window;
        if (m_options.appeared)
            m_options.appeared(window);
    });
}

void MainWindow::restorePlacement(Platform::Defaults& defaults)
{
    const std::optional<QByteArray> saved = defaults.data(geometryKey);
    // restoreGeometry() returns false for data it cannot use, and the default size then applies as
    // on a first run.
    if (saved && restoreGeometry(*saved))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    resize(defaultSize(screen ? std::optional<QSize>(screen->availableSize()) : std::nullopt));
}

void MainWindow::savePlacement(Platform::Defaults& defaults) const { defaults.setData(geometryKey, saveGeometry()); }

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Without a store of its own the window saves to the standard one; restorePlacement() must be
    // given the same store to find the geometry again.
    savePlacement(m_options.dashboard.defaults ? *m_options.dashboard.defaults : Platform::Defaults::standard());
    QWidget::closeEvent(event);
}

void MainWindow::choose()
{
    if (showsDashboard(m_model)) {
        if (m_dashboard)
            return;
        m_dashboard = new DashboardWindow(m_model, *m_model.dashboard(), m_options.dashboard);
        m_root->setContent(m_dashboard);
        // Shown and laid out now, at the window's size: a page built into it is laid out once, at its width.
        if (isVisible()) {
            // From the outside in: the root must have its size before its own layout can pass one
            // on to the dashboard.
            layout()->activate();
            m_root->layout()->activate();
            m_dashboard->show();
        }
        // Forgotten at once, so a later failure builds a new start view instead of stopping at the
        // check below.
        m_start = nullptr;
        return;
    }
    if (m_start)
        return;
    Platform::Clock& clock = m_options.dashboard.clock ? *m_options.dashboard.clock : Platform::Clock::system();
    m_start = new StartView(m_model, m_options.feedbackButton, clock);
    m_root->setContent(m_start);
    m_dashboard = nullptr;
}

} // namespace DodiZavudiApp
