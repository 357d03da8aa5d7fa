#pragma once

#include "DodiZavudiKit/Backends/DashboardCalls.h"

#include "TestSupport/FakeCore.h"

namespace TestSupport {

// The dashboard backend over the fake core: each call is recorded under its core method and waits
// until the test answers it. The restart holds are recorded as finished calls of their own names.
class FakeDashboardBackend final : public FakeCore, public DodiZavudiKit::DashboardCalls<FakeCore::Caller> {
public:
    FakeDashboardBackend() : DashboardCalls(caller()) {}

    QCoro::Task<> holdCoreRestart() override
    {
        recordDone(QStringLiteral("holdCoreRestart"));
        co_return;
    }
    QCoro::Task<> releaseCoreRestart() override
    {
        recordDone(QStringLiteral("releaseCoreRestart"));
        co_return;
    }
};

} // namespace TestSupport
