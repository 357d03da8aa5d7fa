/*
 * Draws translucent sidebar and card surfaces, and a glow on a card's edge that follows the
 * pointer. The drawing calls ask familyLightActive() first: without the light the surface falls
 * back to a plain colour, while border and glow are left out. FamilySpotlight takes the pointer
 * position from an event filter on the card and keeps it in m_pointer; a change asks the card to
 * repaint, and paint() turns the position into a gradient stroke.
 */
#include "BramwickUI/Family/FamilyGlass.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Painting.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

namespace {
Shape glassShape(FamilyGlassKind kind, std::optional<qreal> cornerRadius)
{
    // An explicit 0 overrides the kind's default: a card given 0 is a plain rectangle, while a
    // card given nothing gets a radius of 12.
    const qreal radius = cornerRadius.value_or(FamilyGlass::defaultCornerRadius(kind));
    return radius > 0 ? Shape::rounded(radius) : Shape::rectangle();
}
} // namespace

namespace FamilyGlass {

qreal defaultCornerRadius(FamilyGlassKind kind) { return kind == FamilyGlassKind::card ? 12 : 0; }

double fillOpacity(FamilyGlassKind kind) { return kind == FamilyGlassKind::card ? 0.62 : 0.55; }

void paint(QPainter& painter, const QRectF& rect, FamilyGlassKind kind, std::optional<qreal> cornerRadius,
           const QColor& plainSurface, const QWidget* widget)
{
    const Shape shape = glassShape(kind, cornerRadius);
    if (!familyLightActive(widget)) {
        Painting::fill(painter, shape, rect, plainSurface);
        return;
    }
    QColor fill = tokenColor(kind == FamilyGlassKind::card ? Tokens::card : Tokens::sidebar, widget);
    // Multiplied, not replaced, so a token's own translucency counts too: a card token with alpha
    // 0.5 ends at 0.31.
    fill.setAlphaF(fill.alphaF() * fillOpacity(kind));
    Painting::fill(painter, shape, rect, fill);
}

void paintBorder(QPainter& painter, const QRectF& rect, FamilyGlassKind kind, std::optional<qreal> cornerRadius,
                 const QWidget* widget)
{
    if (kind != FamilyGlassKind::card || !familyLightActive(widget))
        return;
    QColor border = tokenColor(Tokens::text, widget);
    border.setAlphaF(border.alphaF() * 0.1);
    Painting::strokeInside(painter, glassShape(kind, cornerRadius), rect, 1, border);
}

} // namespace FamilyGlass

FamilySpotlight::FamilySpotlight(QWidget* card, qreal cornerRadius)
    : QObject(card), m_card(card), m_cornerRadius(cornerRadius)
{
    // Without tracking, Qt sends moves only while a button is held.
    card->setMouseTracking(true);
    card->installEventFilter(this);
}

QRadialGradient FamilySpotlight::gradient(QPointF at, QSizeF size, const QColor& accent)
{
    const QPointF centre(size.width() > 0 ? at.x() : 0, size.height() > 0 ? at.y() : 0);
    QRadialGradient gradient(centre, endRadius);
    QColor start = accent;
    start.setAlphaF(accent.alphaF() * 0.9);
    QColor end = accent;
    end.setAlphaF(0);
    gradient.setColorAt(0, start);
    // With endRadius 180 the glow is gone 126 units from the pointer. The end colour is the accent
    // with alpha 0, so the glow fades without changing hue.
    gradient.setColorAt(fadeEnd, end);
    gradient.setColorAt(1, end);
    return gradient;
}

void FamilySpotlight::paint(QPainter& painter) const
{
    if (!m_pointer || !familyLightActive(m_card))
        return;
    const QRectF rect = QRectF(m_card->rect());
    const QRadialGradient glow = gradient(*m_pointer, rect.size(), tokenColor(Tokens::accent, m_card));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QBrush(glow), 1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The inset puts the middle of the 1 wide pen at 0.5, so the line covers 0 to 1 and is not
    // clipped at the card's edge.
    painter.drawPath(Shape::rounded(m_cornerRadius).path(rect.adjusted(0.5, 0.5, -0.5, -0.5)));
    painter.restore();
}

bool FamilySpotlight::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
            if (familyLightActive(m_card)) {
                const QPointF at = event->type() == QEvent::Enter ? static_cast<QEnterEvent*>(event)->position()
                                                                  : static_cast<QMouseEvent*>(event)->position();
                setPointer(at);
            } else {
                // The light went out with the pointer still over the card: the position is
                // forgotten, so the old spot does not glow when the light returns.
                setPointer(std::nullopt);
            }
            break;
        case QEvent::Leave:
            setPointer(std::nullopt);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FamilySpotlight::setPointer(std::optional<QPointF> pointer)
{
    if (pointer == m_pointer)
        return;
    m_pointer = pointer;
    m_card->update();
}

} // namespace BramwickUI
