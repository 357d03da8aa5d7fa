/*
 * Turns the decoded series of a chart tab into positions for drawing: points, bands, bar segments,
 * bar slots and the x domain. Positions are indexes into the series' values, and x runs in those
 * index units with each position centred on its whole number. The optional focus window narrows
 * the domain and the bar slots only if applies() accepts it. All methods are const and compute
 * afresh from the series on each call, so nothing has to be called first.
 */
#include "DodiZavudiKit/Models/Chart/ChartView.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Both ends of the window belong to it; without a window every index passes.
bool inWindow(qint64 index, const std::optional<FocusRange>& window)
{
    return !window || (window->lower <= index && index <= window->upper);
}

// The prefix keeps a stack and a plain bar with the same text apart, and barSlots() reads it again
// to choose the width limit.
QString groupKey(const ChartSeries& series)
{
    return series.stack ? u"stack:"_s + *series.stack : u"bar:"_s + series.key;
}

} // namespace

QList<ChartValuePoint> ChartSeries::drawnPoints(const std::optional<FocusRange>& window) const
{
    QList<ChartValuePoint> points;
    if (isReference())
        return points;
    // A missing value is skipped but keeps its index, so later points do not move left: 4, none, 6
    // gives the indexes 0 and 2.
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values[i] && inWindow(i, window))
            points.append({i, *values[i]});
    return points;
}

QList<ChartBandPoint> ChartSeries::bandPoints(const std::optional<FocusRange>& window) const
{
    QList<ChartBandPoint> points;
    if (isReference() || !low || !high)
        return points;
    // The two lists may differ in length; positions that only one of them has are dropped.
    const qsizetype count = std::min(low->size(), high->size());
    for (qsizetype i = 0; i < count; ++i)
        if ((*low)[i] && (*high)[i] && inWindow(i, window))
            points.append({i, *(*low)[i], *(*high)[i]});
    return points;
}

// A reference line is returned as a band with equal low and high, so callers handle one shape.
// Only the first element of each list counts; if it is missing there is no reference.
std::optional<ChartBandPoint> ChartSeries::referenceBounds() const
{
    if (kind == ChartSeriesKind::refLine && !values.isEmpty() && values[0])
        return ChartBandPoint{0, *values[0], *values[0]};
    if (kind == ChartSeriesKind::refBand && low && high && !low->isEmpty() && !high->isEmpty() && (*low)[0] &&
        (*high)[0])
        return ChartBandPoint{0, *(*low)[0], *(*high)[0]};
    return std::nullopt;
}

qint64 ChartTab::pointCount() const
{
    // The longest non-reference series can exceed the points list; a reference does not stretch
    // the axis.
    qint64 count = points.size();
    for (const ChartSeries& s : series)
        if (!s.isReference())
            count = std::max<qint64>(count, s.values.size());
    return count;
}

bool ChartTab::hasBars() const { return !drawnBars().isEmpty(); }

// A window carries the point count it was made for. If the tab now has another count, the window
// is ignored and the whole range is shown, since its indexes may no longer fit.
bool ChartTab::applies(const std::optional<FocusRange>& window) const
{
    return window && window->count >= 1 && window->count == pointCount();
}

ChartDomain ChartTab::xDomain(const std::optional<FocusRange>& window) const
{
    if (applies(window)) {
        // Bars need half a position on each side to fit. A window of one position needs it too, or
        // the domain would have zero width and xFraction() would divide by zero.
        const double widen = hasBars() || window->lower == window->upper ? 0.5 : 0;
        return {double(window->lower) - widen, double(window->upper) + widen};
    }
    const qint64 n = pointCount();
    if (n < 1)
        return {0, 1};
    if (n >= 2 && !hasBars())
        return {0, double(n - 1)};
    // Seven positions with bars give -0.5…6.5, without bars 0…6; a single position gives -0.5…0.5.
    return {-0.5, double(n) - 0.5};
}

double ChartTab::xFraction(qint64 index, const std::optional<FocusRange>& window) const
{
    const ChartDomain domain = xDomain(window);
    return (double(index) - domain.lower) / (domain.upper - domain.lower);
}

std::optional<qint64> ChartTab::index(double x, const std::optional<FocusRange>& window) const
{
    const qint64 n = pointCount();
    if (n < 1 || !std::isfinite(x))
        return std::nullopt;
    // Without an applicable window the limits are the first and last position. For 7 points, 2.6
    // gives 3 and 9.2 gives 6.
    const bool windowed = applies(window);
    const double lo = windowed ? double(window->lower) : 0;
    const double hi = windowed ? double(window->upper) : double(n - 1);
    // Clamped as a double first, so a huge x never reaches the integer conversion.
    return qint64(std::clamp(std::round(x), lo, hi));
}

std::optional<qint64> ChartTab::index(const std::optional<QString>& day) const
{
    if (!day)
        return std::nullopt;
    for (qsizetype i = 0; i < points.size(); ++i)
        if (points[i].day == *day)
            return i;
    return std::nullopt;
}

// The pointers refer into this tab's series and become invalid when that list changes or the tab
// goes away.
QList<const ChartSeries*> ChartTab::drawnBars() const
{
    QList<const ChartSeries*> bars;
    for (const ChartSeries& s : series)
        if (s.kind == ChartSeriesKind::bar && !s.hidden)
            bars.append(&s);
    return bars;
}

// Groups keep the order in which their first visible series appears, which sets the order of the
// slots from left to right.
QList<QString> ChartTab::barGroups() const
{
    QList<QString> groups;
    for (const ChartSeries* s : drawnBars())
        if (const QString key = groupKey(*s); !groups.contains(key))
            groups.append(key);
    return groups;
}

QList<ChartBarSegment> ChartTab::barSegments() const
{
    const double base = barBaseline();
    QHash<QString, QHash<qint64, double>> tops;
    QList<ChartBarSegment> segments;
    for (const ChartSeries* s : drawnBars()) {
        const QString group = groupKey(*s);
        for (const ChartValuePoint& point : s->drawnPoints()) {
            if (s->stack) {
                QHash<qint64, double>& column = tops[group];
                // Each stacked value adds its distance from the baseline to the top so far. With
                // base 10, the values 15 and 12 give the segments 10 to 15 and 15 to 17.
                const double start = column.value(point.index, base);
                const double end = start + (point.value - base);
                column.insert(point.index, end);
                segments.append({s->key, point.index, start, end, group, true});
            } else {
                segments.append({s->key, point.index, base, point.value, group, false});
            }
        }
    }
    return segments;
}

QHash<QString, ChartBarSlot> ChartTab::barSlots(double plotWidth, const std::optional<FocusRange>& window) const
{
    QHash<QString, ChartBarSlot> slots;
    const QList<QString> groups = barGroups();
    const qint64 n = applies(window) ? window->upper - window->lower + 1 : pointCount();
    // The negated comparison also turns away a width that is not a number.
    if (groups.isEmpty() || n < 1 || !(plotWidth > 0))
        return slots;
    const double count = double(groups.size());
    const double step = plotWidth / double(n);
    // A tenth of the step stays free on each side, with 4 points between groups. For 700 points, 7
    // positions and 2 groups: step 100, pad 10, bar width (100 - 20 - 4) / 2 = 38.
    const double pad = 0.1 * step;
    const double raw = (step - 2 * pad - (count - 1) * 4) / count;
    // Rounding down stops above 1, so a narrow width keeps its fraction for the spacing; only the
    // drawn width is raised to 1 below.
    const double barWidth = raw > 1 ? std::floor(raw) : raw;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const double cap = groups[i].startsWith(u"stack:"_s) ? 12 : 14;
        double width = std::min(cap, barWidth);
        if (!(width > 1))
            width = 1;
        // The capped bar is centred in its share of the step. In the example two plain bars are 14
        // wide with centres at 29 and 71, so their offsets are -0.21 and 0.21.
        const double centre = pad + double(i) * (barWidth + 4) + (barWidth - width) / 2 + width / 2;
        slots.insert(groups[i], {(centre - step / 2) / step, width});
    }
    return slots;
}

} // namespace DodiZavudiKit
