#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"
#include "BramwickUICore/Charts/FlowLayout.h"
#include "BramwickUICore/Charts/FlowNode.h"

namespace BramwickUICore::FlowBands {

// A band from the span a at x0 to the span b at x1, its edges eased by midpoint controls, filled
// with a horizontal gradient between the two colours.
ChartShape band(qreal x0, const FlowLayout::Span& a, qreal x1, const FlowLayout::Span& b, const DynamicColor& from,
                const DynamicColor& to);

ChartShape roundedBox(const QRectF& rect, qreal radius);

// Texts and symbols stacked top down and centred as a block on centreY.
struct Row {
    qreal height = 0;
    QList<ChartText> texts;
    QList<ChartSymbol> symbols;
};
void placeColumn(ChartDrawing& drawing, QList<Row> rows, qreal spacing, qreal centreY);

// A one-line text of the style in a frame of the width, as tall as its CSS line box.
ChartText line(const QString& text, const CSSFont& css, const DynamicColor& color, qreal left, qreal width,
               Qt::Alignment alignment);
Row textRow(const ChartText& text);

} // namespace BramwickUICore::FlowBands
