/*
 * Adapts the shared dashboard calls to the phone by replacing some arguments before DashboardCalls
 * gets them: widgets are off, and the unit defaults come from the locale name stored at
 * construction. workoutExtras answers false without calling the core.
 */
#include "DodiZavudiKit/IOSApp/IOSDashboardBackend.h"

namespace DodiZavudiKit {

IOSDashboardBackend::IOSDashboardBackend(CoreClient client, QString localeName)
    : DashboardCalls(std::move(client)), m_localeName(std::move(localeName))
{
}

MacUnitDefaults IOSDashboardBackend::unitDefaults(const QString& localeName)
{
    return MacUnitDefaults::fromLocale(localeName);
}

QCoro::Task<DashboardView> IOSDashboardBackend::dashboardWithWidgets(qint64 days, std::optional<CompareRequest> compare,
                                                                     bool editing, bool, TimeLimit limit)
{
    // Not through dashboard(), which comes back here.
    return DashboardCalls::dashboardWithWidgets(days, std::move(compare), editing, false, limit);
}

// The caller's defaults are ignored and rebuilt from the stored locale on each call.
QCoro::Task<UnitsState> IOSDashboardBackend::units(MacUnitDefaults, TimeLimit limit)
{
    return DashboardCalls::units(unitDefaults(m_localeName), limit);
}

QCoro::Task<bool> IOSDashboardBackend::workoutExtras(QString, TimeLimit) { co_return false; }

} // namespace DodiZavudiKit
