#include "DodiZavudiKit/Models/Chart/HeatmapView.h"

#include "DodiZavudiKit/Models/Chart/NullableElements.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

HeatmapCell HeatmapCell::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"day"_s),          r.required<qint64>(u"level"_s),
            r.required<bool>(u"inRange"_s),         r.required<QString>(u"tipDate"_s),
            r.required<QList<QString>>(u"tip"_s), r.required<QString>(u"aria"_s)};
}

HeatmapView::Month HeatmapView::Month::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<qint64>(u"weekIndex"_s), r.required<QString>(u"label"_s)};
}

HeatmapView::WeekTotal HeatmapView::WeekTotal::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"start"_s), r.required<double>(u"value"_s), r.required<QString>(u"text"_s)};
}

HeatmapView::Tab HeatmapView::Tab::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QList<QList<std::optional<HeatmapCell>>>>(u"weeks"_s),
            r.optional<QList<WeekTotal>>(u"weeksMinutes"_s).value_or(QList<WeekTotal>())};
}

HeatmapView HeatmapView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"tone"_s), r.required<QList<QString>>(u"weekdayLabels"_s),
            r.required<QList<Month>>(u"months"_s), r.required<QHash<QString, Tab>>(u"tabs"_s)};
}

} // namespace DodiZavudiKit
