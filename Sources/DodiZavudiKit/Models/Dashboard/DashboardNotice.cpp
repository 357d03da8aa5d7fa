/*
 * Decodes two dashboard hints, one of which may lack its settings label while the other needs both
 * texts. The templates are defined here, so a further JSON source needs its own explicit
 * instantiation at the end, or its callers will not link.
 */
#include "DodiZavudiKit/Models/Dashboard/DashboardNotice.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> EmptyPeriodHint EmptyPeriodHint::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"text"_s), r.template optional<QString>(u"settingsLabel"_s)};
}

template <JSONSource V> AllHiddenHint AllHiddenHint::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"text"_s), r.template required<QString>(u"linkLabel"_s)};
}

// The same decoders read the tree and a simdjson document.
template EmptyPeriodHint EmptyPeriodHint::decode(const JSONValue&);
template EmptyPeriodHint EmptyPeriodHint::decode(const SimdjsonValue&);
template AllHiddenHint AllHiddenHint::decode(const JSONValue&);
template AllHiddenHint AllHiddenHint::decode(const SimdjsonValue&);

} // namespace DodiZavudiKit
