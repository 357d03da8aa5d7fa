#include "DodiZavudiKit/Models/Dashboard/DashboardNotice.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

EmptyPeriodHint EmptyPeriodHint::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"text"_s), r.optional<QString>(u"settingsLabel"_s)};
}

AllHiddenHint AllHiddenHint::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"text"_s), r.required<QString>(u"linkLabel"_s)};
}

} // namespace DodiZavudiKit
