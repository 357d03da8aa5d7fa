/*
 * Filters the own app out of the members, keeping the order of the rest.
 */
#include "BramwickUI/Family/FamilyOrbitModel.h"

namespace BramwickUI {

QList<FamilyOrbitMember> FamilyOrbitModel::planets() const
{
    QList<FamilyOrbitMember> shown;
    for (const FamilyOrbitMember& member : members)
        if (member.app != own)
            shown.append(member);
    return shown;
}

} // namespace BramwickUI
