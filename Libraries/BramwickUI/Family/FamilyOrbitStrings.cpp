#include "BramwickUI/Family/FamilyOrbitStrings.h"

#include "BramwickUICore/Family/MenuText.h"

namespace BramwickUI {

std::optional<QString> FamilyOrbitStrings::filledCenterHint(const QString& ownName) const
{
    if (!centerHint)
        return std::nullopt;
    return BramwickUICore::MenuText::fill(*centerHint, {ownName});
}

} // namespace BramwickUI
