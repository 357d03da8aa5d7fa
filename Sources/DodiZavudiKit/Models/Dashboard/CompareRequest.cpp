/*
 * Writes a comparison to JSON, reads it back and makes the copy meant for the core. encode()
 * writes whatever days are set, even for a kind other than custom, so forCore() has to be called
 * before it to drop them.
 */
#include "DodiZavudiKit/Models/Dashboard/CompareRequest.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

CompareRequest CompareRequest::forCore() const
{
    if (kind == CompareKind::custom)
        return *this;
    return {kind, std::nullopt, std::nullopt};
}

JSONValue CompareRequest::encode() const
{
    return ObjectWriter().always(u"kind"_s, kind).ifSet(u"fromDay"_s, fromDay).ifSet(u"toDay"_s, toDay).value();
}

CompareRequest CompareRequest::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<CompareKind>(u"kind"), r.optional<QString>(u"fromDay"), r.optional<QString>(u"toDay")};
}

} // namespace DodiZavudiKit
