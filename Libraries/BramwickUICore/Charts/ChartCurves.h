#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"

namespace BramwickUICore::ChartCurves {

// An open path through every point with horizontal tangents, never overshooting its neighbours.
QPainterPath smoothCurve(const QList<QPointF>& points);

// Share of the top a value reaches; negative, undefined and infinite values sit on the baseline.
qreal verticalFraction(qreal value, qreal top);

// The curve closed down to base, filled with the series colour fading out towards the bottom.
ChartShape areaUnder(const QPainterPath& curve, const QList<QPointF>& points, qreal base, const DynamicColor& color);

// Non-finite values count as 0, so no undefined coordinate reaches a path.
qreal finiteOrZero(qreal value);

} // namespace BramwickUICore::ChartCurves
