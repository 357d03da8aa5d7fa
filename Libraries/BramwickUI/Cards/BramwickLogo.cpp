/*
 * Draws the logo as a filled rounded square with white line work on top. Painting takes its square
 * from logoRect(), and derives both corner radius and line width from that square's side, so they
 * follow the widget's size.
 */
#include "BramwickUI/Cards/BramwickLogo.h"

#include "BramwickUI/Painting.h"
#include "BramwickUICore/Geometry/LogoGeometry.h"

#include <QPainter>

namespace BramwickUI {

using BramwickUICore::LogoGeometry;

BramwickLogo::BramwickLogo(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

QRectF BramwickLogo::logoRect() const
{
    const qreal side = LogoGeometry::side(QSizeF(size()));
    // Half the spare space goes on each side: a side of 60 in a 100 by 60 widget starts at x 20, y
    // 0.
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

void BramwickLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF square = logoRect();
    const qreal side = square.width();
    Painting::fill(painter, Shape::rounded(LogoGeometry::cornerRadius(side)), square, LogoGeometry::fill());
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, LogoGeometry::lineWidth(side), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(LogoGeometry::strokePath(square));
}

} // namespace BramwickUI
