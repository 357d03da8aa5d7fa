/*
 * Paints a square logo tile centred in the widget, with its measures taken from LogoGeometry on
 * each paint, so nothing needs updating on a resize.
 */
#include "DodiZavudiUI/Dashboard/Brand/BramwickLogo.h"

#include "BramwickUICore/Geometry/LogoGeometry.h"

#include <QPainter>

namespace DodiZavudiUI {

using BramwickUICore::LogoGeometry;

BramwickLogo::BramwickLogo(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts consult heightForWidth() only when the policy carries this flag; without it the
    // widget would not be offered a square.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRectF BramwickLogo::tileRect() const
{
    const qreal side = LogoGeometry::side(QSizeF(size()));
    QRectF tile(0, 0, side, side);
    tile.moveCenter(QRectF(rect()).center());
    return tile;
}

void BramwickLogo::paintEvent(QPaintEvent*)
{
    const QRectF tile = tileRect();
    // Without any area there is nothing to draw, so no painter is opened.
    if (tile.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = LogoGeometry::cornerRadius(tile.width());
    painter.setPen(Qt::NoPen);
    painter.setBrush(LogoGeometry::fill());
    painter.drawRoundedRect(tile, radius, radius);
    // Width and path both derive from the tile, so the stroke scales with it.
    QPen pen(Qt::white, LogoGeometry::lineWidth(tile.width()), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(LogoGeometry::strokePath(tile));
}

} // namespace DodiZavudiUI
