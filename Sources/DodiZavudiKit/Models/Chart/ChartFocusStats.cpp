#include "DodiZavudiKit/Models/Chart/ChartFocusStats.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

ChartFocusStats::Table::Head ChartFocusStats::Table::Head::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"avg"_s), r.required<QString>(u"median"_s), r.required<QString>(u"min"_s),
            r.required<QString>(u"max"_s)};
}

ChartFocusStats::Table::Row::Cells ChartFocusStats::Table::Row::Cells::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"avg"_s),     r.required<QString>(u"median"_s), r.required<QString>(u"min"_s),
            r.required<QString>(u"minDate"_s), r.required<QString>(u"max"_s),    r.required<QString>(u"maxDate"_s),
            r.required<QString>(u"coverage"_s)};
}

ChartFocusStats::Table::Row ChartFocusStats::Table::Row::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"name"_s), r.required<QString>(u"color"_s), r.optional<Cells>(u"cells"_s),
            r.optional<QString>(u"empty"_s)};
}

ChartFocusStats::Table ChartFocusStats::Table::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<Head>(u"head"_s), r.required<QList<Row>>(u"rows"_s)};
}

ChartFocusStats::CumulativeLine ChartFocusStats::CumulativeLine::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"text"_s), r.required<bool>(u"muted"_s)};
}

ChartFocusStats::Copy ChartFocusStats::Copy::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"copied"_s), r.required<QString>(u"failed"_s),
            r.required<QString>(u"text"_s)};
}

ChartFocusStats ChartFocusStats::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"range"_s), r.optional<QString>(u"zoomHint"_s), r.optional<Table>(u"table"_s),
            r.optional<QList<CumulativeLine>>(u"cumulative"_s), r.optional<Copy>(u"copy"_s)};
}

} // namespace DodiZavudiKit
