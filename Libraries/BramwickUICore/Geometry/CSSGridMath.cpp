/*
 * Lays out items in rows of equal columns. rows() settles the column count and width and measures
 * the items through heightOf; size() adds up the row heights and gaps, and place() turns the same
 * rows into rectangles. Size and cells therefore agree as long as both get the same width and
 * heightOf answers alike.
 */
#include "BramwickUICore/Geometry/CSSGridMath.h"

#include "BramwickUICore/Geometry/ChartMath.h"

#include <cmath>

namespace BramwickUICore {

CSSGridMath::Rows CSSGridMath::rows(const CSSGridOptions& options, qsizetype count, qreal width,
                                    const HeightForWidth& heightOf)
{
    Rows result;
    result.columns = ChartMath::gridColumns(width, options.minWidth, options.spacing, count, options.columns);
    // Three columns in 320 with gaps of 10 get (320 - 20) / 3 = 100 each. gridColumns() returns at
    // least 1, so this division and the loop's stride below never see a zero.
    const qreal columnWidth = (width - options.spacing * (result.columns - 1)) / result.columns;
    // A fixed column count can need more gap than there is width; the columns then shrink to 0
    // instead of going negative.
    result.columnWidth = std::isnan(columnWidth) || columnWidth < 0 ? 0 : columnWidth;
    for (qsizetype start = 0; start < count; start += result.columns) {
        qreal tallest = 0;
        for (qsizetype index = start; index < std::min<qsizetype>(start + result.columns, count); ++index)
            tallest = std::max(tallest, heightOf(index, result.columnWidth));
        result.heights.append(tallest);
    }
    return result;
}

QSizeF CSSGridMath::size(const CSSGridOptions& options, qsizetype count, std::optional<qreal> proposedWidth,
                         const HeightForWidth& heightOf)
{
    const qreal width = proposedWidth.value_or(openWidth);
    if (count == 0)
        return {width, 0};
    const Rows laidOut = rows(options, count, width, heightOf);
    // There is one gap fewer than rows; without the early return above, an empty grid would come
    // out at minus one gap.
    qreal height = options.rowGap() * qreal(laidOut.heights.size() - 1);
    for (qreal rowHeight : laidOut.heights)
        height += rowHeight;
    return {width, height};
}

QList<QRectF> CSSGridMath::place(const CSSGridOptions& options, qsizetype count, const QRectF& bounds,
                                 const HeightForWidth& heightOf)
{
    QList<QRectF> cells;
    if (count == 0)
        return cells;
    // rows() asks every child once at the column width; their own heights are kept from that.
    QList<qreal> childHeights(count);
    const Rows laidOut = rows(options, count, bounds.width(), [&](qsizetype index, qreal width) {
        return childHeights[index] = heightOf(index, width);
    });
    qreal y = bounds.top();
    for (qsizetype row = 0; row < laidOut.heights.size(); ++row) {
        const qreal rowHeight = laidOut.heights.at(row);
        for (int column = 0; column < laidOut.columns; ++column) {
            const qsizetype index = row * laidOut.columns + column;
            // The last row may be short: with 5 items in 3 columns, row 1 stops at column 2, where
            // the index would be 5.
            if (index >= count)
                break;
            const qreal x = bounds.left() + (laidOut.columnWidth + options.spacing) * column;
            const qreal height = options.stretch ? rowHeight : childHeights.at(index);
            cells.append(QRectF(x, y, laidOut.columnWidth, height));
        }
        y += rowHeight + options.rowGap();
    }
    return cells;
}

} // namespace BramwickUICore
