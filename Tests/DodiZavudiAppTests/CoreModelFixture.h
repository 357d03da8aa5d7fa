#pragma once

#include "DodiZavudiApp/CoreModel.h"

#include "BramwickLinkCore/Files/LinkPaths.h"
#include "Platform/DayChange.h"
#include "Platform/SleepWake.h"
#include "Platform/SystemLog.h"
#include "TestSupport/FakePasteboard.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ManualSleepWake.h"
#include "TestSupport/ManualTimeZoneSource.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A core model in a temporary home: over the scripted fake core or the bundled stand-in core, on a
// clock of its own, with a time-zone source and defaults of its own.
class CoreModelFixture : public ::testing::Test {
protected:
    using CoreModel = DodiZavudiApp::CoreModel;

    CoreModel::Setup setup()
    {
        CoreModel::Setup s;
        s.identity = DodiZavudiKit::AppIdentity{QStringLiteral("Lumo Health"), QStringLiteral("ch.test.health")};
        s.environment = QProcessEnvironment();
        s.standardRoot = home.filePath(QStringLiteral("support"));
        s.resourceFolder = TestSupport::bundleDir() + QStringLiteral("/Resources");
        s.preferredLanguages = {QStringLiteral("en-US")};
        s.appVersion = QStringLiteral("1.0.0");
        s.clock = &clock;
        s.defaults = &defaults;
        s.timeZones = &zones;
        s.wake = &wake;
        s.dayChange = &dayChange;
        s.appearance = &appearance;
        s.workspace = &workspace;
        s.pasteboard = &pasteboard;
        s.adjustLaunch = [](DodiZavudiKit::CoreLaunch& launch) { launch.dataKey = nullptr; };
        return s;
    }

    // The bundled stand-in core on the real clock, with a data key: without one the stand-in keeps its
    // shared store locked.
    CoreModel::Setup standInSetup()
    {
        CoreModel::Setup s = setup();
        s.clock = &Platform::Clock::system();
        s.adjustLaunch = [](DodiZavudiKit::CoreLaunch& launch) {
            launch.dataKey = [] {
                return DodiZavudiKit::KeyLaunchPlan::Decision::start(
                    Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
            };
        };
        return s;
    }

    // The scripted fake core of the supervisor tests; `launchesJson` scripts its launches.
    CoreModel::Setup fakeCoreSetup(const QByteArray& launchesJson = "[{}]")
    {
        CoreModel::Setup s = setup();
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        s.adjustLaunch = [node](DodiZavudiKit::CoreLaunch& launch) {
            launch.nodeURL = node;
            launch.scriptURL = TestSupport::fixturesDir() + QStringLiteral("/cores/fake-core.mjs");
            launch.dataKey = nullptr;
        };
        const QString userData = s.standardRoot + QStringLiteral("/Lumo Health");
        QDir().mkpath(userData);
        QFile script(userData + QStringLiteral("/script.json"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("{\"launches\":" + launchesJson + "}");
        return s;
    }

    void TearDown() override
    {
        if (model) {
            try {
                TestSupport::runTask(model->process().stop(), std::chrono::seconds(10));
            } catch (...) {
            }
        }
    }

    // Runs the poll one tick on: moves the model's clock by the poll interval and lets the tick finish.
    void tick(int ticks = 1)
    {
        for (int n = 0; n < ticks; ++n) {
            clock.advance(std::chrono::milliseconds(500));
            TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(150));
        }
    }

    qsizetype logged(const QString& message) const
    {
        const QList<Platform::LogRecord> records = capture.records();
        return std::count_if(records.begin(), records.end(),
                             [&](const Platform::LogRecord& r) { return r.message == message; });
    }

    // The link socket a peer looks for when the link's home and fallback folder are "home" and "run"
    // in the temporary home, as the tests set their link hosts up.
    QString linkSocketPath() const
    {
        return BramwickLinkCore::LinkPaths::socketCandidates(
            QStringLiteral("health"), home.filePath(QStringLiteral("home")),
                                                    home.filePath(QStringLiteral("run"))).first();
    }

    // Whether a peer gets through to a link server there now.
    bool linkTakesConnections() const
    {
        QLocalSocket socket;
        socket.connectToServer(linkSocketPath());
        return socket.waitForConnected(1000);
    }

    QTemporaryDir home;
    Platform::ManualClock clock;
    Platform::ManualTimeZoneSource zones;
    Platform::ManualSleepWake wake;
    Platform::DayChange dayChange{clock, zones, wake};
    Platform::Defaults defaults{home.filePath(QStringLiteral("defaults.json"))};
    Platform::LogCapture capture;
    Platform::Appearance appearance{defaults};
    Platform::FakeWorkspace workspace;
    Platform::FakePasteboard pasteboard;
    std::unique_ptr<CoreModel> model;
};
