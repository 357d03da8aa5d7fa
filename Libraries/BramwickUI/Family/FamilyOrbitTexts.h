#pragma once

#include "BramwickUI/Family/FamilyOrbitModel.h"
#include "BramwickUI/Family/FamilyOrbitStrings.h"

#include <optional>

// The orbit's lines and accessible names.
namespace BramwickUI::FamilyOrbitTexts {

QString stateText(const FamilyOrbitState& state, const FamilyOrbitStrings& strings);
QString accessibilityLabel(const FamilyOrbitMember& member, const FamilyOrbitStrings& strings);
QString lumoAccessibilityLabel(bool running, const FamilyOrbitStrings& strings);
// The own app's name: the one given, else its member's.
std::optional<QString> ownName(const FamilyOrbitModel& model, const std::optional<QString>& given);
std::optional<QString> centerHint(const FamilyOrbitStrings& strings, const FamilyOrbitModel& model,
                                  const std::optional<QString>& ownName);

} // namespace BramwickUI::FamilyOrbitTexts
