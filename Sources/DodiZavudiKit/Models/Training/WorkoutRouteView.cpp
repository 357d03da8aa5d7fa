#include "DodiZavudiKit/Models/Training/WorkoutRouteView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

QList<std::optional<double>> decodeNumbersOrGaps(const JSONValue& value)
{
    QList<std::optional<double>> numbers;
    for (const JSONValue& element : decodeArray(value))
        numbers.append(element.isNull() ? std::nullopt : std::optional<double>(decodeValue<double>(element)));
    return numbers;
}

WorkoutRouteView::Metric WorkoutRouteView::Metric::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"_s), r.required<QString>(u"label"_s)};
}

WorkoutRouteView::Point WorkoutRouteView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"_s), r.required<double>(u"y"_s)};
}

QString WorkoutRouteView::Readout::spokenPosition() const
{
    if (distance.isEmpty() || distance == u"\u2014"_s)
        return time;
    return time + u", "_s + distance;
}

WorkoutRouteView::Readout WorkoutRouteView::Readout::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"time"_s), r.required<QString>(u"distance"_s),  r.required<QString>(u"pace"_s),
            r.optional<QString>(u"hr"_s),   r.optional<QString>(u"elevation"_s), r.optional<QString>(u"kcal"_s)};
}

WorkoutRouteView::Rect WorkoutRouteView::Rect::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"_s), r.required<double>(u"y"_s), r.required<double>(u"width"_s),
            r.required<double>(u"height"_s)};
}

WorkoutRouteView WorkoutRouteView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    WorkoutRouteView route;
    route.aria = r.required<QString>(u"aria"_s);
    route.metrics = r.required<QList<Metric>>(u"metrics"_s);
    route.defaultMetric = r.required<QString>(u"defaultMetric"_s);
    route.points = r.required<QList<Point>>(u"points"_s);
    route.progress = r.required<QList<double>>(u"progress"_s);
    route.colors = r.required<QHash<QString, QList<QString>>>(u"colors"_s);
    route.noPoints = r.required<QHash<QString, QString>>(u"noPoints"_s);
    route.readouts = r.required<QList<Readout>>(u"readouts"_s);
    route.start = r.required<QString>(u"start"_s);
    route.end = r.required<QString>(u"end"_s);
    route.position = r.required<QString>(u"position"_s);
    route.mapRect = r.optional<Rect>(u"mapRect"_s);
    route.mapCredit = r.optional<QString>(u"mapCredit"_s);
    if (const JSONValue& seriesX = r.member(u"seriesX"_s); !seriesX.isNull())
        route.seriesX = decodeNumbersOrGaps(seriesX);
    return route;
}

} // namespace DodiZavudiKit
