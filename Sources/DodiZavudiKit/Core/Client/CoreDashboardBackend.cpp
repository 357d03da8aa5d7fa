/*
 * Gives the dashboard calls their route to the core process and adds the two restart controls.
 * forProcess() builds a backend from the process's client source and two callbacks, which the
 * coroutine overrides run directly, without waiting for a restart to happen.
 */
#include "DodiZavudiKit/Core/Client/CoreDashboardBackend.h"

#include "DodiZavudiKit/Core/CoreProcess.h"

#include <QPointer>

namespace DodiZavudiKit {

template class DashboardCalls<CoreCaller>;

CoreDashboardBackend::CoreDashboardBackend(CoreClientSource client, RestartControl holdRestart,
                                           RestartControl releaseRestart)
    : DashboardCalls(CoreCaller{std::move(client)}), m_hold(std::move(holdRestart)),
      m_release(std::move(releaseRestart))
{
}

CoreDashboardBackend CoreDashboardBackend::forProcess(CoreProcess& process)
{
    // The backend may outlive the process; the callbacks then find a null pointer and do nothing.
    const QPointer<CoreProcess> guarded(&process);
    return CoreDashboardBackend(
        clientSourceOf(process),
        [guarded] {
            if (guarded)
                guarded->holdRestart();
        },
        [guarded] {
            if (guarded)
                guarded->releaseRestart();
        });
}

QCoro::Task<> CoreDashboardBackend::holdCoreRestart()
{
    m_hold();
    co_return;
}

QCoro::Task<> CoreDashboardBackend::releaseCoreRestart()
{
    m_release();
    co_return;
}

} // namespace DodiZavudiKit
