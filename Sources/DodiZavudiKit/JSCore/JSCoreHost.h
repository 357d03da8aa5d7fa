#pragma once

#include "DodiZavudiKit/Core/RPCConnection.h"
#include "DodiZavudiKit/JSCore/JSCoreHostError.h"
#include "DodiZavudiKit/JSCore/JSCoreSleeper.h"
#include "DodiZavudiKit/JSCore/JSCoreStart.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

class QThread;

namespace DodiZavudiKit {

// Runs the core's script in this process, on a thread of its own that is the only one touching the
// script's context, and joins it to an ordinary RPCConnection. Used once: a failed start leaves it
// stopped, and it cannot be restarted. The owner calls stop() before releasing it; releasing it without
// stopping stops it without waiting for a native call that is still running.
class JSCoreHost {
public:
    using LogFunction = RPCConnection::LogFunction;

    // `log` is called from any thread, with event names only.
    JSCoreHost(QString bundleSource, QStringList prelude, LogFunction log, JSCorePlatform::Sleeper sleeper = {});
    ~JSCoreHost();
    JSCoreHost(const JSCoreHost&) = delete;
    JSCoreHost& operator=(const JSCoreHost&) = delete;

    // Throws JSCoreHostError.
    QCoro::Task<std::shared_ptr<RPCConnection>> start(JSCoreStart options);
    // Every timer is cancelled and every open call fails with "Disconnected".
    QCoro::Task<> stop();
    QCoro::Task<int> activeTimers();

    class Engine;

private:
    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<Engine> m_engine;
};

} // namespace DodiZavudiKit
