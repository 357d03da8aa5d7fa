/*
 * Turns widths into column counts and spans, and spans back into widths, then fills rows with
 * tiles. The conversions share one idea: a column plus its spacing is one step, and a width with
 * one extra spacing is a whole number of steps. Results are clamped as doubles before they become
 * int.
 */
#include "BramwickUICore/Board/TileGridMath.h"

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

namespace {

// n clamped to 1...cap; NaN gives 1. Clamping happens in double so no conversion overflows.
int clampToColumns(double n, int cap)
{
    if (std::isnan(n) || n <= 1)
        return 1;
    if (n >= cap)
        return cap;
    return int(n);
}

double ratio(double width, double columnWidth, double spacing) { return (width + spacing) / (columnWidth + spacing); }

} // namespace

int TileGridMath::columns(double width, double minWidth, double spacing, int maxColumns)
{
    // Written as a negation so that NaN is caught too.
    if (!(width > 0))
        return 1;
    // At width 1000, minimum 240 and spacing 16 this is 1016 / 256 = 3.97, so three columns fit.
    const double q = (width + spacing) / (minWidth + spacing);
    if (std::isnan(q) || maxColumns < 1)
        return 1;
    return clampToColumns(std::floor(q), maxColumns);
}

double TileGridMath::columnWidth(double width, int columns, double spacing)
{
    const double result = (width - spacing * (columns - 1)) / std::max(columns, 1);
    return std::isnan(result) || result < 0 ? 0 : result;
}

double TileGridMath::width(qint64 span, double columnWidth, double spacing)
{
    return columnWidth * double(span) + spacing * double(span - 1);
}

int TileGridMath::span(double width, double columnWidth, double spacing, int columns)
{
    const double r = ratio(width, columnWidth, spacing);
    if (std::isnan(r))
        return 1;
    // std::round rounds halves away from zero.
    return clampToColumns(std::round(r), std::max(columns, 1));
}

int TileGridMath::span(double width, int from, double columnWidth, double spacing, int columns, double threshold)
{
    const double r = ratio(width, columnWidth, spacing);
    const int cap = std::max(columns, 1);
    double n;
    // With from 2 and threshold 0.4, a ratio of 2.3 gives ceil(1.9) = 2 and stays, while 2.5 gives
    // ceil(2.1) = 3. Downwards, 1.7 stays at 2 and 1.5 falls to 1.
    if (r > from)
        n = std::ceil(r - threshold);
    else if (r < from)
        n = std::floor(r + threshold);
    else
        return std::min(std::max(from, 1), cap);
    return clampToColumns(n, cap);
}

QList<QList<TileGridMath::Item>> TileGridMath::pack(const QList<Item>& items, int columns)
{
    columns = std::max(columns, 1);
    QList<QList<Item>> rows;
    QList<Item> row;
    int total = 0;
    const auto close = [&] {
        if (row.isEmpty())
            return;
        QList<qsizetype> autos;
        for (qsizetype i = 0; i < row.size(); ++i)
            if (row[i].autoWiden)
                autos.append(i);
        // Spare columns go round the widening tiles from the left: spans 2, 2, 1 in six columns
        // become 3, 2, 1. Without a widening tile the row stays short.
        if (!autos.isEmpty())
            for (int k = 0; k < columns - total; ++k)
                row[autos[k % autos.size()]].span += 1;
        rows.append(row);
        row.clear();
        total = 0;
    };
    for (const Item& item : items) {
        // Clamped as qint64 before narrowing, so a huge span cannot overflow int.
        const int c = item.span == 0 ? columns : int(std::min<qint64>(std::max<qint64>(item.span, 1), columns));
        if (total + c > columns)
            close();
        Item placed = item;
        placed.span = c;
        row.append(placed);
        total += c;
    }
    // The last row is still open when the items run out.
    close();
    return rows;
}

double TileGridMath::snapHeight(double height)
{
    // An infinite height could not be written as JSON.
    if (!std::isfinite(height))
        return minHeight;
    // 130 is 6.5 steps, which rounds to 7 and gives 140.
    return std::max(std::round(height / heightStep) * heightStep, minHeight);
}

} // namespace BramwickUICore
