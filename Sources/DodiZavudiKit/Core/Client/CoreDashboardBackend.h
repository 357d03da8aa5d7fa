#pragma once

#include "DodiZavudiKit/Backends/Methods/DashboardCalls.h"
#include "DodiZavudiKit/Core/Client/CoreCaller.h"

#include <functional>

namespace DodiZavudiKit {

// Every core method's call, compiled once in CoreDashboardBackend.cpp.
extern template class DashboardCalls<CoreCaller>;

// The dashboard side's way to the supervised core: every operation asks for a client on the core's
// current connection first, so the stores reach a restarted core without a new backend and wait while
// it starts. Nothing is cached, retried or translated; the time limit covers only the core call.
class CoreDashboardBackend final : public DashboardCalls<CoreCaller> {
public:
    using RestartControl = std::function<void()>;

    CoreDashboardBackend(CoreClientSource client, RestartControl holdRestart, RestartControl releaseRestart);
    // Over the one core process of the application; fails with CoreProcessError once it is gone.
    static CoreDashboardBackend forProcess(CoreProcess& process);

    QCoro::Task<> holdCoreRestart() override;
    QCoro::Task<> releaseCoreRestart() override;

private:
    RestartControl m_hold;
    RestartControl m_release;
};

} // namespace DodiZavudiKit
