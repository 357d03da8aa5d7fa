#pragma once

#include <QString>

namespace BramwickLink {

// The role a peer plays on this app's socket, fixed when it is admitted: the assistant app's link
// process, or another app of the family.
enum class LinkCallerRole { lumo, sibling };

inline QString rawValue(LinkCallerRole role)
{
    return role == LinkCallerRole::lumo ? QStringLiteral("lumo") : QStringLiteral("sibling");
}

} // namespace BramwickLink
