/*
 * Converts arrangements to text and back; parsing compares with what `rawValue` writes, so the two
 * directions agree, and unknown text gives nullopt.
 */
#include "BramwickUICore/Family/FamilyOrbitArrangement.h"

namespace BramwickUICore {

QString rawValue(FamilyOrbitArrangement arrangement)
{
    return arrangement == FamilyOrbitArrangement::circle ? QStringLiteral("circle") : QStringLiteral("attentionInside");
}

std::optional<FamilyOrbitArrangement> familyOrbitArrangement(const QString& raw)
{
    for (FamilyOrbitArrangement arrangement : allFamilyOrbitArrangements)
        if (rawValue(arrangement) == raw)
            return arrangement;
    return std::nullopt;
}

} // namespace BramwickUICore
