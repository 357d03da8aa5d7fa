/*
 * Supplies the pieces that flow diagrams and gauges are put together from. line creates a text
 * whose frame starts at 0, textRow wraps it into a row, and placeColumn sets the final vertical
 * position and appends it to the drawing, so any top set earlier is lost.
 */
#include "BramwickUICore/Charts/FlowBands.h"

namespace BramwickUICore {

QString flowAccessibleValue(const QList<FlowNode>& nodes)
{
    QStringList parts;
    for (const FlowNode& node : nodes)
        parts.append(node.label + u' ' + node.valueText);
    return parts.join(QStringLiteral(", "));
}

namespace FlowBands {

ChartShape band(qreal x0, const FlowLayout::Span& a, qreal x1, const FlowLayout::Span& b, const DynamicColor& from,
                const DynamicColor& to)
{
    const qreal xm = (x0 + x1) / 2;
    ChartShape shape;
    shape.path.moveTo(x0, a.y);
    shape.path.cubicTo(xm, a.y, xm, b.y, x1, b.y);
    // The lower edge runs back from right to left, so the outline encloses the area between both
    // edges.
    shape.path.lineTo(x1, b.maxY());
    shape.path.cubicTo(xm, b.maxY(), xm, a.maxY(), x0, a.maxY());
    shape.path.closeSubpath();
    shape.gradient = ChartGradient{QPointF(x0, 0), QPointF(x1, 0), from, to};
    return shape;
}

ChartShape roundedBox(const QRectF& rect, qreal radius)
{
    ChartShape shape;
    shape.path.addRoundedRect(rect, radius, radius);
    return shape;
}

void placeColumn(ChartDrawing& drawing, QList<Row> rows, qreal spacing, qreal centreY)
{
    // There is one gap fewer than rows. Two rows of 20 with spacing 2 around 50 make 42, so the
    // first starts at 29.
    qreal total = spacing * qreal(std::max<qsizetype>(rows.size() - 1, 0));
    for (const Row& row : rows)
        total += row.height;
    qreal top = centreY - total / 2;
    for (Row& row : rows) {
        for (ChartText& text : row.texts) {
            // Content lower than its row is centred in it: an 11 point symbol in a 17.25 point row
            // moves down by 3.125.
            text.frame.moveTop(top + (row.height - text.frame.height()) / 2);
            drawing.texts.append(text);
        }
        for (ChartSymbol& symbol : row.symbols) {
            symbol.frame.moveTop(top + (row.height - symbol.frame.height()) / 2);
            drawing.symbols.append(symbol);
        }
        top += row.height + spacing;
    }
}

ChartText line(const QString& text, const CSSFont& css, const DynamicColor& color, qreal left, qreal width,
               Qt::Alignment alignment)
{
    return {text, css, color, QRectF(left, 0, width, css.size * css.lineHeight), alignment};
}

Row textRow(const ChartText& text) { return {text.frame.height(), {text}, {}}; }

} // namespace FlowBands

} // namespace BramwickUICore
