/*
 * Reads the two hints that can stand in for a page's sections, filling each record by position, so
 * the order of the reads must follow the order of the fields.
 */
#include "DodiZavudiKit/Models/Chart/DashboardNotice.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> EmptyPeriodHint EmptyPeriodHint::decode(const V& value)
{
    const ObjectReaderOf r(value);
    // A missing settingsLabel leaves the hint with its text alone.
    return {r.template required<QString>(u"text"), r.template optional<QString>(u"settingsLabel")};
}

template <JSONSource V> AllHiddenHint AllHiddenHint::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"text"), r.template required<QString>(u"linkLabel")};
}

DZ_DECODE_FROM_BOTH_SOURCES(EmptyPeriodHint);
DZ_DECODE_FROM_BOTH_SOURCES(AllHiddenHint);

} // namespace DodiZavudiKit
