#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"

#include <QSizeF>

namespace BramwickUICore {

struct MiniLineSpec {
    QList<qreal> values;
    DynamicColor color;
    std::optional<qreal> ceiling;
    qreal lineWidth = 1.5;
    std::optional<qreal> reference;
    DynamicColor referenceColor;
};

struct MiniBarsSpec {
    QList<qreal> values;
    DynamicColor color;
    qreal ceiling = 1;
};

struct CompareOverlaySpec {
    QList<qreal> now;
    QList<qreal> before;
    DynamicColor color;
};

struct SignedLineSpec {
    QList<qreal> values;
    DynamicColor positive;
    DynamicColor negative;
    qreal lineWidth = 1.5;
};

// The small decorative charts, each from its values and the size it fills.
ChartDrawing miniLineDrawing(const MiniLineSpec& spec, const QSizeF& size);
ChartDrawing miniBarsDrawing(const MiniBarsSpec& spec, const QSizeF& size);
// `dim` is the colour of the earlier, dashed series.
ChartDrawing compareOverlayDrawing(const CompareOverlaySpec& spec, const QSizeF& size, const DynamicColor& dim);
// `zeroLine` is the colour of the dashed zero line.
ChartDrawing signedLineDrawing(const SignedLineSpec& spec, const QSizeF& size, const DynamicColor& zeroLine);

ChartStroke roundStroke(const DynamicColor& color, qreal width, QList<qreal> dash = {});
ChartShape stroked(const QPainterPath& path, const ChartStroke& stroke);

} // namespace BramwickUICore
