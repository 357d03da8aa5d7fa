/*
 * Reads and writes the shared appearance preferences and translates the day band between its enum
 * and its stored text. The getters without arguments pass suite() to the forms that take a store,
 * so each fallback rule is written once.
 */
#include "BramwickUI/Family/FamilyPreferences.h"

#include "Platform/BundleInfo.h"
#include "Platform/Defaults.h"

namespace BramwickUI {

QString rawValue(DayBandMode mode) { return mode == DayBandMode::off ? QStringLiteral("off") : QStringLiteral("slim"); }

std::optional<DayBandMode> dayBandModeFromRaw(const QString& raw)
{
    // Strict and case-sensitive: "Slim" gives no value here, whereas dayBand would take the same
    // text as slim.
    if (raw == QLatin1String("slim"))
        return DayBandMode::slim;
    if (raw == QLatin1String("off"))
        return DayBandMode::off;
    return std::nullopt;
}

namespace FamilyPreferences {

QString suiteName()
{
    const QString prefix =
        Platform::BundleInfo::main().string(QStringLiteral("BramwickFamilyIdentifierPrefix")).value_or(QString());
    // A prefix of "a.b" gives "a.b.family". A missing and an empty prefix both give an empty name,
    // which sends suite() to the standard defaults.
    return prefix.isEmpty() ? QString() : prefix + QStringLiteral(".family");
}

Platform::Defaults& suite()
{
    const QString name = suiteName();
    return name.isEmpty() ? Platform::Defaults::standard() : Platform::Defaults::suite(name);
}

bool livingLight(const Platform::Defaults& defaults) { return defaults.boolean(livingLightKey).value_or(true); }

bool livingLight() { return livingLight(suite()); }

void setLivingLight(bool on) { suite().setBoolean(livingLightKey, on); }

DayBandMode dayBand(const std::optional<QString>& raw)
{
    return raw && *raw == QLatin1String("off") ? DayBandMode::off : DayBandMode::slim;
}

DayBandMode dayBand(const Platform::Defaults& defaults) { return dayBand(defaults.string(dayBandKey)); }

DayBandMode dayBand() { return dayBand(suite()); }

void setDayBand(DayBandMode mode) { suite().setString(dayBandKey, rawValue(mode)); }

} // namespace FamilyPreferences
} // namespace BramwickUI
