/*
 * Decodes the statistics of a focus chart from JSON, from the outer object down through table,
 * rows and cells, each level reading its own object. The results are filled by position, so the
 * order of the reads must match the order of the fields in the header. Most neighbouring fields
 * are texts, so a swapped pair would still compile and show the wrong value.
 */
#include "DodiZavudiKit/Models/Chart/ChartFocusStats.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

ChartFocusStats::Table::Head ChartFocusStats::Table::Head::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"avg"), r.required<QString>(u"median"), r.required<QString>(u"min"),
            r.required<QString>(u"max")};
}

ChartFocusStats::Table::Row::Cells ChartFocusStats::Table::Row::Cells::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // Each date follows its extreme here: minDate after min, maxDate after max.
    return {r.required<QString>(u"avg"),     r.required<QString>(u"median"), r.required<QString>(u"min"),
            r.required<QString>(u"minDate"), r.required<QString>(u"max"),    r.required<QString>(u"maxDate"),
            r.required<QString>(u"coverage")};
}

ChartFocusStats::Table::Row ChartFocusStats::Table::Row::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // Only name and color are required; a row may carry cells, the text for an empty row, both or
    // neither, and no rule between the two is enforced here.
    return {r.required<QString>(u"name"), r.required<QString>(u"color"), r.optional<Cells>(u"cells"),
            r.optional<QString>(u"empty")};
}

ChartFocusStats::Table ChartFocusStats::Table::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<Head>(u"head"), r.required<QList<Row>>(u"rows")};
}

ChartFocusStats::CumulativeLine ChartFocusStats::CumulativeLine::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"text"), r.required<bool>(u"muted")};
}

ChartFocusStats::Copy ChartFocusStats::Copy::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"), r.required<QString>(u"copied"), r.required<QString>(u"failed"),
            r.required<QString>(u"text")};
}

ChartFocusStats ChartFocusStats::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // The range alone is required, so an object with just that key decodes, with the four other
    // fields unset.
    return {r.required<QString>(u"range"), r.optional<QString>(u"zoomHint"), r.optional<Table>(u"table"),
            r.optional<QList<CumulativeLine>>(u"cumulative"), r.optional<Copy>(u"copy")};
}

} // namespace DodiZavudiKit
