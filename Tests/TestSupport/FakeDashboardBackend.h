#pragma once

#include "DodiZavudiKit/Backends/Methods/DashboardCalls.h"

#include "TestSupport/FakeCore.h"

// Every core method's call and decoding, compiled once in FakeDashboardBackend.cpp for all tests.
extern template class DodiZavudiKit::DashboardCalls<TestSupport::FakeCore::Caller>;

namespace TestSupport {

// The dashboard backend over the fake core: each call is recorded under its core method and waits
// until the test answers it. The restart holds are recorded as finished calls of their own names.
class FakeDashboardBackend final : public FakeCore, public DodiZavudiKit::DashboardCalls<FakeCore::Caller> {
public:
    FakeDashboardBackend();

    QCoro::Task<> holdCoreRestart() override;
    QCoro::Task<> releaseCoreRestart() override;
};

} // namespace TestSupport
