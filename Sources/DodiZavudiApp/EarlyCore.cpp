/*
 * Starts the core process ahead of the application object and later hands it to whoever would have
 * launched it. The claim must be won before anything is spawned, and the program and arguments
 * used are kept so that takeChildFor can compare them with the launch finally wanted.
 */
#include "DodiZavudiApp/EarlyCore.h"

#include "DodiZavudiApp/CoreModel.h"

#include "DodiZavudiKit/App/Lifecycle/SingleInstancePolicy.h"
#include "DodiZavudiKit/Core/CoreProcess.h"

namespace DodiZavudiApp {

using namespace DodiZavudiKit;

EarlyCore EarlyCore::startIfPlainLaunch(const QStringList& arguments)
{
    EarlyCore early;
    if (!SingleInstance::shouldCheck(arguments))
        return early;
    early.m_claim = Platform::SingleInstance::takeClaim(AppIdentity::current().bundleId);
    if (!early.m_claim)
        return early;
    const CoreModel::LaunchSetup setup = CoreModel::LaunchSetup::forApplication(arguments);
    const CoreLaunch launch = CoreModel::applicationLaunch(setup);
    early.m_program = launch.nodeURL;
    early.m_arguments = CoreProcess::arguments(launch);
    early.m_child = Platform::ChildProcess::spawn(early.m_program, early.m_arguments, CoreProcess::launchEnvironment());
    return early;
}

std::optional<Platform::ChildProcess::Spawned> EarlyCore::takeChildFor(const CoreLaunch& launch)
{
    // Emptied before the comparison, so a mismatch drops the child on return and a second call
    // finds none.
    std::optional<Platform::ChildProcess::Spawned> child = std::exchange(m_child, std::nullopt);
    if (launch.nodeURL != m_program || CoreProcess::arguments(launch) != m_arguments)
        return std::nullopt;
    return child;
}

} // namespace DodiZavudiApp
