#pragma once

#include "DodiZavudiKit/Models/Chart/HeatmapView.h"

#include <QHashFunctions>

namespace DodiZavudiKit {

struct HeatmapGeometry {
    static constexpr double minCell = 11;
    static constexpr double gap = 3;

    // The edge that fills the width with the weeks, or the smallest edge when they do not fit.
    static double cellSize(double width, qint64 weeks);
};

struct HeatmapPosition {
    qint64 week = 0;
    qint64 day = 0;
    bool operator==(const HeatmapPosition&) const = default;
};

inline size_t qHash(const HeatmapPosition& position, size_t seed = 0)
{
    return qHashMulti(seed, position.week, position.day);
}

using HeatmapWeeks = QList<QList<std::optional<HeatmapCell>>>;

// Keyboard focus over a heat-map grid; it never lands on a position without a cell.
struct HeatmapKeyboard {
    enum class ArrowKey { left, right, up, down };

    static std::optional<HeatmapCell> cell(HeatmapPosition at, const HeatmapWeeks& weeks);
    static std::optional<HeatmapPosition> initialCell(const HeatmapWeeks& weeks,
                                                      const std::optional<QString>& selectedDay);
    static HeatmapPosition move(HeatmapPosition from, ArrowKey key, const HeatmapWeeks& weeks);
};

} // namespace DodiZavudiKit
