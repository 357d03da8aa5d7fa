/*
 * Converts between colour names and their raw strings by expanding the shared name list, so a name
 * added there reaches both the switch and the ordered list that the reverse lookup searches.
 */
#include "BramwickUICore/Colour/BWName.h"

namespace BramwickUICore {

QString rawValue(BWName name)
{
    switch (name) {
// Removes every underscore, not just a trailing one, so two names that differ only in underscores
// would share a raw string.
#define BRAMWICK_BW_RAW(name)                                                                                          \
    case BWName::name:                                                                                                 \
        return QStringLiteral(#name).remove(QLatin1Char('_'));
        BRAMWICK_BW_NAMES(BRAMWICK_BW_RAW)
#undef BRAMWICK_BW_RAW
    }
    return {};
}

std::optional<BWName> bwNameFromRaw(const QString& raw)
{
    for (BWName name : allBWNames()) {
        if (rawValue(name) == raw)
            return name;
    }
    return std::nullopt;
}

const QList<BWName>& allBWNames()
{
    static const QList<BWName> names{
#define BRAMWICK_BW_ITEM(name) BWName::name,
        BRAMWICK_BW_NAMES(BRAMWICK_BW_ITEM)
#undef BRAMWICK_BW_ITEM
    };
    return names;
}

} // namespace BramwickUICore
