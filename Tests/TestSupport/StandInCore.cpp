/*
 * Starts a core process in a temporary folder and stops it again, turning the asynchronous start
 * and stop into blocking calls through runTask. The constructor just prepares the launch, process
 * and backend; a test calls start itself to get the connection.
 */
#include "TestSupport/StandInCore.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QFileInfo>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace TestSupport {

QString StandInCore::bundledCoreFolder() { return bundleDir() + u"/Resources/core"_s; }

bool StandInCore::bundled() { return QFileInfo::exists(bundledCoreFolder() + u"/lumo-health-core.mjs"_s); }

StandInCore::StandInCore(int maxRestarts, const Adjust& adjust)
{
    QDir().mkpath(folder.filePath(u"user"_s));
    QDir().mkpath(folder.filePath(u"app"_s));
    CoreLaunch launch;
    launch.nodeURL = bundledCoreFolder() + u"/node"_s;
    launch.scriptURL = bundledCoreFolder() + u"/lumo-health-core.mjs"_s;
    launch.userData = folder.filePath(u"user"_s);
    launch.appData = folder.filePath(u"app"_s);
    launch.systemLocale = u"en-US"_s;
    launch.appVersion = u"1.0.0"_s;
    // Runs after the defaults are filled in, so a test can override any of them before the launch
    // is moved away.
    if (adjust)
        adjust(launch);
    process = std::make_unique<CoreProcess>(std::move(launch), maxRestarts, 60, u"test"_s);
    backend = std::make_unique<CoreDashboardBackend>(CoreDashboardBackend::forProcess(*process));
}

StandInCore::~StandInCore()
{
    // runTask throws on a timeout or a failed stop, and an exception leaving a destructor would
    // end the test binary.
    try {
        runTask(process->stop(), std::chrono::seconds(10));
    } catch (...) {
    }
}

std::shared_ptr<RPCConnection> StandInCore::start() { return runTask(process->start(), std::chrono::seconds(30)); }

} // namespace TestSupport
