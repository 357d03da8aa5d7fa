#pragma once

#include "Platform/ChildProcess.h"
#include "Platform/SingleInstance.h"

#include <QStringList>

#include <optional>

namespace DodiZavudiKit {
struct CoreLaunch;
}

namespace DodiZavudiApp {

// The core of a plain launch, spawned at the top of main: making the application object (the windowing
// plugin, the display connection) takes tens of milliseconds that the core spends starting instead.
// Only a launch that takes the single-instance claim gets one: a second instance hands its launch to the
// first, and a relaunch waits for the old instance's lock, so neither may start a core before the
// delegate has decided.
class EarlyCore {
public:
    // `arguments` as main receives them, the program first.
    static EarlyCore startIfPlainLaunch(const QStringList& arguments);

    // The single-instance claim taken for the core; none when this launch did not start one.
    std::optional<Platform::SingleInstance::Claim> takeClaim() { return std::exchange(m_claim, std::nullopt); }
    // The child when it was started with exactly this launch's runtime and arguments; otherwise it is
    // stopped and none is given.
    std::optional<Platform::ChildProcess::Spawned> takeChildFor(const DodiZavudiKit::CoreLaunch& launch);

private:
    std::optional<Platform::SingleInstance::Claim> m_claim;
    std::optional<Platform::ChildProcess::Spawned> m_child;
    QString m_program;
    QStringList m_arguments;
};

} // namespace DodiZavudiApp
