/*
 * Lays out tiles by taking the column count and width from TileGridMath, letting it pack the spans
 * into rows, and turning each row into x positions, widths and a height. The caller supplies
 * heights through a callback, asked only for tiles without a fixed height.
 */
#include "BramwickUICore/Board/TileGridRows.h"

#include "BramwickUICore/Board/TileGridMath.h"

#include <algorithm>

namespace BramwickUICore {

QList<TileGridRow> TileGridRows::rows(const QList<TileGridCell>& cells, double width, double minWidth, double spacing,
                                      const HeightForWidth& heightOf)
{
    const int columns = TileGridMath::columns(width, minWidth, spacing, maxColumns);
    const double columnWidth = TileGridMath::columnWidth(width, columns, spacing);
    QList<TileGridMath::Item> items;
    items.reserve(cells.size());
    // Each item's id is its cell index as text, which leads from a packed item back to its cell.
    for (qsizetype i = 0; i < cells.size(); ++i)
        items.append({QString::number(i), cells[i].span, cells[i].autoWiden});
    QList<TileGridRow> result;
    for (const QList<TileGridMath::Item>& packed : TileGridMath::pack(items, columns)) {
        TileGridRow row;
        double x = 0;
        for (const TileGridMath::Item& item : packed) {
            bool parsed = false;
            qsizetype index = item.id.toLongLong(&parsed);
            if (!parsed)
                index = 0;
            // The span here is the one after widening, so heightOf measures the tile at its final
            // width.
            const double w = TileGridMath::width(item.span, columnWidth, spacing);
            const std::optional<double> fixed = cells[index].fixedHeight;
            row.placements.append({index, x, w, fixed});
            row.height = std::max(row.height, fixed ? *fixed : heightOf(index, w));
            x += w + spacing;
        }
        result.append(row);
    }
    return result;
}

double TileGridRows::height(const QList<TileGridRow>& rows, double spacing)
{
    if (rows.isEmpty())
        return 0;
    // Spacing lies only between rows, so three rows have two gaps.
    double total = spacing * double(rows.size() - 1);
    for (const TileGridRow& row : rows)
        total += row.height;
    return total;
}

} // namespace BramwickUICore
