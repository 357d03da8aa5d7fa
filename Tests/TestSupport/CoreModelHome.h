#pragma once

#include "DodiZavudiApp/CoreModel.h"

#include "Platform/DayChange.h"
#include "Platform/SleepWake.h"
#include "TestSupport/FakePasteboard.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/ManualSleepWake.h"
#include "TestSupport/ManualTimeZoneSource.h"
#include "TestSupport/TestPaths.h"

#include <QTemporaryDir>

namespace TestSupport {

// The machine a core model runs on, faked in a temporary home: its defaults, time zones, sleep and
// wake, day changes on the given clock, appearance, workspace and pasteboard.
struct CoreModelHome {
    explicit CoreModelHome(Platform::Clock& clock) : modelClock(clock) {}

    // A model on the home's clock; its core gets no data key.
    DodiZavudiApp::CoreModel::Setup setup()
    {
        DodiZavudiApp::CoreModel::Setup s;
        s.identity = DodiZavudiKit::AppIdentity{QStringLiteral("Lumo Health"), QStringLiteral("ch.test.health")};
        s.environment = QProcessEnvironment();
        s.standardRoot = home.filePath(QStringLiteral("support"));
        s.resourceFolder = TestSupport::bundleDir() + QStringLiteral("/Resources");
        s.preferredLanguages = {QStringLiteral("en-US")};
        s.appVersion = QStringLiteral("1.0.0");
        s.clock = &modelClock;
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
    DodiZavudiApp::CoreModel::Setup standInSetup()
    {
        DodiZavudiApp::CoreModel::Setup s = setup();
        s.clock = &Platform::Clock::system();
        s.adjustLaunch = [](DodiZavudiKit::CoreLaunch& launch) {
            launch.dataKey = [] {
                return DodiZavudiKit::KeyLaunchPlan::Decision::start(
                    Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
            };
        };
        return s;
    }

    Platform::Clock& modelClock;
    QTemporaryDir home;
    Platform::ManualTimeZoneSource zones;
    Platform::ManualSleepWake wake;
    Platform::DayChange dayChange{modelClock, zones, wake};
    Platform::Defaults defaults{home.filePath(QStringLiteral("defaults.json"))};
    Platform::Appearance appearance{defaults};
    Platform::FakeWorkspace workspace;
    Platform::FakePasteboard pasteboard;
};

} // namespace TestSupport
