/*
 * Supplies the day band's two child controls: an invisible hit area that turns state changes into
 * hover signals, and a text button painted in the family's secondary text colour.
 */
#include "BramwickUI/Family/DayBandControls.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QPainter>

namespace BramwickUI {

DayBandPiece::DayBandPiece(int index, const QString& label, QWidget* band) : ClickableControl(band), m_index(index)
{
    setAccessibleName(label);
    setFocusRingShown(false);
}

void DayBandPiece::stateChanged()
{
    // Comparing with the remembered state sends one signal per change of hover; other state
    // changes stay silent.
    if (isHovered() != m_wasHovered) {
        m_wasHovered = isHovered();
        Q_EMIT hoverChanged(m_index, m_wasHovered);
    }
}

DayBandDayButton::DayBandDayButton(const QString& symbol, const QString& label, QWidget* band)
    : ClickableControl(band), m_symbol(symbol)
{
    setAccessibleName(label);
    setFocusRingShown(false);
    setFont(BramwickUICore::systemFont(11, QFont::Normal));
}

void DayBandDayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor colour = tokenColor(BramwickTokens::FamilyTokens::textSecondary, this);
    // A disabled button keeps 35 percent of the colour's own alpha, so 0.8 becomes 0.28.
    if (!isEnabled())
        colour.setAlphaF(colour.alphaF() * 0.35);
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignCenter, m_symbol);
}

} // namespace BramwickUI
