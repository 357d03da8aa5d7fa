/*
 * Decodes a workout's route, its points, colourings and readouts, from JSON, and builds the spoken
 * form of a position. The route's decode hands each nested list to the element type's own decode.
 * The number list with gaps has a free function of its own, which the workout series lines use as
 * well.
 */
#include "DodiZavudiKit/Models/Training/WorkoutRouteView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

// A null keeps its place as an empty element, so later indexes do not shift: [1, null, 3] gives
// three elements, the middle one without a value.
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
    return {r.required<QString>(u"id"), r.required<QString>(u"label")};
}

WorkoutRouteView::Point WorkoutRouteView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"), r.required<double>(u"y")};
}

QString WorkoutRouteView::Readout::spokenPosition() const
{
    // A lone dash stands for no distance, just like an empty text, and is not read aloud. With
    // time "10:00" and distance "2 km" the result is "10:00, 2 km"; with a dash it is "10:00".
    if (distance.isEmpty() || distance == u"\u2014"_s)
        return time;
    return time + u", "_s + distance;
}

WorkoutRouteView::Readout WorkoutRouteView::Readout::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // The values fill the struct by position, so this order must match the declaration in the
    // header. The fields are all texts, and a swap between two required ones would still compile.
    return {r.required<QString>(u"time"), r.required<QString>(u"distance"),  r.required<QString>(u"pace"),
            r.optional<QString>(u"hr"),   r.optional<QString>(u"elevation"), r.optional<QString>(u"kcal")};
}

WorkoutRouteView::Rect WorkoutRouteView::Rect::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"), r.required<double>(u"y"), r.required<double>(u"width"),
            r.required<double>(u"height")};
}

WorkoutRouteView WorkoutRouteView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    WorkoutRouteView route;
    route.aria = r.required<QString>(u"aria");
    route.metrics = r.required<QList<Metric>>(u"metrics");
    route.defaultMetric = r.required<QString>(u"defaultMetric");
    route.points = r.required<QList<Point>>(u"points");
    route.progress = r.required<QList<double>>(u"progress");
    route.colors = r.required<QHash<QString, QList<QString>>>(u"colors");
    route.noPoints = r.required<QHash<QString, QString>>(u"noPoints");
    route.readouts = r.required<QList<Readout>>(u"readouts");
    route.start = r.required<QString>(u"start");
    route.end = r.required<QString>(u"end");
    route.position = r.required<QString>(u"position");
    route.mapRect = r.optional<Rect>(u"mapRect");
    route.mapCredit = r.optional<QString>(u"mapCredit");
    // Read through member() so that the elements can go to decodeNumbersOrGaps. A null here leaves
    // seriesX unset, while an empty array sets it to an empty list.
    if (const JSONValue& seriesX = r.member(u"seriesX"); !seriesX.isNull())
        route.seriesX = decodeNumbersOrGaps(seriesX);
    return route;
}

} // namespace DodiZavudiKit
