#include "DodiZavudiKit/Chart/ChartKeyboardCursor.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// The visitable indices and the bounds the cursor is clamped to.
struct CursorSpace {
    QList<qint64> candidates;
    std::optional<ChartIndexRange> bounds;

    CursorSpace(const QList<qint64>& valid, const std::optional<ChartIndexRange>& range)
    {
        for (const qint64 i : valid)
            if (!range || (range->lower <= i && i <= range->upper))
                candidates.append(i);
        if (range)
            bounds = range;
        else if (!valid.isEmpty())
            bounds = ChartIndexRange{0, *std::max_element(valid.begin(), valid.end())};
    }

    // The clamped index when it is a candidate.
    std::optional<qint64> onCandidate(const std::optional<qint64>& index) const
    {
        if (!bounds || !index)
            return std::nullopt;
        const qint64 clamped = std::clamp(*index, bounds->lower, std::max(bounds->lower, bounds->upper));
        return candidates.contains(clamped) ? std::optional<qint64>(clamped) : std::nullopt;
    }
};

} // namespace

std::optional<qint64> ChartKeyboardCursor::shownIndex(const QList<qint64>& valid,
                                                      const std::optional<ChartIndexRange>& range) const
{
    if (!tooltipShown)
        return std::nullopt;
    return CursorSpace(valid, range).onCandidate(index);
}

void ChartKeyboardCursor::press(Key key, const QList<qint64>& valid, const std::optional<ChartIndexRange>& range)
{
    const CursorSpace space(valid, range);
    if (const std::optional<qint64> current = space.onCandidate(index)) {
        if (key == Key::enter) {
            tooltipShown = !tooltipShown;
            return;
        }
        const qint64 next = *current + (key == Key::left ? -1 : 1);
        if (space.bounds->lower <= next && next <= space.bounds->upper) {
            index = next;
            tooltipShown = true;
        }
        return;
    }
    if (key == Key::enter || space.candidates.isEmpty())
        return;
    index = key == Key::right ? space.candidates.first() : space.candidates.last();
    tooltipShown = true;
}

void ChartKeyboardCursor::focus(const QList<qint64>&, const std::optional<ChartIndexRange>& range)
{
    if (tooltipShown || index)
        return;
    index = range ? range->lower : 0;
    tooltipShown = true;
}

QList<qint64> ChartKeyboardAccess::validIndices(qint64 pointCount)
{
    QList<qint64> indices;
    for (qint64 i = 0; i < pointCount; ++i)
        indices.append(i);
    return indices;
}

QString ChartKeyboardAccess::accessibilityValue(const std::optional<ChartPoint>& point)
{
    if (!point)
        return u"\u2014"_s;
    QStringList parts{point->date};
    for (const ChartPoint::Row& row : point->rows)
        parts.append(row.name + u' ' + row.text);
    return parts.join(u", "_s);
}

std::optional<double> ChartKeyboardAccess::anchorFraction(const QList<std::optional<double>>& values,
                                                          ChartDomain yDomain)
{
    const double span = yDomain.upper - yDomain.lower;
    if (!(span > 0))
        return std::nullopt;
    for (const std::optional<double>& value : values)
        if (value)
            return 1 - (*value - yDomain.lower) / span;
    return std::nullopt;
}

} // namespace DodiZavudiKit
