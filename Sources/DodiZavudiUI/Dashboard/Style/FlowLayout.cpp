/*
 * Lays out child items in two ways: lines that wrap at the width, and rows of equal columns. The
 * arithmetic sits in static functions that see children only as indexes and sizes; the QLayout
 * overrides feed them the real items. For wrapping, arrange breaks the children into lines, then
 * size adds those up or frames places them. The height queries and setGeometry run the same steps,
 * so a height reported for a width agrees with what is placed at it.
 */
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QWidget>

#include <cmath>
#include <limits>

namespace DodiZavudiUI {

namespace {

// The height is asked for the whole proposed width, cut to an integer, while the returned width
// never exceeds the hint. A child without height-for-width keeps its hinted height however narrow
// it gets.
QSizeF itemSize(QLayoutItem* item, std::optional<double> width)
{
    const QSize hint = item->sizeHint();
    if (!width)
        return QSizeF(hint);
    const int w = int(*width);
    const double height = item->hasHeightForWidth() ? item->heightForWidth(w) : hint.height();
    return QSizeF(std::min<double>(*width, hint.width()), height);
}

} // namespace

QList<FlowLayout::Line> FlowLayout::arrange(std::optional<double> width, int count, double spacing,
                                            const Measure& measure)
{
    const double limit = width.value_or(std::numeric_limits<double>::infinity());
    QList<Line> lines;
    Line current;
    for (int i = 0; i < count; ++i) {
        QSizeF size = measure(i, std::nullopt);
        // A child too wide for a whole line is measured again at the limit, so that wrapped text
        // can report its greater height.
        if (size.width() > limit) {
            const QSizeF atLimit = measure(i, limit);
            size = QSizeF(std::min(limit, atLimit.width()), atLimit.height());
        }
        double candidate = current.items.isEmpty() ? size.width() : current.width + spacing + size.width();
        // With a limit of 100 and spacing 10, widths 40 and 50 make exactly 100 and share a line;
        // a third of 30 would reach 140, so it opens the next line at 30. The check for items
        // keeps empty lines out of the result.
        if (candidate > limit && !current.items.isEmpty()) {
            lines.append(current);
            current = Line();
            candidate = size.width();
        }
        current.items.append({i, size});
        current.height = std::max(current.height, size.height());
        current.width = candidate;
    }
    if (!current.items.isEmpty())
        lines.append(current);
    return lines;
}

QSizeF FlowLayout::size(const QList<Line>& lines, std::optional<double> width, double lineSpacing)
{
    double widest = 0;
    double height = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
        height += line.height;
    }
    if (width)
        widest = std::min(widest, *width);
    // Gaps lie only between lines, so three lines add two gaps; without the check an empty list
    // would subtract one.
    if (!lines.isEmpty())
        height += lineSpacing * double(lines.size() - 1);
    return QSizeF(widest, height);
}

QList<QRectF> FlowLayout::frames(const QList<Line>& lines, int count, double spacing, double lineSpacing, bool centered,
                                 std::optional<double> centreLinesIn)
{
    QList<QRectF> result(count);
    double top = 0;
    for (const Line& line : lines) {
        // A line wider than the centring width starts at 0, not at a negative x.
        double x = centreLinesIn ? std::max((*centreLinesIn - line.width) / 2, 0.0) : 0;
        for (const auto& [index, size] : line.items) {
            const double offset = centered ? (line.height - size.height()) / 2 : line.height - size.height();
            result[index] = QRectF(QPointF(x, top + offset), size);
            x += size.width() + spacing;
        }
        top += line.height + lineSpacing;
    }
    return result;
}

FlowLayout::FlowLayout(double spacing, double lineSpacing, bool centered, QWidget* parent)
    : ItemListLayout(parent), m_spacing(spacing), m_lineSpacing(lineSpacing), m_centered(centered)
{
    setContentsMargins(0, 0, 0, 0);
}

void FlowLayout::setLinesCentered(bool centered)
{
    m_linesCentered = centered;
    invalidate();
}

// Line indexes count in this filtered list, not in m_items, so a caller must look them up in the
// same list it measured.
QList<QLayoutItem*> FlowLayout::visibleItems() const
{
    QList<QLayoutItem*> visible;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            visible.append(item);
    return visible;
}

// The function holds its own copy of the list, but the items still belong to the layout.
FlowLayout::Measure FlowLayout::measure(const QList<QLayoutItem*>& items) const
{
    return [items](int index, std::optional<double> width) { return itemSize(items[index], width); };
}

QSize FlowLayout::sizeHint() const
{
    const QList<QLayoutItem*> items = visibleItems();
    const QList<Line> lines = arrange(std::nullopt, int(items.size()), m_spacing, measure(items));
    return size(lines, std::nullopt, m_lineSpacing).toSize();
}

QSize FlowLayout::minimumSize() const
{
    QSize smallest;
    // Every child can have a line to itself, so the widest and tallest single minimums are enough
    // and no spacing is added.
    for (QLayoutItem* item : visibleItems())
        smallest = smallest.expandedTo(item->minimumSize());
    return smallest;
}

int FlowLayout::heightForWidth(int width) const
{
    const QList<QLayoutItem*> items = visibleItems();
    const QList<Line> lines = arrange(double(width), int(items.size()), m_spacing, measure(items));
    return int(std::ceil(size(lines, double(width), m_lineSpacing).height()));
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QLayoutItem*> items = visibleItems();
    const QList<Line> lines = arrange(double(rect.width()), int(items.size()), m_spacing, measure(items));
    const std::optional<double> centreIn = m_linesCentered ? std::optional(double(rect.width())) : std::nullopt;
    const QList<QRectF> placed = frames(lines, int(items.size()), m_spacing, m_lineSpacing, m_centered, centreIn);
    // Frames are computed from the origin, so they are shifted to the rectangle's corner before
    // rounding.
    for (int i = 0; i < items.size(); ++i)
        items[i]->setGeometry(placed[i].translated(rect.topLeft()).toRect());
}

// Returns at least 1 for any input, which rows relies on for its division and its loop step.
int EqualColumnsGrid::columns(double width, int count, double minimum, double spacing, std::optional<int> fixedColumns)
{
    if (count <= 0)
        return 1;
    if (fixedColumns)
        return *fixedColumns <= 0 ? 1 : std::min(*fixedColumns, count);
    if (std::isinf(width))
        return count;
    if (std::isnan(width))
        return 1;
    // Keeps the division below away from a zero or negative divisor.
    if (minimum + spacing <= 0)
        return count;
    // n columns have n - 1 gaps, hence the extra spacing on the width: 500 with minimum 150 and
    // spacing 10 gives 510 / 160, so 3 columns.
    const double n = std::floor((width + spacing) / (minimum + spacing));
    // Written as a negation so that a NaN quotient also ends in one column.
    if (!(n >= 1))
        return 1;
    return n >= double(count) ? count : int(n);
}

EqualColumnsGrid::Rows EqualColumnsGrid::rows(double width, int count, double minimum, double spacing,
                                              std::optional<int> fixedColumns, const HeightAt& heightAt)
{
    Rows result;
    result.columns = columns(width, count, minimum, spacing, fixedColumns);
    // Columns share what the gaps leave: 500 in 3 columns with spacing 10 gives 160 each. Widths
    // too small for the gaps give 0.
    result.columnWidth = std::max((width - spacing * (result.columns - 1)) / result.columns, 0.0);
    for (int start = 0; start < count; start += result.columns) {
        double tallest = 0;
        for (int i = start; i < std::min(count, start + result.columns); ++i)
            tallest = std::max(tallest, heightAt(i, result.columnWidth));
        result.heights.append(tallest);
    }
    return result;
}

EqualColumnsGrid::EqualColumnsGrid(double minimum, double spacing, std::optional<int> fixedColumns, QWidget* parent)
    : ItemListLayout(parent), m_minimum(minimum), m_spacing(spacing), m_fixedColumns(fixedColumns)
{
    setContentsMargins(0, 0, 0, 0);
}

EqualColumnsGrid::Rows EqualColumnsGrid::rowsFor(double width) const
{
    return rows(width, int(m_items.size()), m_minimum, m_spacing, m_fixedColumns, [this](int index, double w) {
        QLayoutItem* item = m_items[index];
        return double(item->hasHeightForWidth() ? item->heightForWidth(int(w)) : item->sizeHint().height());
    });
}

double EqualColumnsGrid::height(const Rows& rows) const
{
    double total = 0;
    for (double h : rows.heights)
        total += h;
    if (!rows.heights.isEmpty())
        total += m_spacing * double(rows.heights.size() - 1);
    return total;
}

QSize EqualColumnsGrid::sizeHint() const
{
    // Asks for one row of minimum-width columns: four of 150 with spacing 10 make 630. A fixed
    // column count can still break that width into several rows.
    const double n = double(m_items.size());
    const double width = m_minimum * n + (n > 1 ? m_spacing * (n - 1) : 0);
    return QSize(int(std::ceil(width)), int(std::ceil(height(rowsFor(width)))));
}

// The column minimum only steers the column count; the layout itself may shrink below it, down to
// a single narrow column.
QSize EqualColumnsGrid::minimumSize() const { return QSize(0, 0); }

int EqualColumnsGrid::heightForWidth(int width) const { return int(std::ceil(height(rowsFor(width)))); }

void EqualColumnsGrid::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const Rows laid = rowsFor(rect.width());
    // The running top stays a double and each frame is rounded by itself, so rounding errors do
    // not add up down the rows.
    double top = rect.top();
    for (int r = 0; r < laid.heights.size(); ++r) {
        for (int j = 0; j < laid.columns; ++j) {
            const int index = r * laid.columns + j;
            // The last row may have fewer children than columns.
            if (index >= m_items.size())
                break;
            const double x = rect.left() + j * (laid.columnWidth + m_spacing);
            m_items[index]->setGeometry(QRectF(x, top, laid.columnWidth, laid.heights[r]).toRect());
        }
        top += laid.heights[r] + m_spacing;
    }
}

} // namespace DodiZavudiUI
