#include "DodiZavudiApp/Shell/AboutWindow.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Shell/AboutPage.h"
#include "DodiZavudiApp/Window/SurfaceChoiceRoot.h"

#include "DodiZavudiKit/App/FeedbackController.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::AboutFit;
using DodiZavudiKit::AboutMetrics;

AboutWindow::AboutWindow(CoreModel& model, std::unique_ptr<DodiZavudiKit::FeedbackController> feedback,
                         DashboardFinder dashboard, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_model(model)
    , m_feedback(std::move(feedback))
    , m_dashboard(std::move(dashboard))
    , m_page(new AboutPage(model, *m_feedback, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The palette of the user's surface, under the page.
    DodiZavudiUI::installDashboardPaletteRoot(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SurfaceChoiceRoot(model, m_page, this));
    setFixedWidth(int(AboutMetrics::width));
    resize(int(AboutMetrics::width), int(m_lastFit.contentHeight));
    setWindowTitle(title(model));
    connect(&model, &CoreModel::messagesChanged, this, [this] { setWindowTitle(title(m_model)); });
    connect(m_page, &AboutPage::heightMeasured, this, [this](int height) { report(height); });
}

AboutWindow::~AboutWindow() = default;

QString AboutWindow::title(const CoreModel& model)
{
    static const QString fixed = QStringLiteral("Lumo Health");
    return model.messages() ? model.messages()->text(QStringLiteral("main.window.about"), {}, fixed) : fixed;
}

qreal AboutWindow::visibleHeight() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry().height() : 900;
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    report(m_measured);
}

void AboutWindow::report(qreal measured)
{
    m_measured = measured;
    const AboutFit fit(measured, visibleHeight());
    if (fit == m_lastFit && m_placed)
        return;
    const qreal current = m_lastFit.contentHeight;
    m_lastFit = fit;
    switch (fit.step(isVisible(), m_placed, current)) {
    case AboutFit::Step::none:
        return;
    case AboutFit::Step::center:
        place();
        return;
    case AboutFit::Step::resize:
        // A resize keeps the window's top left corner where it is.
        setFixedHeight(int(fit.contentHeight));
        ++m_placements;
        return;
    }
}

void AboutWindow::place()
{
    setFixedHeight(int(m_lastFit.contentHeight));
    QRect area;
    QWidget* dashboard = m_dashboard ? m_dashboard() : nullptr;
    if (dashboard && dashboard->isVisible() && !dashboard->isMinimized())
        area = dashboard->frameGeometry();
    else if (const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen())
        area = shown->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    m_placed = true;
    ++m_placements;
}

} // namespace DodiZavudiApp
