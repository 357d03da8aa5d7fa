/*
 * Draws a title as link text whose colour follows the hover state. The size hint and the painting
 * use the same font and title, so the text fits the fixed size it asked for.
 */
#include "BramwickUI/Controls/LinkButton.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUICore/Colour/BW.h"

#include <QPainter>

namespace BramwickUI {

LinkButton::LinkButton(const QString& title, const LinkButtonStyle& style, QWidget* parent)
    : ClickableControl(parent), m_title(title), m_style(style)
{
    setAccessibleName(title);
    setPointingHand(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LinkButton::setTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    // The size hint depends on the title, so the layout has to ask for it again; update() alone
    // would repaint the new title in the old width.
    updateGeometry();
    update();
}

// Read at paint time, so a theme or hover change needs only a repaint and no stored colour.
QColor LinkButton::textColor() const
{
    // The link look has no disabled state of its own, so plain hover decides.
    return resolved(isHovered() ? Environment::of(this).bramwickTheme().accent : BramwickUICore::BW::mist(), this);
}

QSize LinkButton::sizeHint() const { return TextLine::paddedSize(m_style.css(), m_title); }

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TextLine::paint(painter, m_style.css(), QRectF(rect()), m_title, textColor());
    paintFocusRing(painter, hitShape());
}

} // namespace BramwickUI
