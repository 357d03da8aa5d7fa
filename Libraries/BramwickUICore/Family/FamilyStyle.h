#pragma once

#include "BramwickTokens/TokenColor.h"

#include <optional>

namespace BramwickUICore {

enum class CapsuleKind { primary, secondary };

// The resolved look of one capsule button.
struct CapsuleLook {
    BramwickTokens::TokenColor fill;
    double fillOpacity;
    BramwickTokens::TokenColor foreground;
    std::optional<BramwickTokens::TokenColor> border;
    double borderOpacity;

    bool operator==(const CapsuleLook&) const = default;
};

namespace FamilyStyle {

// For a secondary capsule increased contrast comes before dark.
CapsuleLook capsule(CapsuleKind kind, bool dark, bool increasedContrast);
// Family controls: 0.45 disabled, 0.85 while pressed, else whole.
double controlOpacity(bool enabled, bool pressed);

} // namespace FamilyStyle
} // namespace BramwickUICore
