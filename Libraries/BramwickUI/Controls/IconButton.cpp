/*
 * Paints one symbol in the middle of a fixed frame and takes its colour afresh at each paint, with
 * this widget as the context.
 */
#include "BramwickUI/Controls/IconButton.h"

#include "Platform/SymbolImages.h"

#include <QPainter>

namespace BramwickUI {

IconButton::IconButton(const QString& symbol, const QString& label, qreal pointSize, QFont::Weight weight,
                       const ColorSource& color, QSize frame, QWidget* parent)
    : ClickableControl(parent), m_symbol(symbol), m_pointSize(pointSize), m_weight(weight), m_color(color),
      m_frame(frame)
{
    setAccessibleName(label);
    setToolTip(label);
    setPointingHand(true);
    // Layouts hold the button to sizeHint(), which is the caller's frame and not the symbol's
    // size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(rect());
    // A square centred in the widget: a 16 point symbol in a 28 by 28 frame starts at 14 - 8 = 6
    // on both axes.
    const QRectF symbolBox(box.center().x() - m_pointSize / 2, box.center().y() - m_pointSize / 2, m_pointSize,
                           m_pointSize);
    Platform::SymbolImages::paint(painter, symbolBox, m_symbol, m_weight, m_color.resolvedIn(this));
    paintFocusRing(painter, hitShape());
}

} // namespace BramwickUI
