#pragma once

#include "DodiZavudiKit/Backends/Methods/SettingsCalls.h"

#include "TestSupport/FakeCore.h"

// Every settings method's call and decoding, compiled once in FakeSettingsBackend.cpp for all tests.
extern template class DodiZavudiKit::SettingsCalls<TestSupport::FakeCore::Caller>;

// The settings backend over the fake core. The settings tests name each call by the backend's
// operation, and an action by its name.
class FakeSettingsBackend final : public TestSupport::FakeCore,
                                  public DodiZavudiKit::SettingsCalls<TestSupport::FakeCore::Caller> {
public:
    using RPCError = DodiZavudiKit::RPCError;

    FakeSettingsBackend();
    // Out of line, so that the vtable and the calls it names are compiled once.
    ~FakeSettingsBackend() override;

private:
    static QString operationOf(const QString& method, const JSONValue& params);
};
