#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"

#include <QSizeF>

namespace BramwickUICore {

struct RingGaugeSpec {
    qreal fraction = 0;
    DynamicColor color;
    QString center;
    std::optional<QString> caption;
    qreal lineWidth = 8;
    DynamicColor track;
};

struct SpeedometerSpec {
    qreal fraction = 0;
    QString value;
    std::optional<QString> caption;
    DynamicColor track;
};

// The half-circle dial in a canvas of the size: centre near the bottom, radius and stroke width.
struct SpeedometerDial {
    QPointF centre;
    qreal radius = 0;
    qreal stroke = 0;
};
SpeedometerDial speedometerDial(const QSizeF& canvas);
// Where the needle ends, from the left end (0) over the top to the right end (1).
QPointF speedometerNeedleEnd(const SpeedometerDial& dial, qreal fraction);

// A ring filled clockwise from twelve o'clock with the texts in its middle, square in the frame.
ChartDrawing ringGaugeDrawing(const RingGaugeSpec& spec, const QSizeF& size);
// The dial (2 : 1, fitted), then the value and the caption under it, centred as one stack.
ChartDrawing speedometerDrawing(const SpeedometerSpec& spec, const QSizeF& size);

} // namespace BramwickUICore
