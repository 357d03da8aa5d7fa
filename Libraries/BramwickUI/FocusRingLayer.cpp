/*
 * Lays a child widget over a control and strokes an outline on it, with outline and colour asked
 * from the caller's functions at each paint. An event filter on the control shows, hides and
 * refits the layer.
 */
#include "BramwickUI/FocusRingLayer.h"

#include <QEvent>
#include <QPainter>

namespace BramwickUI {

FocusRingLayer::FocusRingLayer(QWidget* control, Outline outline, Colour colour, double width)
    : QWidget(control), m_outline(std::move(outline)), m_colour(std::move(colour)), m_width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(control->rect());
    hide();
    control->installEventFilter(this);
}

bool FocusRingLayer::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = parentWidget();
    if (watched == control) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            setVisible(control->hasFocus());
            // Children added to the control after the layer would otherwise stack above it.
            raise();
            break;
        case QEvent::Resize:
            setGeometry(control->rect());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRingLayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_colour(), m_width));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so half of it would fall outside the layer: a width of 3
    // insets each side by 1.5.
    const double inset = m_width / 2;
    painter.drawPath(m_outline(QRectF(rect()).adjusted(inset, inset, -inset, -inset)));
}

} // namespace BramwickUI
