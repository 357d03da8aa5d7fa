#pragma once

#include "DodiZavudiApp/CoreModel.h"

#include "BramwickLinkCore/Files/LinkPaths.h"
#include "Platform/SystemLog.h"
#include "TestSupport/CoreModelHome.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Made before the home, whose day changes run on it.
struct ManualClockOwner {
    Platform::ManualClock clock;
};

// A core model in a temporary home: over the scripted fake core or the bundled stand-in core, on a
// clock of its own, with a time-zone source and defaults of its own.
class CoreModelFixture : public ::testing::Test, protected ManualClockOwner, protected TestSupport::CoreModelHome {
protected:
    using CoreModel = DodiZavudiApp::CoreModel;

    CoreModelFixture() : CoreModelHome(clock) {}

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

    Platform::LogCapture capture;
    std::unique_ptr<CoreModel> model;
};
