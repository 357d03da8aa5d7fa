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

// A fresh home for a core model over the bundled stand-in core on the real clock, with the machine's
// parts faked and a data key handed to the core (without one the stand-in keeps its store locked).
struct StandInAppHome {
    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    Platform::ManualTimeZoneSource zones;
    Platform::ManualSleepWake wake;
    Platform::DayChange dayChange{Platform::Clock::system(), zones, wake};
    Platform::Appearance appearance{defaults};
    Platform::FakeWorkspace workspace;
    Platform::FakePasteboard pasteboard;

    DodiZavudiApp::CoreModel::Setup setup()
    {
        using DodiZavudiKit::KeyLaunchPlan;
        DodiZavudiApp::CoreModel::Setup s;
        s.identity = DodiZavudiKit::AppIdentity{QStringLiteral("Lumo Health"), QStringLiteral("ch.bench.health")};
        s.environment = QProcessEnvironment();
        s.standardRoot = folder.filePath(QStringLiteral("support"));
        s.resourceFolder = TestSupport::bundleDir() + QStringLiteral("/Resources");
        s.preferredLanguages = {QStringLiteral("en-US")};
        s.appVersion = QStringLiteral("1.0.0");
        s.defaults = &defaults;
        s.timeZones = &zones;
        s.wake = &wake;
        s.dayChange = &dayChange;
        s.appearance = &appearance;
        s.workspace = &workspace;
        s.pasteboard = &pasteboard;
        s.adjustLaunch = [](DodiZavudiKit::CoreLaunch& launch) {
            launch.dataKey = [] {
                return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
            };
        };
        return s;
    }
};
