#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace BramwickTokens {

// The family's apps, in the order of the generated token tables.
enum class FamilyApp {
    lumoChat,
    dodiZavudi,
    backTrail,
    fennow,
    ledra,
    horalind,
    fragmo,
    glimra,
    ranke,
    steerhold,
    parlow
};

QString rawValue(FamilyApp app);
std::optional<FamilyApp> familyAppFromRaw(const QString& raw);
const QList<FamilyApp>& allFamilyApps();

} // namespace BramwickTokens
