#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"

#include <QSizeF>

namespace BramwickUICore {

struct ColumnChartSpec {
    QStringList labels;
    QList<qreal> values;
    DynamicColor color;
};

qreal columnChartTop(const QList<qreal>& values);
// Indices of the category labels drawn: the first, the middle and the last, each once.
QList<qsizetype> columnChartLabels(qsizetype count);
// The slot under x, clamped to the first and last column; none without values.
std::optional<int> columnChartHover(qsizetype count, qreal width, qreal x);
// 14 points right of the slot's centre, kept between 8 and width - 170.
qreal columnChartTipX(qsizetype count, qreal width, int index);

ChartDrawing columnChartDrawing(const ColumnChartSpec& spec, const QSizeF& size, std::optional<int> hover);

} // namespace BramwickUICore
