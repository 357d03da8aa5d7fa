#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include <QColor>

namespace DodiZavudiUI {

// Accents, warnings and errors of the settings window and the source pages: the family's tokens plus
// two fixed colours. Each follows the appearance it is drawn under.
namespace FamilyColors {
const BramwickUICore::DynamicColor& accent();
const BramwickUICore::DynamicColor& accentSoft();
const BramwickUICore::DynamicColor& onAccent();
const BramwickUICore::DynamicColor& danger();
const BramwickUICore::DynamicColor& warning();
const BramwickUICore::DynamicColor& strava();
} // namespace FamilyColors

// An opaque sRGB colour from 0xRRGGBB; the top eight bits are ignored.
QColor colorFromOnboardingHex(quint32 hex);

// The onboarding window's palette: always dark, so it does not follow the appearance.
namespace OnboardingTheme {
const QColor& window();
const QColor& chip();
const QColor& accent();
const QColor& accentDeep();
const QColor& accentBright();
const QColor& accentText();
const QColor& panel();
const QColor& field();
const QColor& secondary();
const QColor& tertiary();
const QColor& moon();
const QColor& error();
} // namespace OnboardingTheme

} // namespace DodiZavudiUI
