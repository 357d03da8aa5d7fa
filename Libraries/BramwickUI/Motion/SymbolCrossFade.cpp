/*
 * Draws a symbol that changes by cross-fading, for an owner widget that calls paint() from its own
 * painting. setSymbol() keeps the outgoing name and starts the animation, whose steps ask the
 * owner to repaint; paint() derives both symbols' scale and opacity from the one progress value.
 * The owner is used without a null check.
 */
#include "BramwickUI/Motion/SymbolCrossFade.h"

#include "Platform/SymbolImages.h"

#include <QPainter>
#include <QWidget>

namespace BramwickUI {

namespace {

void paintScaled(QPainter& painter, const QRectF& rect, const QString& name, qreal scale, qreal opacity, int weight,
                 const QColor& color)
{
    if (name.isEmpty() || opacity <= 0)
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    // Scaling works from the origin, so the rect's centre is moved there and back to keep the
    // symbol in place.
    const QPointF centre = rect.center();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    Platform::SymbolImages::paint(painter, rect, name, weight, color);
    painter.restore();
}

} // namespace

SymbolCrossFade::SymbolCrossFade(QWidget* owner, AnimationClock& clock) : m_owner(owner), m_animation(clock)
{
    m_animation.jumpTo(1);
    m_animation.setOnStep([this] { m_owner->update(); });
    m_animation.setOnFinished([this] { m_previous.clear(); });
}

void SymbolCrossFade::setSymbol(const QString& name)
{
    if (name == m_symbol)
        return;
    // With nothing to fade from, or nobody watching, the new name appears at once.
    const bool first = m_symbol.isEmpty();
    m_previous = std::exchange(m_symbol, name);
    if (first || !m_owner->isVisible()) {
        m_previous.clear();
        m_animation.jumpTo(1);
        m_owner->update();
        return;
    }
    m_animation.start(0, 1, duration, QEasingCurve::InOutQuad);
    m_owner->update();
}

void SymbolCrossFade::paint(QPainter& painter, const QRectF& rect, int fontWeight, const QColor& color) const
{
    // Halfway, at 0.5, both symbols are drawn at scale 0.75 and half opacity; at 1 only the new
    // one is drawn, full size.
    const qreal progress = m_animation.value();
    if (progress < 1)
        paintScaled(painter, rect, m_previous, 1 - 0.5 * progress, 1 - progress, fontWeight, color);
    paintScaled(painter, rect, m_symbol, 0.5 + 0.5 * progress, progress, fontWeight, color);
}

} // namespace BramwickUI
