#include "BramwickUI/Family/FamilyOrbitBackdrop.h"

#include "BramwickUI/Family/FamilyOrbitGlass.h"

#include <QPainter>

namespace BramwickUI {

namespace {
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The picture over the whole of `bounds`, keeping its proportions, cut at the sides that overhang.
void drawFilling(QPainter& painter, const QRectF& bounds, const QImage& image)
{
    const QSizeF picture = QSizeF(image.size()) / image.devicePixelRatio();
    const QSizeF filled = picture.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(bounds.center() - QPointF(filled.width() / 2, filled.height() / 2), filled);
    painter.save();
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}
} // namespace

void FamilyOrbitBackdrop::paint(QPainter& painter, const QRectF& bounds, const QColor& surface,
                                bool reduceTransparency) const
{
    if (reduceTransparency) {
        painter.fillRect(bounds, withAlpha(surface, 1));
        return;
    }
    switch (m_kind) {
    case Kind::snapshot:
        painter.fillRect(bounds, withAlpha(surface, 1));
        if (!m_image.isNull())
            drawFilling(painter, bounds, m_image);
        painter.fillRect(bounds, withAlpha(surface, FamilyOrbitGlass::tintOpacity));
        break;
    case Kind::material:
        // Nothing blurs live behind a widget: the material is its tint alone, as the kit's other glass.
        painter.fillRect(bounds, withAlpha(surface, FamilyOrbitGlass::materialTintOpacity));
        break;
    case Kind::tint:
        painter.fillRect(bounds, withAlpha(surface, FamilyOrbitGlass::tintOpacity));
        break;
    }
}

} // namespace BramwickUI
