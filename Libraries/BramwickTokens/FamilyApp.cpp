/*
 * Maps each app to its text name and back through one array, in which the enum value is the index.
 */
#include "BramwickTokens/FamilyApp.h"

#include <array>

namespace BramwickTokens {

namespace {
// Order and length must match FamilyApp: fennow is enum value 3 and entry 3 here. A shifted entry
// would give wrong names in both directions.
constexpr std::array<const char*, 11> rawNames = {"lumoChat", "dodiZavudi", "backTrail", "fennow",
                                                  "ledra",    "horalind",   "fragmo",    "glimra",
                                                  "ranke",    "steerhold",  "parlow"};
}

QString rawValue(FamilyApp app) { return QString::fromLatin1(rawNames[size_t(app)]); }

// The match is exact and case-sensitive; unknown or empty text gives nullopt.
std::optional<FamilyApp> familyAppFromRaw(const QString& raw)
{
    for (size_t i = 0; i < rawNames.size(); ++i) {
        if (raw == QLatin1String(rawNames[i]))
            return FamilyApp(i);
    }
    return std::nullopt;
}

const QList<FamilyApp>& allFamilyApps()
{
    static const QList<FamilyApp> apps = [] {
        QList<FamilyApp> list;
        for (size_t i = 0; i < rawNames.size(); ++i)
            list.append(FamilyApp(i));
        return list;
    }();
    return apps;
}

} // namespace BramwickTokens
