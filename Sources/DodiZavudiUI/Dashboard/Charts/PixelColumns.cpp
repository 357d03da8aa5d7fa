/*
 * Reduces dense lines and bars to one rectangle per device pixel column, then regroups those
 * rectangles into shapes that are cheap to fill. Points pass through spans, optionally between for
 * a filled region, while bars pass through merged. The resulting columns go to outlines or cores,
 * which both cut them into runs of neighbours. Columns are numbered from x = 0 in device pixels,
 * and the input must ascend in x throughout.
 */
#include "DodiZavudiUI/Dashboard/Charts/PixelColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace DodiZavudiUI::PixelColumns {

bool dense(const QList<QPointF>& points, double devicePixelRatio)
{
    if (points.size() < 2)
        return false;
    // Ten points across 4 logical pixels at ratio 2 span 8 device pixels; 8 <= 9 makes them dense.
    const double span = (points.last().x() - points.first().x()) * devicePixelRatio;
    return span <= double(points.size() - 1);
}

QList<QRectF> spans(const QList<QPointF>& points, double devicePixelRatio, double margin)
{
    QList<QRectF> out;
    // Written as a negation so that a NaN ratio is turned away along with zero and negative ones.
    if (points.isEmpty() || !(devicePixelRatio > 0))
        return out;
    const auto columnOf = [&](double x) { return qint64(std::floor(x * devicePixelRatio)); };
    const qint64 first = columnOf(points.first().x());
    // Relies on ascending x: a last point left of the first would make the count negative and the
    // vector sizes below huge.
    const qint64 count = columnOf(points.last().x()) - first + 1;
    // The infinities give way to the first y reached. Neighbouring segments share a point, so no
    // column between first and last is left without one.
    std::vector<double> low(size_t(count), std::numeric_limits<double>::infinity());
    std::vector<double> high(size_t(count), -std::numeric_limits<double>::infinity());
    const auto reach = [&](qint64 column, double y) {
        const size_t at = size_t(column - first);
        low[at] = std::min(low[at], y);
        high[at] = std::max(high[at], y);
    };
    reach(first, points.first().y());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1];
        const QPointF b = points[i];
        const double dx = b.x() - a.x();
        // A vertical step has no slope to interpolate; b's y is enough because a's y was already
        // reached by the seed or the previous segment.
        const auto yAt = [&](double x) { return dx > 0 ? a.y() + (b.y() - a.y()) * (x - a.x()) / dx : b.y(); };
        // A straight piece has its extremes at its ends, so two samples per column suffice. From
        // (0,0) to (2,4) at ratio 1, column 0 reaches 0 to 2, column 1 reaches 2 to 4, and column
        // 2 only touches 4.
        for (qint64 column = columnOf(a.x()); column <= columnOf(b.x()); ++column) {
            const double left = std::max(a.x(), double(column) / devicePixelRatio);
            const double right = std::min(b.x(), double(column + 1) / devicePixelRatio);
            reach(column, yAt(left));
            reach(column, yAt(right));
        }
    }
    out.reserve(qsizetype(count));
    const double width = 1 / devicePixelRatio;
    for (qint64 i = 0; i < count; ++i)
        out.append(QRectF(double(first + i) * width, low[size_t(i)] - margin, width,
                          high[size_t(i)] - low[size_t(i)] + 2 * margin));
    return out;
}

QList<QRectF> between(const QList<QRectF>& top, const QList<QRectF>& bottom)
{
    QList<QRectF> out;
    // Pairs go by position, so both lists must start in the same pixel column; the surplus of the
    // longer one is dropped.
    const qsizetype count = std::min(top.size(), bottom.size());
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        out.append(top[i].united(bottom[i]));
    return out;
}

QList<QRectF> merged(const QList<QRectF>& rects, double devicePixelRatio)
{
    QList<QRectF> out;
    if (rects.isEmpty() || !(devicePixelRatio > 0))
        return out;
    const auto leftColumn = [&](const QRectF& rect) { return qint64(std::floor(rect.left() * devicePixelRatio)); };
    const auto rightColumn = [&](const QRectF& rect) {
        // A right edge on a column boundary doesn't claim the next column: 1 to 3 at ratio 1
        // covers columns 1 and 2. The max keeps a zero-width rectangle at 2 in column 2, where the
        // subtraction alone would give 1.
        return std::max(leftColumn(rect), qint64(std::ceil(rect.right() * devicePixelRatio)) - 1);
    };
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (const QRectF& rect : rects) {
        first = std::min(first, leftColumn(rect));
        last = std::max(last, rightColumn(rect));
    }
    std::vector<QRectF> columns(size_t(last - first + 1));
    const double width = 1 / devicePixelRatio;
    for (const QRectF& rect : rects)
        for (qint64 column = leftColumn(rect); column <= rightColumn(rect); ++column) {
            QRectF& at = columns[size_t(column - first)];
            const QRectF piece(double(column) * width, rect.top(), width, rect.height());
            // A null rectangle marks a column nothing has covered yet. A piece has a positive
            // width, so even one of zero height isn't mistaken for empty.
            at = at.isNull() ? piece : at.united(piece);
        }
    for (const QRectF& column : columns)
        if (!column.isNull())
            out.append(column);
    return out;
}

namespace {

// Calls `run` with each stretch [start, end) of up to `widest` columns side by side.
template <class Run> void forEachRun(const QList<QRectF>& columns, qsizetype widest, Run run)
{
    const auto gapBetween = [](const QRectF& left, const QRectF& right) {
        // Half a column of tolerance absorbs rounding between computed edges, while a missing
        // column leaves a full width and ends the run.
        return right.left() - left.right() > left.width() / 2;
    };
    qsizetype start = 0;
    // Runs one step past the end to flush the last run; the size check comes first so that
    // columns[i] is not read there. Forty columns without gaps at a widest of 16 give [0,16),
    // [16,32) and [32,40).
    for (qsizetype i = 1; i <= columns.size(); ++i) {
        if (i < columns.size() && !gapBetween(columns[i - 1], columns[i]) && i - start < widest)
            continue;
        run(start, i);
        start = i;
    }
}

} // namespace

QList<QPolygonF> outlines(const QList<QRectF>& columns)
{
    // The rasteriser's work grows faster than a polygon's corners, so long runs go in pieces.
    QList<QPolygonF> out;
    forEachRun(columns, 16, [&](qsizetype start, qsizetype end) {
        // Along the tops left to right, then back along the bottoms.
        QPolygonF outline;
        outline.reserve(4 * (end - start));
        for (qsizetype at = start; at < end; ++at)
            outline << columns[at].topLeft() << columns[at].topRight();
        for (qsizetype at = end - 1; at >= start; --at)
            outline << columns[at].bottomRight() << columns[at].bottomLeft();
        out.append(outline);
    });
    return out;
}

Cores cores(const QList<QRectF>& columns)
{
    Cores out;
    forEachRun(columns, 64, [&](qsizetype start, qsizetype end) {
        // With y growing downwards, the core lies between the lowest top and the highest bottom.
        // Columns 0 to 10 and 4 to 12 share 4 to 10, leaving 0 to 4 above from the first and 10 to
        // 12 below from the second.
        double top = -std::numeric_limits<double>::infinity();
        double bottom = std::numeric_limits<double>::infinity();
        for (qsizetype at = start; at < end; ++at) {
            top = std::max(top, columns[at].top());
            bottom = std::min(bottom, columns[at].bottom());
        }
        // Columns 0 to 3 and 5 to 8 give top 5 and bottom 3, so nothing is shared and the run goes
        // into the list above alone.
        if (!(top < bottom)) { // no core: each column stays whole
            out.above.append(columns.mid(start, end - start));
            return;
        }
        out.cores.append(QRectF(QPointF(columns[start].left(), top), QPointF(columns[end - 1].right(), bottom)));
        for (qsizetype at = start; at < end; ++at) {
            const QRectF& column = columns[at];
            if (column.top() < top)
                out.above.append(QRectF(column.topLeft(), QPointF(column.right(), top)));
            if (column.bottom() > bottom)
                out.below.append(QRectF(QPointF(column.left(), bottom), column.bottomRight()));
        }
    });
    return out;
}

} // namespace DodiZavudiUI::PixelColumns
