#pragma once

#include "DashboardFixtures.h"
#include "FakeDashboardBackend.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Backends/RPCError.h"

#include "Platform/Defaults.h"
#include "TestSupport/RunTask.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A store over a fake backend whose unit refresh answers at once; the test answers everything else.
class DashboardStoreTest : public ::testing::Test {
protected:
    using Fake = TestSupport::FakeDashboardBackend;

    DashboardStoreTest() { backend.autoAnswer(QStringLiteral("units.get"), DodiZavudiKit::JSONValue()); }

    std::unique_ptr<DodiZavudiKit::DashboardStore> makeStore()
    {
        const DodiZavudiKit::Messages messages(
            QStringLiteral("de"), {{QStringLiteral("macos.error.generic"), QStringLiteral("Fehler")},
                                   {QStringLiteral("macos.error.timeout"), QStringLiteral("Zeit um")},
                                   {QStringLiteral("health.layout.show"), QStringLiteral("{name} zeigen")},
                                   {QStringLiteral("health.layout.hide"), QStringLiteral("{name} ausblenden")},
                                   {QStringLiteral("health.layout.hiddenTag"), QStringLiteral("Ausgeblendet")}});
        return std::make_unique<DodiZavudiKit::DashboardStore>(backend, true, messages, QStringLiteral("Lumo Health"),
                                                               defaults,
                                                               [] { return DodiZavudiKit::MacUnitDefaults(); });
    }

    // Starts a load and answers its dashboard request with the answer.
    void loadWith(const QString& json)
    {
        auto task = store->load();
        Fake::answerJSON(lastCall(QStringLiteral("dashboard.view")), json);
    }

    std::shared_ptr<Fake::Call> lastCall(const QString& method) const
    {
        return backend.call(method, backend.count(method) - 1);
    }

    // The oldest unanswered call of that method.
    std::shared_ptr<Fake::Call> pending(const QString& method) const
    {
        for (const auto& call : backend.calls)
            if (call->method == method && !call->done)
                return call;
        return nullptr;
    }

    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    Fake backend;
    std::unique_ptr<DodiZavudiKit::DashboardStore> store = makeStore();
};
