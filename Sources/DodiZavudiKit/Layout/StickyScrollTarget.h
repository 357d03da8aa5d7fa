#pragma once

#include <QString>

#include <algorithm>

namespace DodiZavudiKit {

// Scroll anchors, and how far below the sticky page header a scrolled-to section lands.
struct StickyScrollTarget {
    static QString anchorID(const QString& id) { return QStringLiteral("scrollAnchor.") + id; }
    static double anchorOffset(double headerHeight, double margin) { return margin + std::max(headerHeight, 0.0); }
};

} // namespace DodiZavudiKit
