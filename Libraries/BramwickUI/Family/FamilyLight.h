#pragma once

#include "BramwickTokens/TokenColor.h"
#include "BramwickUI/Environment.h"

#include <QColor>

class QWidget;

namespace BramwickUI {

namespace EnvironmentKeys {
// True while the living light shines behind the widget; family surfaces then turn to glass and
// secondary texts take the primary text colour.
extern const EnvironmentKey<bool> familyLightActive;
} // namespace EnvironmentKeys

bool familyLightActive(const QWidget* widget);
bool drawsDark(const QWidget* widget);
// The token's dark word where the widget draws dark, else its light word.
QColor tokenColor(const BramwickTokens::TokenColor& token, const QWidget* widget);
// Primary text under the light, else the token given.
QColor familySecondaryText(const QWidget* widget);

} // namespace BramwickUI
