/*
 * Defines the design constants as compile-time values, with the light word first and the dark word
 * second in each TokenColor. Daylight phases hold a QString, so they come from functions instead
 * of constants. signature() connects a FamilyApp to its entry in Signature.
 */
#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickTokens/TokenColor.h"

#include <QList>
#include <QString>

// The family's generated design constants.
namespace BramwickTokens::FamilyTokens {

inline constexpr TokenColor surface{0xF6F7F8FF, 0x121212FF};
inline constexpr TokenColor card{0xFFFFFFFF, 0x1A1A1CFF};
inline constexpr TokenColor card2{0xF0F1F3FF, 0x232326FF};
inline constexpr TokenColor sidebar{0xECEDEFFF, 0x161618FF};
// Mostly transparent, black on light and white on dark: alpha 0x14 is 20 of 255, about 8 percent.
inline constexpr TokenColor line{0x00000014, 0xFFFFFF14};
inline constexpr TokenColor text{0x111827FF, 0xF4F4F5FF};
inline constexpr TokenColor textSecondary{0x5F6673FF, 0xA1A1AAFF};
inline constexpr TokenColor accent{0x0F766EFF, 0x3ECFB2FF};
// The RGB of accent with alpha 0x26, 38 of 255 or about 15 percent. A change to accent has to be
// made here too.
inline constexpr TokenColor accentSoft{0x0F766E26, 0x3ECFB226};
// Turns from white to near-black because accent goes from a deep teal in light to a bright one in
// dark.
inline constexpr TokenColor onAccent{0xFFFFFFFF, 0x0B0B0CFF};
inline constexpr TokenColor danger{0xDC2626FF, 0xF87171FF};

namespace Signature {
// A new app needs an entry here and one at its enum position in the table behind signature().
inline constexpr TokenColor lumoChat{0xA66183FF, 0xE38AB5FF};
inline constexpr TokenColor dodiZavudi{0x7671B2FF, 0xA69FF3FF};
inline constexpr TokenColor backTrail{0x058D85FF, 0x2DC3B9FF};
inline constexpr TokenColor fennow{0x1B87A4FF, 0x3BBCE0FF};
inline constexpr TokenColor ledra{0x92772AFF, 0xC9A747FF};
inline constexpr TokenColor horalind{0xA76A3CFF, 0xE4965CFF};
inline constexpr TokenColor fragmo{0x438C60FF, 0x66C189FF};
inline constexpr TokenColor glimra{0x4F7DB4FF, 0x74AEF5FF};
inline constexpr TokenColor ranke{0xAE615EFF, 0xED8B87FF};
inline constexpr TokenColor steerhold{0x70843CFF, 0x9EB75DFF};
inline constexpr TokenColor parlow{0x886AAAFF, 0xBC97E8FF};
} // namespace Signature

TokenColor signature(FamilyApp app);

namespace Radius {
inline constexpr qreal s = 8;
inline constexpr qreal m = 12;
inline constexpr qreal l = 16;
} // namespace Radius

namespace FontSize {
inline constexpr qreal caption = 11;
// The fraction is why these sizes are qreal; an integer conversion would cut it to 12.
inline constexpr qreal small = 12.5;
inline constexpr qreal body = 13;
inline constexpr qreal title3 = 15;
inline constexpr qreal title = 22;
} // namespace FontSize

// Each sky colour is a single 0xRRGGBBAA word, not a light and dark pair, so a phase looks the
// same in both schemes.
struct DaylightPhase {
    QString name;
    double fromHour = 0;
    quint32 sky1 = 0;
    quint32 sky2 = 0;

    QColor sky1Color() const { return colorFromWord(sky1); }
    QColor sky2Color() const { return colorFromWord(sky2); }
    bool operator==(const DaylightPhase&) const = default;
};

namespace Daylight {
const DaylightPhase& morning();
const DaylightPhase& midday();
const DaylightPhase& evening();
const DaylightPhase& night();
// In ascending order of their first hour.
const QList<DaylightPhase>& all();
} // namespace Daylight

namespace DayPalette {
// Both words are equal throughout this palette, so these colours do not change with the scheme.
inline constexpr TokenColor sleep{0x9D9BE7FF, 0x9D9BE7FF};
inline constexpr TokenColor work{0xE4A067FF, 0xE4A067FF};
inline constexpr TokenColor meet{0x66ABE5FF, 0x66ABE5FF};
inline constexpr TokenColor rec{0x72D0D0FF, 0x72D0D0FF};
inline constexpr TokenColor pay{0xE1CA74FF, 0xE1CA74FF};
} // namespace DayPalette

inline constexpr const char* version = "0.4.0";

} // namespace BramwickTokens::FamilyTokens
