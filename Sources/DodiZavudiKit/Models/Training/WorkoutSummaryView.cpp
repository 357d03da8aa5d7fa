#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

#include <QSet>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <> struct RawTexts<WorkoutHeadView::Tile::Trend> {
    static constexpr std::array<std::pair<WorkoutHeadView::Tile::Trend, std::u16string_view>, 2> table{{
        {WorkoutHeadView::Tile::Trend::up, u"up"},
        {WorkoutHeadView::Tile::Trend::down, u"down"},
    }};
};

template <> struct RawTexts<WorkoutHeadView::Badge::Icon> {
    static constexpr std::array<std::pair<WorkoutHeadView::Badge::Icon, std::u16string_view>, 3> table{{
        {WorkoutHeadView::Badge::Icon::medal, u"medal"},
        {WorkoutHeadView::Badge::Icon::bolt, u"bolt"},
        {WorkoutHeadView::Badge::Icon::mountain, u"mountain"},
    }};
};

const QString& WorkoutPartTitles::title(WorkoutPart part) const
{
    switch (part) {
    case WorkoutPart::context:
        return context;
    case WorkoutPart::course:
        return course;
    case WorkoutPart::parts:
        return parts;
    case WorkoutPart::environment:
        break;
    }
    return environment;
}

WorkoutPartTitles WorkoutPartTitles::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"context"_s), r.required<QString>(u"course"_s), r.required<QString>(u"parts"_s),
            r.required<QString>(u"environment"_s)};
}

WorkoutHeadView::Tile WorkoutHeadView::Tile::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"value"_s), r.optional<QString>(u"unit"_s),
            r.optional<QString>(u"detail"_s), lenientCase<Trend>(r, u"trend"_s)};
}

WorkoutHeadView::Minor WorkoutHeadView::Minor::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"value"_s)};
}

QString WorkoutHeadView::Badge::text() const
{
    QStringList parts;
    for (const QString& part : {strong.value_or(QString()), rest})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QLatin1Char(' '));
}

WorkoutHeadView::Badge WorkoutHeadView::Badge::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {lenientCase<Icon>(r, u"icon"_s), r.optional<QString>(u"strong"_s), r.required<QString>(u"rest"_s)};
}

WorkoutHeadView WorkoutHeadView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"meta"_s), r.required<QList<Tile>>(u"hero"_s), r.required<QList<Minor>>(u"minor"_s),
            r.required<QList<Badge>>(u"badges"_s)};
}

WorkoutSeriesView::Line WorkoutSeriesView::Line::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    Line line{
        r.required<QString>(u"key"_s), r.required<QString>(u"name"_s), r.required<QString>(u"color"_s), {}, false};
    const JSONValue& values = r.member(u"values"_s);
    if (values.isNull())
        throw DecodingError(u"missing required key values"_s);
    line.values = decodeNumbersOrGaps(values);
    line.connectNulls = r.required<bool>(u"connectNulls"_s);
    return line;
}

WorkoutSeriesView::Point WorkoutSeriesView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"_s), r.required<QString>(u"date"_s), r.required<QList<ChartPoint::Row>>(u"rows"_s)};
}

WorkoutSeriesView::Tick WorkoutSeriesView::Tick::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"_s), r.required<QString>(u"text"_s)};
}

std::optional<double> WorkoutSeriesView::decouplingStart() const
{
    if (!decouplingFrom || !std::isfinite(*decouplingFrom))
        return std::nullopt;
    const double start = std::max(*decouplingFrom, 0.0);
    return start < 1 ? std::optional<double>(start) : std::nullopt;
}

WorkoutSeriesView WorkoutSeriesView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"title"_s),
            r.required<QList<Line>>(u"lines"_s),
            r.required<QList<Point>>(u"points"_s),
            r.required<QList<Tick>>(u"xTicks"_s),
            r.required<SkippingList<ChartLegendItem>>(u"legend"_s).items,
            r.optional<double>(u"decouplingFrom"_s)};
}

QList<QString> WorkoutSummaryView::keys(const QList<WorkoutSummaryView>& workouts)
{
    QList<QString> starts;
    starts.reserve(workouts.size());
    for (const WorkoutSummaryView& workout : workouts)
        starts.append(workout.start);
    return keys(starts);
}

QList<QString> WorkoutSummaryView::keys(const QList<QString>& starts)
{
    // A start such as "A#2" may itself look like a generated key, so every key is checked against
    // all keys taken so far.
    QHash<QString, qint64> counts;
    QSet<QString> taken;
    QList<QString> keys;
    keys.reserve(starts.size());
    for (const QString& start : starts) {
        qint64& n = counts[start];
        QString key;
        do {
            ++n;
            key = n == 1 ? start : start + u'#' + QString::number(n);
        } while (taken.contains(key));
        taken.insert(key);
        keys.append(key);
    }
    return keys;
}

WorkoutSummaryView WorkoutSummaryView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    WorkoutSummaryView workout;
    workout.start = r.required<QString>(u"start"_s);
    workout.title = r.required<QString>(u"title"_s);
    workout.sport = r.optional<QString>(u"sport"_s);
    workout.line = r.required<QString>(u"line"_s);
    workout.sportLine = r.optional<QString>(u"sportLine"_s);
    workout.series = r.optional<WorkoutSeriesView>(u"series"_s);
    workout.route = r.optional<WorkoutRouteView>(u"route"_s);
    workout.head = r.optional<WorkoutHeadView>(u"head"_s);
    workout.analysis = r.optional<QList<SportBlock>>(u"analysis"_s);
    workout.extrasKey = r.optional<QString>(u"extrasKey"_s);
    workout.partTitles = r.optional<WorkoutPartTitles>(u"partTitles"_s);
    return workout;
}

} // namespace DodiZavudiKit
