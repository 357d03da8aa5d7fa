// How the phone starts its core: the in-process host over the bundle's own scripts.
#include "DodiZavudiKit/IOSApp/IOSAppModel.h"

#include "DodiZavudiKit/JSCore/JSCoreScripts.h"
#include "Platform/BundleInfo.h"

namespace DodiZavudiKit {

namespace {

// The host is taken by value so that the coroutine owns it until the stop has finished.
QCoro::Task<> stopHost(std::shared_ptr<JSCoreHost> host) { co_await host->stop(); }

IOSCoreSession sessionOver(const std::shared_ptr<JSCoreHost>& host, std::shared_ptr<RPCConnection> connection)
{
    // The stop function shares the host, which therefore lives at least as long as the session
    // holds that function.
    return IOSCoreSession{CoreClient(std::move(connection)), [host] { return stopHost(host); }};
}

// Keeps no locals: the host's start error passes through unchanged.
QCoro::Task<IOSCoreSession> startHost(std::shared_ptr<JSCoreHost> host, JSCoreStart options)
{
    co_return sessionOver(host, co_await host->start(std::move(options)));
}

} // namespace

IOSAppModel::StartCore IOSAppModel::jsCoreStarter(QString bundleSource, QStringList prelude,
                                                  JSCoreHost::LogFunction log)
{
    return [bundleSource = std::move(bundleSource), prelude = std::move(prelude),
            log = std::move(log)](JSCoreStart options) {
        // The lambda is no coroutine itself: startHost owns its arguments, so the captures need
        // not survive the wait. Each call copies the scripts instead of moving them, which lets
        // one starter make several hosts.
        return startHost(std::make_shared<JSCoreHost>(bundleSource, prelude, log), std::move(options));
    };
}

std::optional<IOSAppModel::StartCore> IOSAppModel::jsCoreStarter(const Platform::BundleInfo& bundle,
                                                                 JSCoreHost::LogFunction log)
{
    if (bundle.resourcesPath().isEmpty())
        return std::nullopt;
    std::optional<JSCoreScripts> scripts = JSCoreScripts::fromResources(bundle.resourcesPath());
    if (!scripts)
        return std::nullopt;
    // The scripts are moved out of the local optional, and the argument types pick the overload
    // above.
    return jsCoreStarter(std::move(scripts->bundleSource), std::move(scripts->prelude), std::move(log));
}

} // namespace DodiZavudiKit
