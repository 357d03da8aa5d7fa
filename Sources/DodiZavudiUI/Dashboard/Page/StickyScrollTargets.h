#pragma once

#include <QString>

#include <algorithm>

namespace DodiZavudiUI {

// The anchor ids of scroll targets and where they sit above their card.
struct StickyScrollTargets {
    static QString anchorID(const QString& id) { return QStringLiteral("scrollAnchor.") + id; }
    static double anchorOffset(double headerHeight, double margin) { return margin + std::max(headerHeight, 0.0); }
};

} // namespace DodiZavudiUI
