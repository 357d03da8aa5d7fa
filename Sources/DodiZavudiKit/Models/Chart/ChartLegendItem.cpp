/*
 * Decodes one legend entry from either JSON source, checking the kind before the texts so that an
 * unknown kind ends in UnknownKind even if name or color is unusable too.
 */
#include "DodiZavudiKit/Models/Chart/ChartLegendItem.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"
#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

template <JSONSource V> ChartLegendItem ChartLegendItem::decode(const V& value)
{
    const ObjectReaderOf<V> r(value);
    const std::optional<ChartMarkKind> kind = requiredCase<ChartMarkKind>(r, u"kind");
    if (!kind)
        throw UnknownKind();
    return {r.template required<QString>(u"name"), r.template required<QString>(u"color"), *kind};
}

DZ_DECODE_FROM_BOTH_SOURCES(ChartLegendItem);

} // namespace DodiZavudiKit
