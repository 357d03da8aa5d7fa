#pragma once

#include "DodiZavudiKit/Core/Client/CoreDashboardBackend.h"
#include "DodiZavudiKit/Core/CoreProcess.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace TestSupport {

// The bundled stand-in core, run by the real supervisor in a folder of its own, with the backend the
// application gives the dashboard store.
class DashboardStandInCore {
public:
    static QString coreFolder() { return bundleDir() + QStringLiteral("/Resources/core"); }
    static bool available() { return QFileInfo::exists(coreFolder() + QStringLiteral("/lumo-health-core.mjs")); }

    DashboardStandInCore()
    {
        QDir().mkpath(folder.filePath(QStringLiteral("user")));
        QDir().mkpath(folder.filePath(QStringLiteral("app")));
        DodiZavudiKit::CoreLaunch launch;
        launch.nodeURL = coreFolder() + QStringLiteral("/node");
        launch.scriptURL = coreFolder() + QStringLiteral("/lumo-health-core.mjs");
        launch.userData = folder.filePath(QStringLiteral("user"));
        launch.appData = folder.filePath(QStringLiteral("app"));
        launch.systemLocale = QStringLiteral("en-US");
        launch.appVersion = QStringLiteral("1.0.0");
        process = std::make_unique<DodiZavudiKit::CoreProcess>(std::move(launch), 0, 60, QStringLiteral("test"));
        backend = std::make_unique<DodiZavudiKit::CoreDashboardBackend>(
            DodiZavudiKit::CoreDashboardBackend::forProcess(*process));
    }

    // A core that does not stop in time is killed with the test binary; the test's result stands.
    ~DashboardStandInCore()
    {
        try {
            runTask(process->stop(), std::chrono::seconds(10));
        } catch (...) {
        }
    }

    std::shared_ptr<DodiZavudiKit::RPCConnection> start() { return runTask(process->start(), std::chrono::seconds(30)); }

    QTemporaryDir folder;
    std::unique_ptr<DodiZavudiKit::CoreProcess> process;
    std::unique_ptr<DodiZavudiKit::CoreDashboardBackend> backend;
};

} // namespace TestSupport
