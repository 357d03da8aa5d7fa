#include "DodiZavudiKit/Models/Dashboard/DashboardCompare.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// The kind is read before anything else, so an entry of an unknown kind is dropped whatever else it holds.
CompareKind knownKind(const ObjectReader& reader)
{
    if (const std::optional<CompareKind> kind = fromRaw<CompareKind>(reader.required<QString>(u"kind"_s)))
        return *kind;
    throw UnknownCompareKind();
}

} // namespace

DashboardCompare::Active DashboardCompare::Active::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const CompareKind kind = knownKind(r);
    return {kind, r.required<QString>(u"fromDay"_s), r.required<QString>(u"toDay"_s), r.required<QString>(u"chip"_s)};
}

DashboardCompare::Dialog::Option DashboardCompare::Dialog::Option::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const CompareKind kind = knownKind(r);
    return {kind,
            r.required<QString>(u"label"_s),
            r.optional<QString>(u"fromDay"_s),
            r.optional<QString>(u"toDay"_s),
            r.optional<QString>(u"hint"_s),
            r.required<bool>(u"disabled"_s)};
}

DashboardCompare::Dialog DashboardCompare::Dialog::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"live"_s), r.required<QString>(u"liveFrom"_s), r.required<QString>(u"liveTo"_s),
            r.required<QString>(u"locale"_s),
            r.required<SkippingList<Option, UnknownCompareKind>>(u"options"_s).items};
}

DashboardCompare DashboardCompare::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const JSONValue& active = r.member(u"active"_s);
    return {active.isNull() ? std::nullopt : decodeOrSkip<Active, UnknownCompareKind>(active),
            r.required<Dialog>(u"dialog"_s)};
}

} // namespace DodiZavudiKit
