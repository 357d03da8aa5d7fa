#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"

#include <QSizeF>

namespace BramwickUICore {

struct ChargeBarShapes {
    qreal fraction = 0;
    std::optional<qreal> marker;
    DynamicColor color;
    DynamicColor track;
    // The marker, the symbol and the text.
    DynamicColor ink;
    QString text;
    std::optional<QString> symbol;
};

// Stored share of a charge bar: clamped to 0...1, a non-finite share is 0.
qreal chargeFraction(qreal fraction);
// "13 %": the share in whole percent, halves away from zero, with a blank before the sign.
QString chargePercentText(qreal fraction);
// Track, fill (never narrower than the bar is high), the dashed marker strictly inside the bar, then
// the symbol and the text from the leading edge.
ChartDrawing chargeBarDrawing(const ChargeBarShapes& bar, const QSizeF& size);

} // namespace BramwickUICore
