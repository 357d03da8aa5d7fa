#pragma once

#include <QtGlobal>

namespace DodiZavudiKit {

// The About window: a fixed width and a height that follows its measured content, limited by the screen.
struct AboutMetrics {
    static constexpr qreal width = 460;
    static constexpr qreal minHeight = 320;

    static qreal contentHeight(qreal measured, qreal visibleHeight);
};

struct AboutFit {
    enum class Step { none, center, resize };

    qreal contentHeight = AboutMetrics::minHeight;
    bool measured = false;

    bool operator==(const AboutFit&) const = default;

    AboutFit(qreal measuredHeight, qreal visibleHeight);

    // A window is never placed on a guess.
    Step step(bool visible, bool placed, qreal currentContentHeight) const;
};

} // namespace DodiZavudiKit
