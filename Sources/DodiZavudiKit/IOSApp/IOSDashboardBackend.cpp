#include "DodiZavudiKit/IOSApp/IOSDashboardBackend.h"

#include "DodiZavudiKit/Layout/ICULocale.h"

#include <unicode/measunit.h>
#include <unicode/numberformatter.h>

namespace DodiZavudiKit {

namespace {

// CLDR's unit preference for everyday (weather) temperatures in the locale's region.
bool prefersFahrenheit(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                                                       .unit(icu::MeasureUnit::getCelsius())
                                                       .usage("weather")
                                                       .formatDouble(20, status);
    const icu::MeasureUnit shown = formatted.getOutputUnit(status);
    return U_SUCCESS(status) && shown == icu::MeasureUnit::getFahrenheit();
}

} // namespace

IOSDashboardBackend::IOSDashboardBackend(CoreClient client, QLocale locale)
    : DashboardCalls(std::move(client)), m_locale(std::move(locale))
{
}

MacUnitDefaults IOSDashboardBackend::unitDefaults(const QLocale& locale)
{
    const QLocale::MeasurementSystem system = locale.measurementSystem();
    MacUnitDefaults defaults;
    defaults.measurementUnits =
        system == QLocale::ImperialUSSystem ? QStringLiteral("Inches") : QStringLiteral("Centimeters");
    defaults.metricUnits = system == QLocale::MetricSystem;
    defaults.temperatureUnit = prefersFahrenheit(locale) ? QStringLiteral("Fahrenheit") : QStringLiteral("Celsius");
    if (locale.territory() != QLocale::AnyTerritory)
        defaults.regionCode = QLocale::territoryToCode(locale.territory());
    return defaults;
}

QCoro::Task<DashboardView> IOSDashboardBackend::dashboardWithWidgets(qint64 days, std::optional<CompareRequest> compare,
                                                                     bool editing, bool, TimeLimit limit)
{
    // Not through dashboard(), which comes back here.
    return DashboardCalls::dashboardWithWidgets(days, std::move(compare), editing, false, limit);
}

QCoro::Task<UnitsState> IOSDashboardBackend::units(MacUnitDefaults, TimeLimit limit)
{
    return DashboardCalls::units(unitDefaults(m_locale), limit);
}

QCoro::Task<bool> IOSDashboardBackend::workoutExtras(QString, TimeLimit) { co_return false; }

} // namespace DodiZavudiKit
