/*
 * Hosts the About page and turns two inputs, the content's measured height and the binding's
 * visible height, into one fit. A change in either, or showing the window, runs report, which
 * passes a new fit to the binding and asks it to place the window. The window owns its feedback
 * controller, while the model and the binding are references that must outlive it.
 */
#include "DodiZavudiApp/Shell/AboutWindow.h"

#include "BramwickUI/AccessibleRole.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Shell/AboutPage.h"
#include "DodiZavudiApp/Window/AboutWindowBinding.h"
#include "DodiZavudiApp/Window/SurfaceChoiceRoot.h"

#include "DodiZavudiKit/App/Feedback/FeedbackController.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::AboutFit;
using DodiZavudiKit::AboutMetrics;

// m_feedback is declared before m_page, so the controller is already moved in when the page
// receives a reference to it.
AboutWindow::AboutWindow(CoreModel& model, AboutWindowBinding& binding,
                         std::unique_ptr<DodiZavudiKit::FeedbackController> feedback, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_model(model), m_binding(binding),
      m_feedback(std::move(feedback)), m_page(new AboutPage(model, *m_feedback, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    BramwickUI::setAccessibleRole(this, QAccessible::Window);
    // The palette of the user's surface, under the page.
    DodiZavudiUI::installDashboardPaletteRoot(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SurfaceChoiceRoot(model, m_page, this));
    resize(int(AboutMetrics::width), int(AboutMetrics::minHeight));
    setWindowTitle(title(model));
    connect(&model, &CoreModel::messagesChanged, this, [this] { setWindowTitle(title(m_model)); });
    connect(m_page, &AboutPage::heightMeasured, this, [this](int height) {
        m_measured = height;
        report();
    });
    connect(&binding, &AboutWindowBinding::visibleHeightChanged, this, &AboutWindow::report);
}

// Defined here, where FeedbackController is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
AboutWindow::~AboutWindow() = default;

QString AboutWindow::title(const CoreModel& model)
{
    static const QString fixed = QStringLiteral("Lumo Health");
    return model.messages() ? model.messages()->text(QStringLiteral("main.window.about"), {}, fixed) : fixed;
}

AboutFit AboutWindow::fit() const { return AboutFit(m_measured, m_binding.visibleHeight()); }

void AboutWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_binding.track(this);
    // Forgetting the last fit makes every show place the window, even when nothing changed while
    // it was hidden.
    m_reported.reset();
    report();
}

void AboutWindow::report()
{
    // Only a changed fit goes to the binding; the first one when the window shows.
    const AboutFit current = fit();
    // An empty m_reported differs from any fit. Heights measured while hidden are not lost, since
    // m_measured keeps them for showEvent.
    if (m_reported == current || !isVisible())
        return;
    m_reported = current;
    ++m_fitsReported;
    m_binding.setLastFit(current);
    m_binding.place();
}

} // namespace DodiZavudiApp
