#pragma once

#include "DodiZavudiKit/Backends/CoreState.h"
#include "DodiZavudiKit/Core/CoreLaunch.h"
#include "DodiZavudiKit/Core/CoreRestartPolicy.h"
#include "DodiZavudiKit/Core/EventStream.h"
#include "DodiZavudiKit/Core/PendingCoreInput.h"
#include "DodiZavudiKit/Core/RPCConnection.h"
#include "Platform/ChildProcess.h"
#include "Platform/Clock.h"
#include "Platform/Completion.h"
#include "Platform/FileHandle.h"
#include "Platform/SystemLog.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace DodiZavudiKit {

// Owns the core process: launches it, waits for its "ready", hands out the running core's connection,
// restarts it after unexpected ends (within a limit), runs planned restarts when nothing is in flight,
// and stops it in stages. Lives on the GUI thread; every callback of a run carries that run's
// generation and is ignored once a newer run exists.
class CoreProcess : public QObject {
    Q_OBJECT

public:
    using Connection = std::shared_ptr<RPCConnection>;
    using RestartDelay = std::function<std::chrono::milliseconds(int restart)>;

    CoreProcess(CoreLaunch launch, int maxRestarts, double windowSeconds, QString logSubsystem,
                RestartDelay restartDelay = &CoreRestartPolicy::delay,
                Platform::Clock& clock = Platform::Clock::system());
    ~CoreProcess() override;

    // The core's events over all runs ("ready" excluded); one consumer; ends with stop().
    EventStream& events() { return m_events; }

    const CoreState& state() const { return m_state; }
    int readyCount() const { return m_readyCount; }
    const std::optional<QString>& lastFatalName() const { return m_lastFatalName; }
    const std::optional<CoreFailureReason>& failureReason() const { return m_failureReason; }
    bool restartIsPending() const { return m_restartPending; }
    // The running core's process id; 0 when none runs.
    pid_t corePid() const { return m_process ? m_process->pid() : 0; }

    // The first run's child, spawned before the supervisor existed with this launch's runtime,
    // arguments and environment: the first start takes it instead of spawning one.
    void adoptFirstChild(Platform::ChildProcess::Spawned child) { m_firstChild.emplace(std::move(child)); }
    // Launches the core on the first call, then waits at most 10 s for a ready core.
    QCoro::Task<Connection> start();
    // Waits without a limit for a ready core.
    QCoro::Task<Connection> connection();
    // Closes the core's input, then SIGTERM, then SIGKILL, 2 s apart; ends the event stream.
    QCoro::Task<> stop();
    // At the end of the run: a core still running gets SIGKILL at once; true when one did.
    bool killNow();
    // Asks for a planned restart once no call is open, no hold is taken and the core is not preparing.
    void restart();
    void holdRestart();
    void releaseRestart();

    static QStringList arguments(const CoreLaunch& launch);
    static QMap<QString, QString> coreEnvironment(const QMap<QString, QString>& application);
    // The core's environment made from this process's own, as every launch of it gets.
    static QMap<QString, QString> launchEnvironment();
    static RPCConnection::LogFunction logCall(const Platform::Logger& logger);

private:
    using ConnectionOutcome = std::variant<Connection, CoreProcessError>;

    QCoro::Task<> launchCore();
    void closePendingInput();
    void publishRun(int generation, Platform::FileHandle input);
    RPCConnection::LogFunction runLog(int generation);
    QCoro::Task<> forwardEvents(Connection connection, int generation);
    void received(const CoreEvent& event, int generation);
    void readyReceived(const CoreEvent& event);
    void readyTimedOut(int generation);
    void callFinished(std::optional<qint64> code, int generation);
    void terminateHard(int generation);
    void killIfStillRunning(pid_t pid, int generation);
    void coreEnded(int generation, int status, bool signal);
    void unexpectedEnd(int generation);
    QCoro::Task<> outputEnded(int generation);
    void resolveAllStopWaiters();
    void relaunchAfterDelay(int generation);
    void restartIfIdle();
    void scheduleRestartIfIdle();
    QCoro::Task<> restartNow();
    QCoro::Task<Connection> waitForConnection(std::optional<Platform::Clock::Duration> timeout);
    void resolveAllConnectionWaiters(const ConnectionOutcome& outcome);
    QCoro::Task<bool> waitForExit(Platform::Clock::Duration timeout);
    void resolveAllExitWaiters(bool exited);
    void fail(CoreFailureReason reason);
    bool isCurrent(int generation) const { return generation == m_generation; }

    EventStream m_events;
    CoreState m_state;
    CoreLaunch m_launch;
    Platform::Logger m_logger;
    Platform::Clock& m_clock;
    int m_maxRestarts;
    Platform::Clock::Duration m_window;
    Platform::Clock::Duration m_readyTimeout = std::chrono::seconds(10);
    Platform::Clock::Duration m_stopGrace = std::chrono::seconds(2);
    bool m_started = false;
    bool m_stopped = false;
    int m_generation = 0;
    std::unique_ptr<Platform::ChildProcess> m_process;
    std::optional<Platform::ChildProcess::Spawned> m_firstChild;
    Connection m_current; // its closeOutput() is the core's standard input
    // The current run's standard input while its key step runs. Each run's key step holds its own,
    // so a step that outlasts its run can only ever close that run's input.
    std::shared_ptr<PendingCoreInput> m_pendingInput;
    // The current run is being closed for a planned restart: its connection is no longer handed out.
    bool m_runEnding = false;
    Platform::TimerHandle m_readyTimer;
    std::deque<Platform::Clock::Duration> m_restartTimes;
    RestartDelay m_restartDelay;
    Platform::TimerHandle m_restartTask;
    bool m_preparing = false;
    int m_consecutiveTimeouts = 0;
    int m_readyCount = 0;
    std::optional<int> m_plannedRestartGeneration;
    bool m_restartPending = false;
    int m_restartHolds = 0;
    std::optional<QString> m_lastFatalName;
    std::optional<CoreFailureReason> m_failureReason;
    int m_nextWaiterId = 0;
    std::map<int, std::shared_ptr<Platform::Completion<ConnectionOutcome>>> m_connectionWaiters;
    std::map<int, Platform::TimerHandle> m_connectionWaiterTimers;
    std::map<int, std::shared_ptr<Platform::Completion<bool>>> m_exitWaiters;
    bool m_stopFinished = false;
    std::vector<std::shared_ptr<Platform::Completion<bool>>> m_stopWaiters;
};

} // namespace DodiZavudiKit
