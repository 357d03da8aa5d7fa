#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <optional>

namespace BramwickUICore {

// A line as the charts stroke it; dashes are in points.
struct ChartStroke {
    DynamicColor color;
    qreal width = 1;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    QList<qreal> dash;
    // Evenly spaced colours along a line from `gradientFrom` to `gradientTo`, painted instead of the colour.
    QList<DynamicColor> gradient;
    QPointF gradientFrom;
    QPointF gradientTo;
};

// A two-stop linear gradient from `from` to `to`.
struct ChartGradient {
    QPointF from;
    QPointF to;
    DynamicColor start;
    DynamicColor end;
};

struct ChartShape {
    QPainterPath path;
    std::optional<DynamicColor> fill;
    std::optional<ChartGradient> gradient;
    std::optional<ChartStroke> stroke;
    std::optional<QRectF> clip;
};

// One line of plain text, tail-truncated to its frame and centred in it vertically.
struct ChartText {
    QString text;
    CSSFont css;
    DynamicColor color;
    QRectF frame;
    Qt::Alignment alignment = Qt::AlignLeft;
    // A soft halo behind the text, so it reads over a coloured band.
    std::optional<DynamicColor> shadow;
    // How far the text may shrink to fit before it is truncated.
    qreal minimumScale = 1;
};

// A named symbol in a square frame; a name the symbol set lacks draws nothing.
struct ChartSymbol {
    QString name;
    DynamicColor color;
    QRectF frame;
};

// The drawn width of a text in a style, so geometry can be computed without a paint device.
using TextMeasure = std::function<qreal(const QString&, const CSSFont&)>;

// What one chart draws, back to front, in points; views replay it and tests read it.
struct ChartDrawing {
    QList<ChartShape> shapes;
    QList<ChartText> texts;
    QList<ChartSymbol> symbols;
};

} // namespace BramwickUICore
