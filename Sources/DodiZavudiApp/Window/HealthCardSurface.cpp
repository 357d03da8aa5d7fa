/*
 * Draws a rounded card behind one content widget, choosing between a plain and a lit look on each
 * paint. The constructor stretches the content over the whole card and ties a spotlight to it.
 * Painting then layers fill, border and, when lit, the spotlight, whose pointer also decides
 * whether a highlight is reported.
 */
#include "DodiZavudiApp/Window/HealthCardSurface.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyGlass.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace DodiZavudiApp {

namespace Tokens = BramwickTokens::FamilyTokens;

HealthCardSurface::HealthCardSurface(QWidget* content, std::optional<QColor> fill, double cornerRadius, QWidget* parent)
    : QWidget(parent), m_fill(std::move(fill)), m_radius(cornerRadius),
      m_spotlight(new BramwickUI::FamilySpotlight(this, cornerRadius))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the content a child of this card, so Qt deletes it together with the card.
    layout->addWidget(content);
}

QRadialGradient HealthCardSurface::spot(QPointF at, QSizeF size, const QColor& accent)
{
    return BramwickUI::FamilySpotlight::gradient(at, size, accent);
}

bool HealthCardSurface::showsHighlight() const
{
    return BramwickUI::familyLightActive(this) && m_spotlight->pointer().has_value();
}

void HealthCardSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool lit = BramwickUI::familyLightActive(this);
    // The line sits inside the edge.
    const QRectF inner = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(inner, m_radius, m_radius);
    QColor fill = m_fill.value_or(DodiZavudiUI::paletteOf(this).card);
    QColor border = BramwickUI::resolved(BramwickUICore::BW::line(), this);
    if (lit) {
        // Under the light a fill given to the constructor is ignored.
        fill = BramwickUI::tokenColor(Tokens::card, this);
        // Scaling keeps the token's own transparency: an alpha of 0.5 becomes 0.31, an opaque
        // token 0.62.
        fill.setAlphaF(fill.alphaF() * litFillOpacity);
        border = BramwickUI::tokenColor(Tokens::text, this);
        border.setAlphaF(border.alphaF() * litBorderOpacity);
    }
    // The border follows the fill so that the fill cannot cover the line's inner half.
    painter.fillPath(shape, fill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
    if (lit)
        m_spotlight->paint(painter);
}

} // namespace DodiZavudiApp
