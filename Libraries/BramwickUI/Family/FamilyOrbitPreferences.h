#pragma once

#include "BramwickUICore/Family/FamilyOrbitArrangement.h"

#include <QString>

#include <optional>

namespace Platform {
class Defaults;
}

// The orbit's arrangement, shared by the family's apps in their suite.
namespace BramwickUI::FamilyOrbitPreferences {

QString suiteName();
QString key();

// "attentionInside" exactly; anything else, or nothing, is the circle.
BramwickUICore::FamilyOrbitArrangement arrangement(const std::optional<QString>& raw);
BramwickUICore::FamilyOrbitArrangement arrangement(const Platform::Defaults& defaults);
BramwickUICore::FamilyOrbitArrangement arrangement();
void setArrangement(BramwickUICore::FamilyOrbitArrangement arrangement, Platform::Defaults& defaults);
void setArrangement(BramwickUICore::FamilyOrbitArrangement arrangement);

} // namespace BramwickUI::FamilyOrbitPreferences
