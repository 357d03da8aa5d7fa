#pragma once

#include <QString>

namespace BramwickLinkCore {

// The reverse-domain identifier prefixes of the build: the maker's apps and the assistant's family.
struct FamilyPrefixes {
    QString assistant;
    QString family;

    // From the bundle's build settings "BramwickAssistantIdentifierPrefix" and
    // "BramwickFamilyIdentifierPrefix".
    static FamilyPrefixes fromBundle();
};

} // namespace BramwickLinkCore
