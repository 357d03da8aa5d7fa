#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"

#include <QSizeF>

namespace BramwickUICore {

struct HeatmapSpec {
    QStringList rowLabels;
    QStringList columnLabels;
    QList<QList<std::optional<qreal>>> values;
    DynamicColor color;
    DynamicColor empty;
};

struct HeatmapCell {
    int row = 0;
    int column = 0;
    bool operator==(const HeatmapCell&) const = default;
};

// Cell sizes: a 30-point label column on the left and a 16-point label strip at the bottom.
struct HeatmapGrid {
    int rows = 1;
    int columns = 1;
    qreal cellWidth = 0;
    qreal cellHeight = 0;
};
HeatmapGrid heatmapGrid(const HeatmapSpec& spec, const QSizeF& size);

// Linear from 0.08 at nothing to 1 at the largest value; negative and infinite values stay at 0.08.
qreal heatmapOpacity(qreal value, qreal largest);
// Indices of the column labels drawn: all up to 11, then every n / 6-th.
QList<qsizetype> heatmapColumnLabels(qsizetype count);
// The grid position under the pointer, also where a ragged row has no cell; none outside the grid.
std::optional<HeatmapCell> heatmapCellAt(const HeatmapSpec& spec, const QSizeF& size, const QPointF& at);
// The frame of a grid position.
QRectF heatmapCellRect(const HeatmapSpec& spec, const QSizeF& size, const HeatmapCell& cell);
// 14 points right of the hovered column, 60 above its row, kept inside the view.
QPointF heatmapTipPlace(const HeatmapSpec& spec, const QSizeF& size, const HeatmapCell& cell);

ChartDrawing heatmapDrawing(const HeatmapSpec& spec, const QSizeF& size);

} // namespace BramwickUICore
