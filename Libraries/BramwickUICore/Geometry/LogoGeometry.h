#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

namespace BramwickUICore {

// The maker's logo on a 40-unit grid: a blue rounded square with one open white stroke.
struct LogoGeometry {
    static QColor fill() { return QColor(0x2F, 0x45, 0xE6); }
    // The logo's square side inside a proposal: the smaller side.
    static qreal side(const QSizeF& proposal) { return qMin(proposal.width(), proposal.height()); }
    static qreal cornerRadius(qreal side) { return side * 0.25; }
    static qreal lineWidth(qreal side) { return side * 3 / 40; }
    // The stroke, measured from the rectangle's top-left corner with its smaller side.
    static QPainterPath strokePath(const QRectF& rect);
};

} // namespace BramwickUICore
