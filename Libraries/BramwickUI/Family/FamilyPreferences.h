#pragma once

#include <QString>

#include <optional>

namespace Platform {
class Defaults;
}

namespace BramwickUI {

enum class DayBandMode { slim, off };

QString rawValue(DayBandMode mode);
std::optional<DayBandMode> dayBandModeFromRaw(const QString& raw);

// The appearance preferences all apps of the family share, in one defaults suite: the family prefix
// followed by ".family". Every read and write goes to the suite, nothing is kept in the process, so a
// change made by another app is seen at the next read (and announced by the suite's valueChanged).
namespace FamilyPreferences {

inline const QString livingLightKey = QStringLiteral("livingLight");
inline const QString dayBandKey = QStringLiteral("dayBand");
inline const QString orbitArrangementKey = QStringLiteral("orbitArrangement");

QString suiteName();
// The family suite; the standard defaults when the build names no family prefix.
Platform::Defaults& suite();

// A stored boolean, else on.
bool livingLight(const Platform::Defaults& defaults);
bool livingLight();
void setLivingLight(bool on);

// Exactly "off" is off; anything else, or nothing, is the slim line.
DayBandMode dayBand(const std::optional<QString>& raw);
DayBandMode dayBand(const Platform::Defaults& defaults);
DayBandMode dayBand();
void setDayBand(DayBandMode mode);

} // namespace FamilyPreferences
} // namespace BramwickUI
