#include "DodiZavudiKit/Models/Training/SportBlock.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

SportBlock SportBlock::decode(const JSONValue& value)
{
    const std::optional<SportBlockKind> kind =
        fromRaw<SportBlockKind>(ObjectReader(value).required<QString>(u"kind"_s));
    if (!kind)
        throw UnknownKind();
    return {*kind, value};
}

} // namespace DodiZavudiKit
