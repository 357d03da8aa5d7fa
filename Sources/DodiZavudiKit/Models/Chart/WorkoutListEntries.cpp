#include "DodiZavudiKit/Models/Chart/WorkoutListEntries.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

WorkoutListEntry WorkoutListEntry::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"start"_s), r.required<QString>(u"date"_s), r.required<QString>(u"type"_s),
            r.required<QString>(u"amount"_s), r.optional<QString>(u"sport"_s)};
}

WorkoutListKpi WorkoutListKpi::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"value"_s)};
}

} // namespace DodiZavudiKit
