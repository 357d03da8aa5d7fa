/*
 * Reads both identifier prefixes from the main bundle and turns an absent setting into an empty
 * string, so callers must allow for empty prefixes.
 */
#include "BramwickLinkCore/Protocol/FamilyPrefixes.h"

#include "Platform/BundleInfo.h"

namespace BramwickLinkCore {

FamilyPrefixes FamilyPrefixes::fromBundle()
{
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    return {bundle.string(QStringLiteral("BramwickAssistantIdentifierPrefix")).value_or(QString()),
                          bundle.string(QStringLiteral("BramwickFamilyIdentifierPrefix")).value_or(QString())};
}

} // namespace BramwickLinkCore
