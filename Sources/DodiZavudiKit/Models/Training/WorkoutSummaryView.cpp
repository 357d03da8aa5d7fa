/*
 * Decodes one workout with its head, its series and its part titles, and derives a few values for
 * display from them. WorkoutSummaryView::decode is the entry point and passes each optional part
 * on to that part's own decode. The derived values, such as a badge's text or the start of the
 * decoupling band, are computed on each call and not stored. Separately, keys() gives a list of
 * workouts distinct identifiers even when their starts repeat.
 */
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

#include <QSet>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

// The specialization has to stand before the decode that reads a Trend, since a template may not
// be specialized after it has been instantiated implicitly.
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

// Returns a reference into this object, so it must not outlive it. The environment case leaves the
// switch to share the final return, which also serves a value outside the enumerators.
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
    return {r.required<QString>(u"context"), r.required<QString>(u"course"), r.required<QString>(u"parts"),
            r.required<QString>(u"environment")};
}

WorkoutHeadView::Tile WorkoutHeadView::Tile::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"), r.required<QString>(u"value"), r.optional<QString>(u"unit"),
            r.optional<QString>(u"detail"), lenientCase<Trend>(r, u"trend")};
}

WorkoutHeadView::Minor WorkoutHeadView::Minor::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"), r.required<QString>(u"value")};
}

// Empty parts are dropped before joining, so no stray blank appears: strong "5 km" with an empty
// rest gives "5 km", and an absent strong gives just the rest.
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
    return {lenientCase<Icon>(r, u"icon"), r.optional<QString>(u"strong"), r.required<QString>(u"rest")};
}

WorkoutHeadView WorkoutHeadView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"meta"), r.required<QList<Tile>>(u"hero"), r.required<QList<Minor>>(u"minor"),
            r.required<QList<Badge>>(u"badges")};
}

WorkoutSeriesView::Line WorkoutSeriesView::Line::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // The last two members are placeholders until the values and the flag are read below.
    Line line{r.required<QString>(u"key"), r.required<QString>(u"name"), r.required<QString>(u"color"), {}, false};
    const JSONValue& values = r.member(u"values");
    // This list bypasses required(), so the missing key has to be refused here by hand. Null
    // elements inside the array are allowed and become gaps.
    if (values.isNull())
        throw DecodingError(u"missing required key values"_s);
    line.values = decodeNumbersOrGaps(values);
    line.connectNulls = r.required<bool>(u"connectNulls");
    return line;
}

WorkoutSeriesView::Point WorkoutSeriesView::Point::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"), r.required<QString>(u"date"), r.required<QList<ChartPoint::Row>>(u"rows")};
}

WorkoutSeriesView::Tick WorkoutSeriesView::Tick::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<double>(u"x"), r.required<QString>(u"text")};
}

// The result lies in [0, 1): -0.2 becomes 0, 0.4 stays 0.4, and 1 gives none because no room is
// left for a band.
std::optional<double> WorkoutSeriesView::decouplingStart() const
{
    // Without the finite check, minus infinity would be raised to 0 and give a band over the full
    // width.
    if (!decouplingFrom || !std::isfinite(*decouplingFrom))
        return std::nullopt;
    const double start = std::max(*decouplingFrom, 0.0);
    return start < 1 ? std::optional<double>(start) : std::nullopt;
}

WorkoutSeriesView WorkoutSeriesView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // Fills the members by position, in the order the header declares them. Only the legend is
    // read through SkippingList, of which just the items are kept.
    return {r.required<QString>(u"title"),
            r.required<QList<Line>>(u"lines"),
            r.required<QList<Point>>(u"points"),
            r.required<QList<Tick>>(u"xTicks"),
            r.required<SkippingList<ChartLegendItem>>(u"legend").items,
            r.optional<double>(u"decouplingFrom")};
}

// The result has one key per workout in the same order, so a key's index is also its workout's
// index.
QList<QString> WorkoutSummaryView::keys(const QList<WorkoutSummaryView>& workouts)
{
    QList<QString> starts;
    starts.reserve(workouts.size());
    for (const WorkoutSummaryView& workout : workouts)
        starts.append(workout.start);
    return keys(starts);
}

// For the starts "A", "A", "A#2" the keys are "A", "A#2" and "A#2#2": the third start is already
// taken by a generated key, so it gets a suffix of its own. Keys depend on the order of the list,
// because an earlier entry takes its key first.
QList<QString> WorkoutSummaryView::keys(const QList<QString>& starts)
{
    // A start such as "A#2" may itself look like a generated key, so every key is checked against
    // all keys taken so far.
    QHash<QString, qint64> counts;
    QSet<QString> taken;
    QList<QString> keys;
    keys.reserve(starts.size());
    for (const QString& start : starts) {
        // A new start begins at 0. The reference stays valid because nothing is inserted into
        // `counts` while it is in use, and the count carries over to the next repeat, which does
        // not try old numbers again.
        qint64& n = counts[start];
        QString key;
        // The first pass for a new start tries the bare text. The loop ends because each pass
        // gives a different key and `taken` is finite.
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
    workout.start = r.required<QString>(u"start");
    workout.title = r.required<QString>(u"title");
    workout.sport = r.optional<QString>(u"sport");
    workout.line = r.required<QString>(u"line");
    workout.sportLine = r.optional<QString>(u"sportLine");
    workout.series = r.optional<WorkoutSeriesView>(u"series");
    workout.route = r.optional<WorkoutRouteView>(u"route");
    workout.head = r.optional<WorkoutHeadView>(u"head");
    workout.analysis = r.optional<QList<SportBlock>>(u"analysis");
    workout.extrasKey = r.optional<QString>(u"extrasKey");
    workout.partTitles = r.optional<WorkoutPartTitles>(u"partTitles");
    return workout;
}

} // namespace DodiZavudiKit
