#include "DodiZavudiKit/Models/Chart/WorkoutListEntries.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> WorkoutListEntry WorkoutListEntry::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"start"_s), r.template required<QString>(u"date"_s),
            r.template required<QString>(u"type"_s), r.template required<QString>(u"amount"_s),
            r.template optional<QString>(u"sport"_s)};
}

template <JSONSource V> WorkoutListKpi WorkoutListKpi::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"label"_s), r.template required<QString>(u"value"_s)};
}

DZ_DECODE_FROM_BOTH_SOURCES(WorkoutListEntry);
DZ_DECODE_FROM_BOTH_SOURCES(WorkoutListKpi);

} // namespace DodiZavudiKit
