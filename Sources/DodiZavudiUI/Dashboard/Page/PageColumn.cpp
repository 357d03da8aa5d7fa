/*
 * Centres one content widget in a column by hand, without a QLayout. Width decides the rest:
 * contentRect() turns it into the content's frame, heightForWidth() asks the content how tall it
 * is at that inner width, and the two event handlers apply the result. The family setting is
 * looked up anew each time, so a change shows at the next layout.
 */
#include "DodiZavudiUI/Dashboard/Page/PageColumn.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QEvent>
#include <QResizeEvent>

#include <cmath>

namespace DodiZavudiUI {

PageColumn::PageColumn(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content)
{
    content->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QRect PageColumn::contentRect(int width, bool family)
{
    using Style = PageColumnStyle;
    const double maxWidth = family ? Style::familyMaxWidth : Style::maxWidth;
    const double padding = family ? Style::familySidePadding : Style::sidePadding;
    // Off family pages a width of 1000 leaves 955.2, rounded to 955 at x 22; a width of 30 would
    // go negative and is held at 0.
    const double inner = std::max(std::min(maxWidth, width - 2 * padding), 0.0);
    return QRect(int(std::round((width - inner) / 2)), 0, int(std::round(inner)), 0);
}

bool PageColumn::familyPage() const
{
    const SurfaceHooksRef hooks = hooksOf(this);
    return hooks && hooks->familyPage;
}

QSize PageColumn::sizeHint() const
{
    const int width = m_content->sizeHint().width() + int(std::ceil(2 * PageColumnStyle::sidePadding));
    return QSize(width, heightForWidth(width));
}

QSize PageColumn::minimumSizeHint() const { return QSize(0, 0); }

int PageColumn::heightForWidth(int width) const
{
    const int inner = contentRect(width, familyPage()).width();
    return m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : m_content->sizeHint().height();
}

bool PageColumn::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // Content that grows need not resize the column, so no resize event can be counted on to
        // refit it.
        m_content->setGeometry(contentRect(width(), familyPage()).adjusted(0, 0, 0, heightForWidth(width())));
    }
    return QWidget::event(event);
}

void PageColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(contentRect(width(), familyPage()).adjusted(0, 0, 0, height()));
}

} // namespace DodiZavudiUI
