#pragma once

#include <QString>

#include <array>
#include <optional>

namespace BramwickUICore {

// How the orbit places its planets: one ring, or the apps that want attention on an inner ring.
enum class FamilyOrbitArrangement { circle, attentionInside };

inline constexpr std::array<FamilyOrbitArrangement, 2> allFamilyOrbitArrangements{
    FamilyOrbitArrangement::circle, FamilyOrbitArrangement::attentionInside};

QString rawValue(FamilyOrbitArrangement arrangement);
std::optional<FamilyOrbitArrangement> familyOrbitArrangement(const QString& raw);

} // namespace BramwickUICore
