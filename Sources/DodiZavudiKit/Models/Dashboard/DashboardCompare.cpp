/*
 * Decodes the comparison in force and the dialog's offers from the dashboard answer. Both kinds of
 * entry go through knownKind(), whose UnknownCompareKind marks an entry to be dropped while the
 * rest is still read.
 */
#include "DodiZavudiKit/Models/Dashboard/DashboardCompare.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// The kind is read before anything else, so an entry of an unknown kind is dropped whatever else it holds.
template <JSONSource V> CompareKind knownKind(const ObjectReaderOf<V>& reader)
{
    // Absent and unknown are kept apart: required() deals with a missing kind, while a text
    // outside the CompareKind table ends in UnknownCompareKind.
    if (const std::optional<CompareKind> kind = fromRaw<CompareKind>(reader.template required<QString>(u"kind")))
        return *kind;
    throw UnknownCompareKind();
}

} // namespace

template <JSONSource V> DashboardCompare::Active DashboardCompare::Active::decode(const V& value)
{
    const ObjectReaderOf r(value);
    const CompareKind kind = knownKind(r);
    return {kind, r.template required<QString>(u"fromDay"), r.template required<QString>(u"toDay"),
            r.template required<QString>(u"chip")};
}

template <JSONSource V> DashboardCompare::Dialog::Option DashboardCompare::Dialog::Option::decode(const V& value)
{
    const ObjectReaderOf r(value);
    const CompareKind kind = knownKind(r);
    // An option may come without days; CompareDraft then falls back on the live ones when it is
    // set up.
    return {kind,
            r.template required<QString>(u"label"),
            r.template optional<QString>(u"fromDay"),
            r.template optional<QString>(u"toDay"),
            r.template optional<QString>(u"hint"),
            r.template required<bool>(u"disabled")};
}

template <JSONSource V> DashboardCompare::Dialog DashboardCompare::Dialog::decode(const V& value)
{
    const ObjectReaderOf r(value);
    // UnknownCompareKind is named as the error to skip, so an option of an unknown kind costs just
    // that option and not the whole dialog.
    return {r.template required<QString>(u"live"), r.template required<QString>(u"liveFrom"),
            r.template required<QString>(u"liveTo"), r.template required<QString>(u"locale"),
            r.template required<SkippingList<Option, UnknownCompareKind>>(u"options").items};
}

template <JSONSource V> DashboardCompare DashboardCompare::decode(const V& value)
{
    const ObjectReaderOf r(value);
    const auto& active = r.member(u"active");
    // A null and an entry of unknown kind both end as an empty active, and the dialog is still
    // decoded.
    return {active.isNull() ? std::nullopt : decodeOrSkip<Active, UnknownCompareKind>(active),
            r.template required<Dialog>(u"dialog")};
}

DZ_DECODE_FROM_BOTH_SOURCES(DashboardCompare::Active);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardCompare::Dialog::Option);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardCompare::Dialog);
DZ_DECODE_FROM_BOTH_SOURCES(DashboardCompare);

} // namespace DodiZavudiKit
