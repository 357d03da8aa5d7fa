#pragma once

#include "DashboardFixtures.h"
#include "TestSupport/FakeDashboardBackend.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include "Platform/Defaults.h"
#include "TestSupport/RunTask.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A store over a fake backend whose unit refresh answers at once; the test answers everything else.
class DashboardStoreTest : public ::testing::Test {
protected:
    using Fake = TestSupport::FakeDashboardBackend;

    DashboardStoreTest() { backend.always(QStringLiteral("units.get"), DodiZavudiKit::UnitsState()); }

    std::unique_ptr<DodiZavudiKit::DashboardStore> makeStore(std::function<DodiZavudiKit::MacUnitDefaults()> macUnits =
                                                                 [] { return DodiZavudiKit::MacUnitDefaults(); })
    {
        const DodiZavudiKit::Messages messages(
            QStringLiteral("de"), {{QStringLiteral("macos.error.generic"), QStringLiteral("Fehler")},
                                    {QStringLiteral("macos.error.timeout"), QStringLiteral("Zeit um")},
                                     {QStringLiteral("health.layout.show"), QStringLiteral("{name} zeigen")},
                                      {QStringLiteral("health.layout.hide"), QStringLiteral("{name} ausblenden")},
                                       {QStringLiteral("health.layout.hiddenTag"), QStringLiteral("Ausgeblendet")}});
        return std::make_unique<DodiZavudiKit::DashboardStore>(
            backend, true, messages, QStringLiteral("Lumo Health"), defaults, std::move(macUnits));
    }

    // Starts a load and answers its dashboard request with the answer.
    void loadWith(const QString& json)
    {
        auto task = store->load();
        Fake::answerJSON(lastCall(QStringLiteral("dashboard.view")), json);
    }

    Fake::CallRef lastCall(const QString& method) { return backend.last(method); }

    // A whole settings summary with the welcome members of `status`.
    static QString settingsWith(const QString& status)
    {
        using DodiZavudiKit::JSONValue;
        JSONValue::Object settings = *JSONValue::parse(R"({"resolvedAppLocale":"de","appearance":"system",)"
                                                       R"("localePreference":"system","sharedStoreState":"ok"})")
                                          .ifObject();
        settings.insert(*JSONValue::parse(status.toUtf8()).ifObject());
        return QString::fromUtf8(JSONValue(settings).serialize());
    }

    // The core's answer to a demo switch.
    static void demoSwitched(const Fake::CallRef& call) { Fake::answerJSON(call, QStringLiteral(R"({"ok":true})")); }

    // A save answered with what it sent, as the core stores it.
    static void saved(const Fake::CallRef& call) { Fake::answer(call, call->params); }

    // The oldest unanswered call of that method.
    Fake::CallRef pending(const QString& method) { return backend.pending(method); }

    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    Fake backend;
    std::unique_ptr<DodiZavudiKit::DashboardStore> store = makeStore();
};
