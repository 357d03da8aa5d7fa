/*
 * Ties the ring's running state to the widget's show and hide events, and fetches the colours anew
 * for each paint before choosing between an explicit and a derived track.
 */
#include "BramwickUI/Shell/BusySpinnerView.h"

#include <QPainter>

#include <cmath>

namespace BramwickUI {

BusySpinnerView::BusySpinnerView(qreal side, BusySpinner::Look look, Paint colours, QWidget* parent)
    : QWidget(parent), m_side(side), m_colours(std::move(colours)), m_spinner(new BusySpinner(this, look))
{
    // A fractional side rounds up so the ring's box fits: 12.5 gives a 13 by 13 widget with the
    // ring in a 12.5 square.
    const int whole = int(std::ceil(side));
    setFixedSize(whole, whole);
}

void BusySpinnerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_spinner->setRunning(true);
}

void BusySpinnerView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_spinner->setRunning(false);
}

void BusySpinnerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Colours colours = m_colours(this);
    const QRectF box(0, 0, m_side, m_side);
    if (colours.track)
        m_spinner->paint(painter, box, colours.arc, *colours.track);
    else
        m_spinner->paint(painter, box, colours.arc);
}

} // namespace BramwickUI
