/*
 * Builds the fixed list of family members by joining bundle prefixes with each app's suffix. The
 * assistant is kept apart from the apps and has no short name.
 */
#include "BramwickLinkCore/Family/LinkFamilyDirectory.h"

namespace BramwickLinkCore {

LinkFamilyDirectory::LinkFamilyDirectory(const FamilyPrefixes& prefixes)
    : m_lumo{QStringLiteral("lumo"), prefixes.assistant + u".mac", std::nullopt, false}
{
    // Appended before the loop so that it stays first in apps(). Unlike the others it takes the
    // assistant prefix.
    m_apps.append({QStringLiteral("dodiZavudi"), prefixes.assistant + u".health", QStringLiteral("health"), false});
    struct Sibling {
        const char* key;
        const char* bundleSuffix;
        const char* shortName;
    };
    // Key, suffix and short name are listed separately because they can differ, as for backTrail
    // and steerhold.
    static constexpr Sibling siblings[] = {
        {"backTrail", ".backtrail", "backtrail"},
        {"fennow", ".fennow", "fennow"},
        {"ledra", ".ledra", "ledra"},
        {"horalind", ".horalind", "horalind"},
        {"steerhold", ".steerhold.app", "steerhold"},
        {"glimra", ".glimra", "glimra"},
        {"ranke", ".ranke", "ranke"},
        {"fragmo", ".fragmo", "fragmo"},
        {"parlow", ".parlow", "parlow"},
    };
    for (const Sibling& s : siblings)
        m_apps.append({QString::fromLatin1(s.key), prefixes.family + QLatin1String(s.bundleSuffix),
                       QString::fromLatin1(s.shortName), true});
}

const LinkFamilyDirectory& LinkFamilyDirectory::standard()
{
    // Initialised on the first call, thread-safe by the language's rules; later calls return the
    // same object.
    static const LinkFamilyDirectory directory;
    return directory;
}

} // namespace BramwickLinkCore
