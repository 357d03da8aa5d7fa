/*
 * Paints the capsule itself: the tint is resolved against this widget at each paint, while the
 * title stays white whatever the scheme.
 */
#include "DodiZavudiApp/SourceSettings/BrandButton.h"

#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Family/FamilyStyle.h"

#include <QPainter>

namespace DodiZavudiApp {

BrandButton::BrandButton(const QString& title, BramwickUICore::DynamicColor tint, QWidget* parent)
    : CapsuleButtonStyle(title, BramwickUI::CapsuleKind::primary, parent), m_tint(std::move(tint))
{
}

void BrandButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Set before the fill and the text, so a disabled or pressed button fades both alike.
    painter.setOpacity(BramwickUICore::FamilyStyle::controlOpacity(isEnabled(), isPressed()));
    const QRectF box(rect());
    BramwickUI::Painting::fill(painter, BramwickUI::Shape::capsule(), box, BramwickUI::resolved(m_tint, this));
    painter.setFont(font());
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, title());
}

} // namespace DodiZavudiApp
