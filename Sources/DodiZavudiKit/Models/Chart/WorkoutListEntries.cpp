/*
 * Decodes the entries and tiles of a workout list from JSON, filling the structs by position in
 * member order. The texts are required except an entry's sport, which may be absent; an entry's
 * start also serves as its id.
 */
#include "DodiZavudiKit/Models/Chart/WorkoutListEntries.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> WorkoutListEntry WorkoutListEntry::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"start"), r.template required<QString>(u"date"),
            r.template required<QString>(u"type"), r.template required<QString>(u"amount"),
            r.template optional<QString>(u"sport")};
}

template <JSONSource V> WorkoutListKpi WorkoutListKpi::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    return {r.template required<QString>(u"label"), r.template required<QString>(u"value")};
}

DZ_DECODE_FROM_BOTH_SOURCES(WorkoutListEntry);
DZ_DECODE_FROM_BOTH_SOURCES(WorkoutListKpi);

} // namespace DodiZavudiKit
