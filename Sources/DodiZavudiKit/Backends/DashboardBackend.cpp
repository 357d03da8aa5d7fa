/*
 * Holds the fallbacks for dashboard requests that a backend may leave out: one drops the widgets
 * flag and forwards to dashboard(), the others finish at once without asking the core.
 */
#include "DodiZavudiKit/Backends/DashboardBackend.h"

namespace DodiZavudiKit {

QCoro::Task<DashboardView> DashboardBackend::dashboardWithWidgets(qint64 days, std::optional<CompareRequest> compare,
                                                                  bool editing, bool, TimeLimit limit)
{
    co_return co_await dashboard(days, std::move(compare), editing, limit);
}

QCoro::Task<bool> DashboardBackend::workoutExtras(QString, TimeLimit) { co_return false; }

QCoro::Task<> DashboardBackend::holdCoreRestart() { co_return; }

QCoro::Task<> DashboardBackend::releaseCoreRestart() { co_return; }

} // namespace DodiZavudiKit
