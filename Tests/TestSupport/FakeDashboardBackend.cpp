/*
 * Instantiates the dashboard calls once over the fake core's caller, and finishes both restart
 * holds as soon as they are recorded.
 */
#include "TestSupport/FakeDashboardBackend.h"

template class DodiZavudiKit::DashboardCalls<TestSupport::FakeCore::Caller>;

namespace TestSupport {

// FakeCore is the first base, so it is built before caller() is used here.
FakeDashboardBackend::FakeDashboardBackend() : DashboardCalls(caller()) {}

QCoro::Task<> FakeDashboardBackend::holdCoreRestart()
{
    recordDone(QStringLiteral("holdCoreRestart"));
    co_return;
}

QCoro::Task<> FakeDashboardBackend::releaseCoreRestart()
{
    recordDone(QStringLiteral("releaseCoreRestart"));
    co_return;
}

} // namespace TestSupport
