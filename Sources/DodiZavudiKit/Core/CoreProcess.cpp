/*
 * Runs the core as a child process, hands out its RPC connection and replaces the core when it
 * ends. launchCore() spawns it, lets the key line go first and publishes the connection; the ready
 * event then completes the callers in waitForConnection(). The child's end reaches coreEnded(),
 * which relaunches at once if planned, after a delay if not, or gives up after too many ends in
 * the time window. Each launch has its own generation number, by which late timers and callbacks
 * of an earlier run are told apart and ignored. After stop() no launch follows.
 */
#include "DodiZavudiKit/Core/CoreProcess.h"

#include "DodiZavudiKit/Core/CoreCrashLine.h"
#include "DodiZavudiKit/Core/CoreStderrForwarder.h"
#include "DodiZavudiKit/Core/StartupProgress.h"
#include "Platform/Sigpipe.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace DodiZavudiKit {

using Platform::pub;
using namespace std::chrono_literals;

namespace {

// The core gets this search path whatever PATH the application itself was started with.
const QString fixedPath = QStringLiteral("/usr/bin:/bin:/usr/sbin:/sbin");

QMap<QString, QString> applicationEnvironment()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QMap<QString, QString> result;
    for (const QString& name : environment.keys())
        result.insert(name, environment.value(name));
    return result;
}

// Zero, negative, infinite and NaN seconds all give a zero window; 1.5 gives 1500 ms. The finite
// test must come before the rounding, which has no defined result for the others.
Platform::Clock::Duration windowDuration(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? std::chrono::milliseconds(std::llround(seconds * 1000))
                                                 : std::chrono::milliseconds(0);
}

QString secondsText(std::chrono::milliseconds delay)
{
    return QString::number(delay.count() / 1000.0) + QStringLiteral(" s");
}

// A core still running when its supervisor goes is stopped in the same stages as stop(), without
// anyone waiting: SIGTERM after the grace, SIGKILL after another. The child object reaps it and goes.
void stopWithoutOwner(std::unique_ptr<Platform::ChildProcess> child, std::chrono::milliseconds grace,
                      const Platform::Logger& logger)
{
    // Ownership passes to the application object until the child reports its end. The child is
    // also the context of both timers, so they do not fire once it is deleted. Both start now:
    // with a grace of 5 s they fire after 5 s and 10 s.
    Platform::ChildProcess* orphan = child.release();
    orphan->setParent(QCoreApplication::instance());
    QObject::connect(orphan, &Platform::ChildProcess::ended, orphan, &QObject::deleteLater);
    // Precise: the grace periods are minimums, and a coarse timer may fire up to 5 % early.
    QTimer::singleShot(grace, Qt::PreciseTimer, orphan, [orphan, logger] {
        if (orphan->isRunning()) {
            logger.notice(u"Kern reagiert nicht auf das Schließen von stdin, wird beendet");
            orphan->terminate();
        }
    });
    QTimer::singleShot(2 * grace, Qt::PreciseTimer, orphan, [orphan, logger] {
        if (orphan->isRunning()) {
            logger.error(u"Kern reagiert nicht auf SIGTERM, SIGKILL");
            orphan->kill();
        }
    });
}

} // namespace

CoreProcess::CoreProcess(CoreLaunch launch, int maxRestarts, double windowSeconds, QString logSubsystem,
                         RestartDelay restartDelay, Platform::Clock& clock)
    : m_launch(std::move(launch)), m_logger(std::move(logSubsystem), QStringLiteral("core")), m_clock(clock),
                                            m_maxRestarts(maxRestarts), m_window(windowDuration(windowSeconds)),
                                            m_restartDelay(std::move(restartDelay))
{
    // With SIGPIPE ignored, writing to the pipe of a core that has already ended gives an error
    // instead of ending the application.
    Platform::ignoreSigpipe();
}

// Completes every kind of waiter, since nothing could resume those coroutines later. Exit waiters
// get false because no end was seen. Closing the input, pending or published, is the first stage
// of stopping a core that still runs.
CoreProcess::~CoreProcess()
{
    m_readyTimer.cancel();
    m_restartTask.cancel();
    resolveAllConnectionWaiters(CoreProcessError(CoreProcessError::Kind::stopped));
    resolveAllExitWaiters(false);
    resolveAllStopWaiters();
    closePendingInput();
    if (m_current) {
        m_current->closeOutput();
        m_current->failAll(RPCError::disconnected());
    }
    if (m_process && m_process->isRunning())
        stopWithoutOwner(std::move(m_process), std::chrono::duration_cast<std::chrono::milliseconds>(m_stopGrace),
                         m_logger);
}

QStringList CoreProcess::arguments(const CoreLaunch& launch)
{
    QStringList args{launch.scriptURL,    QStringLiteral("--user-data"),
                                                         launch.userData,     QStringLiteral("--app-data"),
                                                                                             launch.appData,      QStringLiteral("--system-locale"),
                                                                                                                                 launch.systemLocale, QStringLiteral("--app-version"),
                                                                                                                                                                     launch.appVersion};
    if (launch.migrateLegacy)
        args << QStringLiteral("--migrate-legacy");
    if (launch.urlScheme)
        args << QStringLiteral("--url-scheme");
    if (launch.isolatedDataRoot)
        args << QStringLiteral("--isolated-data-root");
    // The flag depends on the same function that makes launchCore() write a key line. Both must
    // agree, or the core would expect a line that is not sent.
    if (launch.dataKey)
        args << QStringLiteral("--data-key-stdin");
    return args;
}

QMap<QString, QString> CoreProcess::launchEnvironment() { return coreEnvironment(applicationEnvironment()); }

// Only the listed variables pass, and one the application lacks stays absent instead of becoming
// empty. HOME is copied, for example, while NODE_OPTIONS would be dropped. A variable the core
// newly needs has to be added to the list.
QMap<QString, QString> CoreProcess::coreEnvironment(const QMap<QString, QString>& application)
{
    static const QStringList passed{
        QStringLiteral("HOME"), QStringLiteral("USER"),   QStringLiteral("LOGNAME"),  QStringLiteral("TMPDIR"),
                                                                                                     QStringLiteral("LANG"), QStringLiteral("LC_ALL"), QStringLiteral("LC_CTYPE"), QStringLiteral("TZ")};
    QMap<QString, QString> environment;
    for (const QString& name : passed)
        if (const auto it = application.constFind(name); it != application.constEnd())
            environment.insert(name, *it);
    environment.insert(QStringLiteral("PATH"), fixedPath);
    return environment;
}

RPCConnection::LogFunction CoreProcess::logCall(const Platform::Logger& logger)
{
    // The logger is captured by value, so the function stays usable without the object that made
    // it. A call with an error code is logged as a notice.
    return [logger](const QString& text, double milliseconds, std::optional<qint64> code) {
        // A successful call's record is a debug one, mostly unwanted: not even its figure is formatted then.
        if (!code && !Platform::SystemLog::isWanted(Platform::LogLevel::Debug))
            return;
        const QString ms = QString::number(milliseconds, 'f', 1);
        if (code)
            logger.notice(u"%1 %2 ms Code %3", {pub(text), pub(ms), pub(*code)});
        else
            logger.debug(u"%1 %2 ms", {pub(text), pub(ms)});
    };
}

QCoro::Task<CoreProcess::Connection> CoreProcess::start()
{
    if (m_stopped)
        throw CoreProcessError(CoreProcessError::Kind::stopped);
    if (!m_started) {
        // Set before the wait, so a second start() during the key step launches nothing and waits
        // for the same run.
        m_started = true;
        QPointer<CoreProcess> self(this);
        co_await launchCore();
        // The object may have been destroyed during the key step, so no member may be touched
        // before this test.
        if (!self)
            throw CoreProcessError(CoreProcessError::Kind::stopped);
    }
    // The 10 s run from the published connection, not from the key step.
    co_return co_await waitForConnection(10s);
}

// Waits without a time limit: through relaunches, until a core is ready, the supervisor fails or
// it is stopped.
QCoro::Task<CoreProcess::Connection> CoreProcess::connection() { return waitForConnection(std::nullopt); }

QCoro::Task<CoreProcess::Connection> CoreProcess::waitForConnection(std::optional<Platform::Clock::Duration> timeout)
{
    if (m_stopped)
        throw CoreProcessError(CoreProcessError::Kind::stopped);
    if (!m_started)
        throw CoreProcessError(CoreProcessError::Kind::notStarted);
    if (m_state.kind == CoreState::Kind::Failed)
        throw CoreProcessError(CoreProcessError::Kind::failed);
    // While a planned restart is ending this run the state still says running. The m_runEnding
    // test makes new callers wait for the next run instead of getting a connection about to close.
    if (m_state.isRunning() && m_current && !m_runEnding)
        co_return Connection(m_current); // a copy: GCC 12 moves from a member named in co_return

    // Exit waiters draw their ids from the same counter. The waiter is shared with the map, so it
    // stays alive for this coroutine after its entry has been taken out.
    const int id = m_nextWaiterId++;
    auto waiter = std::make_shared<Platform::Completion<ConnectionOutcome>>();
    m_connectionWaiters[id] = waiter;
    if (timeout) {
        m_connectionWaiterTimers[id] = m_clock.schedule(*timeout, [self = QPointer(this), id] {
            if (!self)
                return;
            self->m_connectionWaiterTimers.erase(id);
            // Whoever takes the entry out of the map completes it, so a timeout and a resolution
            // cannot both complete one waiter.
            if (auto node = self->m_connectionWaiters.extract(id))
                node.mapped()->complete(CoreProcessError(CoreProcessError::Kind::readyTimeout));
        });
    }
    const ConnectionOutcome outcome = co_await waiter->wait();
    if (const auto* error = std::get_if<CoreProcessError>(&outcome))
        throw *error;
    co_return std::get<Connection>(outcome);
}

void CoreProcess::resolveAllConnectionWaiters(const ConnectionOutcome& outcome)
{
    // Both maps are emptied before anything is completed. A waiter added by a resumed caller goes
    // into the fresh map and does not disturb the loop.
    for (auto& [id, timer] : std::exchange(m_connectionWaiterTimers, {}))
        timer.cancel();
    for (auto& [id, waiter] : std::exchange(m_connectionWaiters, {}))
        waiter->complete(outcome);
}

// The state changes before the waiters are completed, so a resumed caller that asks again gets the
// failure at once. No relaunch follows, because coreEnded() and relaunchAfterDelay() both return
// in this state.
void CoreProcess::fail(CoreFailureReason reason)
{
    m_state = CoreState::failed();
    m_failureReason = reason;
    resolveAllConnectionWaiters(CoreProcessError(CoreProcessError::Kind::failed));
}

QCoro::Task<> CoreProcess::launchCore()
{
    // The new number makes callbacks that captured an earlier one stale. Everything below that
    // belongs to a single run is reset with it, including a pending restart, which this launch
    // already fulfils.
    const int generation = ++m_generation;
    m_state = CoreState::starting();
    m_preparing = false;
    m_consecutiveTimeouts = 0;
    m_restartPending = false;
    m_runEnding = false;
    m_current.reset();

    closePendingInput(); // a superseded run's key step never writes to its input
    // A child spawned beforehand is adopted by the first launch only; the exchange empties the
    // member, so later launches start their own process.
    std::optional<Platform::ChildProcess::Spawned> early = std::exchange(m_firstChild, std::nullopt);
    auto child = early ? Platform::ChildProcess::adopt(std::move(*early))
                       : Platform::ChildProcess::start(m_launch.nodeURL, arguments(m_launch), launchEnvironment());
    // A failed spawn is final: it goes straight to the failed state and does not use the restart
    // limit.
    if (!child) {
        m_logger.error(u"Kern lässt sich nicht starten");
        fail(CoreFailureReason::crashed);
        co_return;
    }
    // Queued: the end is handled after the child object has finished reporting it.
    connect(
        child.get(), &Platform::ChildProcess::ended, this,
        [this, generation](int status, bool signal) { coreEnded(generation, status, signal); }, Qt::QueuedConnection);
    // Shared with the key step, so that stop(), a newer launch or the core's end can close the
    // input while the step is still waiting for the key.
    const auto input = std::make_shared<PendingCoreInput>(Platform::FileHandle(child->takeStandardInput()));
    m_pendingInput = input;
    m_process = std::move(child);

    if (m_launch.dataKey) {
        // The key step may wait seconds on the keychain: off the GUI thread, which may be busy when
        // the key is known, so the step writes the line itself. The key lives in one SecretBytes on
        // the step's thread and is zeroed there.
        QPointer<CoreProcess> self(this);
        // Started outside the awaiting expression: GCC 12 destroys temporaries there twice.
        QFuture<bool> keyStep = QtConcurrent::run([plan = m_launch.dataKey, input] {
            Platform::SecretBytes line = KeyLaunchPlan::coreLine(plan());
            const bool written = input->writeKeyLine(line);
            line.clear();
            return written;
        });
        const bool written = co_await keyStep;
        // Anything may have happened during the wait: the object destroyed, the core ended, a stop
        // or a newer launch. self is tested first because the other conditions read members.
        // Without a written key line no connection is published.
        if (!self || !written || !isCurrent(generation) || m_stopped || !m_process) {
            input->close();
            co_return;
        }
    }
    // Cleared before the handle is taken, so that closePendingInput() no longer reaches an input
    // that now belongs to the connection.
    m_pendingInput.reset();
    publishRun(generation, input->take());
}

void CoreProcess::closePendingInput()
{
    // The exchange makes a repeated call harmless: the second finds no input and does nothing.
    if (const auto input = std::exchange(m_pendingInput, nullptr))
        input->close();
}

// The connection is handed out only after the key line went first; the ready time starts now.
void CoreProcess::publishRun(int generation, Platform::FileHandle input)
{
    auto connection =
        std::make_shared<RPCConnection>(m_process->takeStandardOutput(), input.release(), runLog(generation), m_clock);
    CoreStderrForwarder::forward(m_process->takeStandardError(), m_logger,
                                 [self = QPointer(this)](const CoreCrashLine& line) {
                                     // Only a fatal line is remembered by name; an unhandled one
                                     // leaves the last fatal name as it was.
                                     if (self && line.kind == CoreCrashLine::Kind::fatal)
                                         self->m_lastFatalName = line.name;
                                 });

    m_current = connection;
    connect(connection.get(), &RPCConnection::inputEnded, this, [this, generation] { outputEnded(generation); });
    forwardEvents(connection, generation);
    // A timer left from an earlier run is cancelled before its handle is replaced. The generation
    // test in readyTimedOut() catches one that still fires.
    m_readyTimer.cancel();
    m_readyTimer = m_clock.schedule(m_readyTimeout, [self = QPointer(this), generation] {
        if (self)
            self->readyTimedOut(generation);
    });
}

RPCConnection::LogFunction CoreProcess::runLog(int generation)
{
    return [write = logCall(m_logger), self = QPointer(this), generation](const QString& text, double ms,
                                                                          std::optional<qint64> code) {
        write(text, ms, code);
        // The record is written at once, but callFinished() is queued, so a restart or termination
        // it decides on does not start inside the connection's own report. As this object is the
        // context, the queued call is dropped if it is destroyed first.
        if (self)
            QMetaObject::invokeMethod(
                self.data(), [self, code, generation] { self->callFinished(code, generation); }, Qt::QueuedConnection);
    };
}

// Holds the run's connection until its events end, so answers and events still in the pipe after the
// process has ended are read and delivered.
QCoro::Task<> CoreProcess::forwardEvents(Connection connection, int generation)
{
    QPointer<CoreProcess> self(this);
    while (std::optional<CoreEvent> event = co_await connection->events().next()) {
        if (!self)
            co_return;
        self->received(*event, generation);
    }
}

void CoreProcess::received(const CoreEvent& event, int generation)
{
    // The ready event is consumed here and never published. It counts only for the current run
    // while that is starting, so a second one, or one after a failure, changes nothing.
    if (event.name == u"ready") {
        if (isCurrent(generation) && m_state.kind == CoreState::Kind::Starting && m_current && !m_runEnding)
            readyReceived(event);
        return;
    }
    // Only the current run may change the preparing flag. Other events are published below even
    // when they come late from an earlier run.
    if (isCurrent(generation)) {
        if (const std::optional<bool> preparing = StartupProgress::preparing(event)) {
            m_preparing = *preparing;
            // A restart asked for during preparation was held back by restartIfIdle(); the end of
            // preparation is the moment to try it again.
            if (!m_preparing && m_restartPending)
                scheduleRestartIfIdle();
        }
    }
    m_events.yield(event);
}

void CoreProcess::readyReceived(const CoreEvent& event)
{
    const JSONValue::Object* data = event.data.ifObject();
    const auto version = data ? data->constFind(QStringLiteral("coreVersion")) : JSONValue::Object::const_iterator();
    // Without a version the state stays at starting and the ready timer keeps running, so unless a
    // valid ready event follows, readyTimedOut() ends this run.
    if (!data || version == data->constEnd() || !version->ifString()) {
        m_logger.error(u"Ereignis ready ohne coreVersion");
        return;
    }
    const auto protocol = data->constFind(QStringLiteral("protocolVersion"));
    // A missing protocol version is passed on as no value. The failure is set before the process
    // is terminated, so its end is not taken for a crash and no relaunch with the same mismatch
    // follows.
    if (!CoreProtocol::matches(protocol != data->constEnd() ? std::optional(*protocol) : std::nullopt)) {
        m_logger.error(u"Kern passt nicht zur App: Protokollversion erwartet %1", {pub(CoreProtocol::expected)});
        fail(CoreFailureReason::protocolMismatch);
        m_process->terminate();
        return;
    }
    // The state must be running before the waiters are completed: a resumed caller that asks for
    // another connection then gets it directly.
    m_readyTimer.cancel();
    m_state = CoreState::running(version->ifString()->toString());
    ++m_readyCount;
    m_logger.info(u"Kern bereit");
    resolveAllConnectionWaiters(m_current);
}

void CoreProcess::readyTimedOut(int generation)
{
    // A ready event or failure that came first has changed the state, and the timeout then does
    // nothing. Otherwise the termination leads through coreEnded() to unexpectedEnd(), so a silent
    // core counts toward the restart limit.
    if (!isCurrent(generation) || m_state.kind != CoreState::Kind::Starting || !m_process)
        return;
    m_logger.error(u"Kern meldet sich nicht bereit, wird beendet");
    terminateHard(generation);
}

// Callers must have checked m_process. It returns right after SIGTERM; the pid and generation go
// with the timer, so that the later SIGKILL cannot hit a core launched in the meantime.
void CoreProcess::terminateHard(int generation)
{
    m_process->terminate();
    const pid_t pid = m_process->pid();
    m_clock.schedule(m_stopGrace, [self = QPointer(this), pid, generation] {
        if (self)
            self->killIfStillRunning(pid, generation);
    });
}

void CoreProcess::killIfStillRunning(pid_t pid, int generation)
{
    if (!isCurrent(generation) || !m_process || !m_process->isRunning() || m_process->pid() != pid)
        return;
    m_logger.error(u"Kern reagiert nicht auf SIGTERM, SIGKILL");
    m_process->kill();
}

void CoreProcess::callFinished(std::optional<qint64> code, int generation)
{
    // Each finished call may have been the last open one a pending restart was waiting for. This
    // is tested before the timeout count, whose conditions do not apply to it.
    if (isCurrent(generation) && m_restartPending)
        scheduleRestartIfIdle();
    if (!isCurrent(generation) || !m_state.isRunning() || m_preparing || m_stopped)
        return;
    // A disconnection says nothing about how responsive the core is, so it neither raises nor
    // clears the count. Any other result except a timeout, even an error, proves that the core
    // answers.
    if (code == RPCError::disconnected().code())
        return;
    if (code != RPCError::timeout().code()) {
        m_consecutiveTimeouts = 0;
        return;
    }
    // Only timeouts in a row count: timeout, timeout, success, timeout leaves the count at 1,
    // while three without an answer between them end the core.
    if (++m_consecutiveTimeouts < 3)
        return;
    m_consecutiveTimeouts = 0;
    m_logger.error(u"Kern antwortet nicht mehr (%1 Zeitüberschreitungen in Folge), wird beendet", {pub(3)});
    if (m_process)
        terminateHard(generation);
}

void CoreProcess::coreEnded(int generation, int status, bool signal)
{
    if (!isCurrent(generation))
        return;
    m_logger.notice(u"Kern beendet: %1", {pub(CoreExit::describe(status, signal))});
    // The members are cleared before the exit waiters are completed, so a resumed stop() or
    // restartNow() finds no process and does not escalate. The local copy keeps the connection
    // alive for its last reads.
    const Connection ended = std::exchange(m_current, nullptr);
    m_process.reset();
    closePendingInput(); // the core ended during its key step
    m_readyTimer.cancel();
    // What the core wrote before its end is read; then its calls fail at once, also when another
    // process (one the core started) keeps the output pipe open.
    if (ended) // none when the core ended during the key step
        ended->endAfterAvailable();
    resolveAllExitWaiters(true);
    if (m_stopped || m_state.kind == CoreState::Kind::Failed)
        return;
    // A planned end relaunches without delay and is not entered in the restart times, so restarts
    // on request never use up the limit.
    if (m_plannedRestartGeneration == generation) {
        m_plannedRestartGeneration.reset();
        m_logger.notice(u"Kern geplant beendet, startet neu");
        launchCore();
        return;
    }
    unexpectedEnd(generation);
}

// The core closed its output but may still run: no answer can come any more, so the run is over.
// It is asked to finish as a stop would; the end then takes the path of any unexpected end.
QCoro::Task<> CoreProcess::outputEnded(int generation)
{
    // If m_runEnding is set, restartNow() has closed this run's input itself and takes care of the
    // escalation, so a second one is not started here.
    if (!isCurrent(generation) || !m_process || !m_current || m_stopped || m_runEnding)
        co_return;
    m_current->closeOutput();
    QPointer<CoreProcess> self(this);
    const bool ended = co_await waitForExit(m_stopGrace);
    if (!self || ended || !isCurrent(generation) || !m_process || m_stopped)
        co_return;
    m_logger.error(u"Kern hat seine Ausgabe geschlossen, wird beendet");
    terminateHard(generation);
}

void CoreProcess::unexpectedEnd(int generation)
{
    const auto now = m_clock.now();
    // Only ends within the window count. With a limit of 3 and a window of 60 s, ends at 0, 10 and
    // 20 s are restarted and one at 30 s fails. If the fourth comes at 65 s instead, the entry of
    // 0 s is dropped and it becomes restart 3. A successful start does not clear the list.
    while (!m_restartTimes.empty() && now - m_restartTimes.front() > m_window)
        m_restartTimes.pop_front();
    if (int(m_restartTimes.size()) >= m_maxRestarts) {
        m_logger.error(u"Kern endet wiederholt, keine weiteren Neustarts");
        fail(CoreFailureReason::crashed);
        return;
    }
    m_restartTimes.push_back(now);
    const int restart = int(m_restartTimes.size());
    const std::chrono::milliseconds delay = m_restartDelay(restart);
    m_logger.notice(u"Kern unerwartet beendet, Neustart %1 in %2", {pub(restart), pub(secondsText(delay))});
    // Starting already covers the delay, so callers of connection() wait for the next core instead
    // of failing.
    m_state = CoreState::starting();
    m_restartTask = m_clock.schedule(delay, [self = QPointer(this), generation] {
        if (self)
            self->relaunchAfterDelay(generation);
    });
}

void CoreProcess::relaunchAfterDelay(int generation)
{
    m_restartTask = {};
    // A stop, a failure or another launch during the delay makes this relaunch obsolete.
    if (isCurrent(generation) && !m_stopped && m_state.kind != CoreState::Kind::Failed)
        launchCore();
}

// Repeated requests merge into one flag. Without a process, as in the delay before a relaunch, the
// request is dropped because a new core is coming anyway. During the key step it stays pending,
// since there is no connection yet.
void CoreProcess::restart()
{
    if (!m_started || m_stopped || m_state.kind == CoreState::Kind::Failed || !m_process)
        return;
    m_restartPending = true;
    restartIfIdle();
}

void CoreProcess::holdRestart() { ++m_restartHolds; }

void CoreProcess::releaseRestart()
{
    // Holds are counted: after two holds, one release leaves 1 and the restart still waits. A
    // surplus release stays at 0 and cannot cancel a later hold.
    m_restartHolds = std::max(0, m_restartHolds - 1);
    restartIfIdle();
}

void CoreProcess::scheduleRestartIfIdle()
{
    // Queued, so that the caller's event or call handling finishes first; the conditions are
    // tested only when the check runs.
    QMetaObject::invokeMethod(
        this, [this] { restartIfIdle(); }, Qt::QueuedConnection);
}

void CoreProcess::restartIfIdle()
{
    // If one condition fails the request stays pending. It is tried again when preparation ends, a
    // call finishes or a hold is released.
    if (!m_restartPending || m_preparing || m_restartHolds > 0 || !m_current || m_current->openCalls() > 0)
        return;
    restartNow();
}

QCoro::Task<> CoreProcess::restartNow()
{
    m_restartPending = false;
    if (m_stopped || m_state.kind == CoreState::Kind::Failed || !m_process || !m_process->isRunning())
        co_return;
    const int generation = m_generation;
    // Both marks must be set before the input is closed: the first lets coreEnded() recognise the
    // end as planned, the second keeps new callers off this connection. The first also holds if
    // the core has to be terminated after the grace, so that end is still relaunched at once.
    m_plannedRestartGeneration = generation;
    m_runEnding = true;
    m_logger.notice(u"Kern wird geplant neu gestartet");
    m_current->closeOutput();
    QPointer<CoreProcess> self(this);
    const bool ended = co_await waitForExit(m_stopGrace);
    if (self && !ended && isCurrent(generation) && m_process)
        terminateHard(generation);
}

// Sends the kill without any grace or waiting, and gives false when no core is running. It does
// not mark the supervisor as stopped, so the end is handled like any other.
bool CoreProcess::killNow() { return m_process && m_process->isRunning() && m_process->kill(); }

QCoro::Task<> CoreProcess::stop()
{
    // A second stop waits for the first instead of escalating again.
    if (m_stopped) {
        if (!m_stopFinished) {
            auto waiter = std::make_shared<Platform::Completion<bool>>();
            m_stopWaiters.push_back(waiter);
            co_await waiter->wait();
        }
        co_return;
    }
    // Set before the first wait, so that an end, a timer or a new start() during the stages below
    // cannot launch another core.
    m_stopped = true;
    m_restartTask.cancel();
    m_restartTask = {};
    m_readyTimer.cancel();
    resolveAllConnectionWaiters(CoreProcessError(CoreProcessError::Kind::stopped));
    QPointer<CoreProcess> self(this);
    if (m_process && m_process->isRunning()) {
        if (m_current)
            m_current->closeOutput();
        else
            closePendingInput(); // still in the key step: the core reads the end of its input
        // Each of the three stages waits at most one grace: with 5 s, a core that ignores
        // everything takes up to 15 s. self is tested after each wait because the object may be
        // gone by then.
        bool ended = co_await waitForExit(m_stopGrace);
        if (self && !ended && m_process) {
            m_logger.notice(u"Kern reagiert nicht auf das Schließen von stdin, wird beendet");
            m_process->terminate();
            ended = co_await waitForExit(m_stopGrace);
        }
        if (self && !ended && m_process) {
            m_logger.error(u"Kern reagiert nicht auf SIGTERM, SIGKILL");
            m_process->kill();
            co_await waitForExit(m_stopGrace);
        }
    }
    if (self) {
        // The event stream ends only after the stages, so events the core sends while stopping can
        // still be published. The finished flag comes before the waiters are completed, so a
        // further stop() returns at once.
        m_events.finish();
        m_stopFinished = true;
        resolveAllStopWaiters();
    }
}

void CoreProcess::resolveAllStopWaiters()
{
    for (auto& waiter : std::exchange(m_stopWaiters, {}))
        waiter->complete(true);
}

// Gives true when the core has ended or there is none, false when the time runs out first. Timer
// and end race for the map entry, so the waiter is completed once.
QCoro::Task<bool> CoreProcess::waitForExit(Platform::Clock::Duration timeout)
{
    if (!m_process)
        co_return true;
    const int id = m_nextWaiterId++;
    auto waiter = std::make_shared<Platform::Completion<bool>>();
    m_exitWaiters[id] = waiter;
    const Platform::TimerHandle timer = m_clock.schedule(timeout, [self = QPointer(this), id] {
        if (!self)
            return;
        if (auto node = self->m_exitWaiters.extract(id))
            node.mapped()->complete(false);
    });
    const bool exited = co_await waiter->wait();
    // The object may be gone after the wait, so only locals are used from here on.
    timer.cancel();
    co_return exited;
}

void CoreProcess::resolveAllExitWaiters(bool exited)
{
    // Taking the whole map first lets a resumed coroutine register a new wait, as the next stage
    // of stop() does, without changing the map in use.
    for (auto& [id, waiter] : std::exchange(m_exitWaiters, {}))
        waiter->complete(exited);
}

} // namespace DodiZavudiKit
