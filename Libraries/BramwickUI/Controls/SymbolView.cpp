/*
 * Paints a symbol over the whole widget in a colour that is resolved at each paint.
 */
#include "BramwickUI/Controls/SymbolView.h"

#include "BramwickUI/Resolve.h"
#include "Platform/SymbolImages.h"

#include <QPainter>
#include <QtMath>

namespace BramwickUI {

SymbolView::SymbolView(const QString& name, qreal pointSize, QFont::Weight weight, const ColorSource& color,
                       QWidget* parent)
    : QWidget(parent), m_name(name), m_pointSize(pointSize), m_weight(weight), m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Lets clicks and hover reach the widget beneath, so a symbol laid over a button doesn't block
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setColor(const ColorSource& color)
{
    m_color = color;
    update();
}

// Rounded up so that a fractional size isn't cut: 11.5 gives 12 by 12.
QSize SymbolView::sizeHint() const { return QSize(qCeil(m_pointSize), qCeil(m_pointSize)); }

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Platform::SymbolImages::paint(painter, QRectF(rect()), m_name, m_weight, m_color.resolvedIn(this));
}

} // namespace BramwickUI
