/*
 * Puts the About content in a scroll area that does not size it on its own. On each height the
 * content reports, the page gives it that height at its unchanged width and then passes the number
 * on to the window.
 */
#include "DodiZavudiApp/Shell/AboutPage.h"

#include "DodiZavudiApp/Shell/AboutContent.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>

namespace DodiZavudiApp {

AboutPage::AboutPage(CoreModel& model, DodiZavudiKit::FeedbackController& feedback, QWidget* parent)
    : QScrollArea(parent), m_content(new AboutContent(model, feedback))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setWidget(m_content);
    // The scroll area makes its widget paint the window colour; the page's own background shows instead.
    m_content->setAutoFillBackground(false);
    connect(m_content, &AboutContent::heightChanged, this, [this](int height) {
        m_content->resize(m_content->width(), height);
        Q_EMIT heightMeasured(height);
    });
}

void AboutPage::paintEvent(QPaintEvent* event)
{
    // Fills the viewport, not the scroll area itself, because a scroll area's paint events are
    // meant for its viewport.
    QPainter(viewport()).fillRect(viewport()->rect(), DodiZavudiUI::paletteOf(this).bg);
    QScrollArea::paintEvent(event);
}

} // namespace DodiZavudiApp
