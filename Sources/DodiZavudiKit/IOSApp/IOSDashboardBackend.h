#pragma once

#include "DodiZavudiKit/Backends/DashboardCalls.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include <QLocale>

namespace DodiZavudiKit {

// The phone's dashboard backend: the same core calls as the desktop's, over the phone's one client,
// with the unit defaults taken from the device's locale instead of the caller, no widget board, and
// the desktop-only hooks (online workout extras, core restart holds) doing nothing.
class IOSDashboardBackend final : public DashboardCalls<CoreClient> {
public:
    IOSDashboardBackend(CoreClient client, QLocale locale);

    // The system unit defaults a desktop would read from its settings, made from the locale alone.
    static MacUnitDefaults unitDefaults(const QLocale& locale);

    const CoreClient& client() const { return m_caller; }
    const QLocale& locale() const { return m_locale; }

    QCoro::Task<DashboardView> dashboardWithWidgets(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                    bool widgets, TimeLimit limit) override;
    QCoro::Task<UnitsState> units(MacUnitDefaults mac, TimeLimit limit) override;
    QCoro::Task<bool> workoutExtras(QString key, TimeLimit limit) override;

private:
    QLocale m_locale;
};

} // namespace DodiZavudiKit
