#pragma once

#include "Platform/Clock.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QUuid>

#include <functional>

namespace DodiZavudiKit {

// A floating tip next to its anchor, above it when there is room, kept inside the viewport.
struct FloatingTipPlacement {
    static constexpr double gap = 6;
    static constexpr double margin = 8;

    static QPointF origin(QRectF anchor, QSizeF size, QSizeF viewport);
};

// Knows every open tip's close action; closes them all on a resize, and on a scroll unless a view
// asked for a short hold before it scrolls the page itself.
class FloatingTipRegistry {
public:
    using Now = std::function<Platform::Clock::Duration()>;

    // The default reads the continuous clock, so a change of the wall clock cannot stretch a hold.
    explicit FloatingTipRegistry(Now now = [] { return Platform::Clock::system().now(); });

    void registerTip(const QUuid& tip, std::function<void()> close);
    void unregister(const QUuid& tip);
    void holdScroll(double seconds);
    void scrolled();
    void resized();

private:
    void closeAll();

    Now m_now;
    QHash<QUuid, std::function<void()>> m_closers;
    std::optional<Platform::Clock::Duration> m_holdUntil; // none: the distant past
};

} // namespace DodiZavudiKit
