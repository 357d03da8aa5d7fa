#pragma once

#include "DodiZavudiKit/Backends/Methods/DashboardCalls.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include <QString>

namespace DodiZavudiKit {

// The phone's dashboard backend: the same core calls as the desktop's, over the phone's one client,
// with the unit defaults taken from the device's locale instead of the caller, no widget board, and
// the desktop-only hooks (online workout extras, core restart holds) doing nothing.
class IOSDashboardBackend final : public DashboardCalls<CoreClient> {
public:
    // The device's locale as the system names it ("de_CH", "en"): a bare language sends no region.
    IOSDashboardBackend(CoreClient client, QString localeName);

    // The system unit defaults a desktop would read from its settings, made from the locale alone.
    static MacUnitDefaults unitDefaults(const QString& localeName);

    const CoreClient& client() const { return m_caller; }
    const QString& localeName() const { return m_localeName; }

    QCoro::Task<DashboardView> dashboardWithWidgets(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                    bool widgets, TimeLimit limit) override;
    QCoro::Task<UnitsState> units(MacUnitDefaults mac, TimeLimit limit) override;
    QCoro::Task<bool> workoutExtras(QString key, TimeLimit limit) override;

private:
    QString m_localeName;
};

} // namespace DodiZavudiKit
