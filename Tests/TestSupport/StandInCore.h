#pragma once

#include "DodiZavudiKit/Core/Client/CoreDashboardBackend.h"
#include "DodiZavudiKit/Core/CoreLaunch.h"
#include "DodiZavudiKit/Core/CoreProcess.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace TestSupport {

// A core script run by the real supervisor in a folder of its own (user data in "user", app data in
// "app"), with the backend the application gives the dashboard store. Without changes it is the
// bundled stand-in core, with the system locale en-US and the app version 1.0.0.
class StandInCore {
public:
    using Adjust = std::function<void(DodiZavudiKit::CoreLaunch& launch)>;

    static QString bundledCoreFolder();
    // Whether the bundle holds the stand-in core; a test that needs it fails without it.
    static bool bundled();

    explicit StandInCore(int maxRestarts = 0, const Adjust& adjust = {});
    // A core that does not stop in time is killed with the test binary; the test's result stands.
    ~StandInCore();

    std::shared_ptr<DodiZavudiKit::RPCConnection> start();

    QTemporaryDir folder;
    std::unique_ptr<DodiZavudiKit::CoreProcess> process;
    std::unique_ptr<DodiZavudiKit::CoreDashboardBackend> backend;
};

} // namespace TestSupport
