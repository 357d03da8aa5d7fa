/*
 * Decodes one day's hourly measure and does the geometry for drawing its bars and finding the one
 * under a pointer. Drawing and lookup both build on hourWidth, which cuts the plot into 24 equal
 * slots, so they agree on where an hour lies.
 */
#include "DodiZavudiKit/Models/Dashboard/DayActivityView.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

DayActivityView::Tip DayActivityView::Tip::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"clock"), r.required<QString>(u"value")};
}

DayActivityView::Bar DayActivityView::Bar::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.optional<double>(u"ratio"), r.optional<Tip>(u"tip")};
}

DayActivityView::Tick DayActivityView::Tick::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<qint64>(u"hour"), r.required<QString>(u"text")};
}

double DayActivityView::hourWidth(double plotWidth) { return std::max(plotWidth, 0.0) / 24; }

double DayActivityView::hourCenter(qint64 hour, double plotWidth)
{
    return (double(hour) + 0.5) * hourWidth(plotWidth);
}

DayActivityView::BarSlot DayActivityView::barSlot(qint64 hour, double plotWidth)
{
    const double w = hourWidth(plotWidth);
    const double gap = 0.1 * w;
    const double inner = w - 2 * gap;
    const double t = inner > 1 ? std::trunc(inner) : inner;
    // At plot width 480 a slot is 20 wide: gap 2, inner 16, capped to 12, so hour 3 starts at 60 +
    // 2 + 2 = 64.
    const double width = std::min(t, 12.0);
    return {w * double(hour) + gap + (t - width) / 2, width};
}

std::optional<qint64> DayActivityView::hour(double x, double plotWidth) const
{
    // The negated test also rejects a NaN width, and a zero width would make the division below
    // meaningless.
    if (!(plotWidth > 0) || std::isnan(x) || x < 0 || x > plotWidth)
        return std::nullopt;
    // The right edge, x equal to plotWidth, divides to 24 and is pulled back to the last bar; an
    // empty list gives -1, caught below before indexing.
    const qint64 i = std::min(qint64(std::trunc(x / hourWidth(plotWidth))), qint64(bars.size()) - 1);
    if (i < 0 || !bars[i].ratio)
        return std::nullopt;
    return i;
}

DayActivityView DayActivityView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"name"), r.required<QString>(u"color"), r.required<QList<Bar>>(u"bars"),
            r.required<QList<Tick>>(u"ticks"), r.optional<QString>(u"empty")};
}

} // namespace DodiZavudiKit
