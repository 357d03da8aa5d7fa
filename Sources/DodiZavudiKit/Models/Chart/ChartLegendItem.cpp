#include "DodiZavudiKit/Models/Chart/ChartLegendItem.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

ChartLegendItem ChartLegendItem::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    const std::optional<ChartMarkKind> kind = fromRaw<ChartMarkKind>(r.required<QString>(u"kind"_s));
    if (!kind)
        throw UnknownKind();
    return {r.required<QString>(u"name"_s), r.required<QString>(u"color"_s), *kind};
}

} // namespace DodiZavudiKit
