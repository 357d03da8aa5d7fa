#include "DodiZavudiKit/Chart/FloatingTips.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiKit {

QPointF FloatingTipPlacement::origin(QRectF anchor, QSizeF size, QSizeF viewport)
{
    const double x = std::clamp(anchor.center().x() - size.width() / 2, margin,
                                std::max(viewport.width() - size.width() - margin, margin));
    double y = anchor.top() - size.height() - gap;
    if (y < margin) {
        const double below = anchor.bottom() + gap;
        const double limit = viewport.height() - size.height() - margin;
        y = limit >= margin ? std::min(below, limit) : std::min(below, margin);
    }
    // std::round takes halves away from zero.
    return {std::round(x), std::round(y)};
}

FloatingTipRegistry::FloatingTipRegistry(Now now) : m_now(std::move(now)) {}

void FloatingTipRegistry::registerTip(const QUuid& tip, std::function<void()> close)
{
    m_closers.insert(tip, std::move(close));
}

void FloatingTipRegistry::unregister(const QUuid& tip) { m_closers.remove(tip); }

void FloatingTipRegistry::holdScroll(double seconds)
{
    m_holdUntil =
        m_now() + std::chrono::duration_cast<Platform::Clock::Duration>(std::chrono::duration<double>(seconds));
}

void FloatingTipRegistry::scrolled()
{
    if (!m_holdUntil || m_now() > *m_holdUntil)
        closeAll();
}

void FloatingTipRegistry::resized() { closeAll(); }

void FloatingTipRegistry::closeAll()
{
    // Taken first: a close action that opens or closes tips works on the new, empty map.
    const QHash<QUuid, std::function<void()>> closing = std::exchange(m_closers, {});
    for (const auto& close : closing)
        close();
}

} // namespace DodiZavudiKit
