/*
 * Runs CoreProcess against a scripted Node program and checks the whole life of a core: launch,
 * ready message, calls, crashes, restarts and stop. A test usually writes a script, starts the
 * process, and then follows it through three channels: the captured log, the notes the fake core
 * writes and the launches it records. Two kinds of time are involved. Limits and delays follow a
 * manual clock, while real processes and pipes need real time, so a test first waits until an
 * effect is visible and only then moves the clock. Later tests cover pipes that are full, flooded
 * or held open, and the last ones check the pure rules for protocol version and delays.
 */
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LoopWatch.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <signal.h>
#include <thread>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// Drives a CoreProcess against the scripted fake core; time moves only by hand.
class CoreProcessTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, so a missing Node or fixture gives one clear
    // message instead of many timeouts. The folder must exist before script() writes into it.
    void SetUp() override
    {
        ASSERT_FALSE(node().isEmpty()) << "node not found";
        ASSERT_TRUE(QFile::exists(launch().scriptURL)) << "fake core not found; is DZ_SOURCE_DIR set?";
        QDir().mkpath(userData());
    }

    static QString node() { return QStandardPaths::findExecutable(u"node"_qs); }
    QString userData() const { return dir.path() + u"/user"_qs; }

    // Builds a fresh value on each call, so a test can change its copy freely. The folders stay
    // the same within a test, which lets several processes share one script and one launch record.
    CoreLaunch launch() const
    {
        CoreLaunch l;
        l.nodeURL = node();
        l.scriptURL = TestSupport::fixturesDir() + u"/cores/fake-core.mjs"_qs;
        l.userData = userData();
        l.appData = dir.path() + u"/app"_qs;
        l.systemLocale = u"de-CH"_qs;
        l.appVersion = u"1.2.3"_qs;
        return l;
    }

    // One entry per launch; the last repeats.
    void script(const QByteArray& launchesJson)
    {
        // Opening for writing replaces an earlier script, and the file is flushed and closed when
        // it goes out of scope. Call this before the process starts, because the fake core reads
        // its entry when it is launched.
        QFile file(userData() + u"/script.json"_qs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"launches\":" + launchesJson + "}");
    }

    // With the default of 3 restarts the fourth end is final, provided the ends fall within the 60
    // s window. The shared manual clock drives the limits and delays of the process made here.
    std::unique_ptr<CoreProcess> makeProcess(CoreLaunch l, int maxRestarts = 3)
    {
        return std::make_unique<CoreProcess>(std::move(l), maxRestarts, 60, u"test"_qs, &CoreRestartPolicy::delay,
                                             clock);
    }

    // Reads the file anew each time, so the result grows as cores start. A file that does not
    // exist yet counts as no launches, and the empty piece after the last line feed is skipped.
    QList<JSONValue> launches() const
    {
        QFile file(userData() + u"/launches.jsonl"_qs);
        QList<JSONValue> result;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    result.append(JSONValue::parse(line));
        return result;
    }

    QStringList notes() const
    {
        QFile file(userData() + u"/notes.log"_qs);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

    // Waits for the message without moving the clock. It searches everything captured so far, so
    // an earlier line with the same text satisfies it at once; use count() when a message is
    // expected to repeat.
    bool logged(const QString& message) const
    {
        return TestSupport::waitUntil([&] { return capture.contains(message); });
    }
    bool launchCountReaches(qsizetype n) const
    {
        return TestSupport::waitUntil([&] { return launches().size() >= n; });
    }
    qsizetype count(const QString& message) const
    {
        const QList<Platform::LogRecord> records = capture.records();
        return std::count_if(records.begin(), records.end(),
                             [&](const Platform::LogRecord& r) { return r.message == message; });
    }

    // Asks the running core to exit, as a crash would end it.
    static void endCurrentCore(CoreProcess& process)
    {
        // Waiting for the connection first means that a core which is still starting becomes ready
        // before it is told to exit. The call has no time limit, so it can fail only through the
        // end of the core, not through a timeout that would count against it.
        const CoreProcess::Connection connection = TestSupport::runTask(process.connection());
        EXPECT_THROW(
            TestSupport::runTask(connection->call(u"exit"_qs, JSONValue::Object{{u"code"_qs, 1}}, std::nullopt)),
            RPCError);
    }

    // Returns the kind of the error that start() throws. After an unexpected success the test is
    // already marked as failed, and the returned kind only satisfies the signature.
    static CoreProcessError::Kind startFailure(CoreProcess& process)
    {
        try {
            TestSupport::runTask(process.start());
        } catch (const CoreProcessError& error) {
            return error.kind();
        }
        ADD_FAILURE() << "start() succeeded";
        return CoreProcessError::Kind::notStarted;
    }

    // The run's core exits while a call is open: the call fails as disconnected and the run closes.
    template <typename Call>
    static void expectTheOpenCallFailsAsTheRunEnds(const CoreProcess::Connection& connection, Call waiting)
    {
        (void)connection->call(u"exit"_qs, JSONValue::Object{{u"code"_qs, 1}}, std::nullopt);
        try {
            // The manual clock stands still here, so the failure has to come from the end of the
            // run and not from a limit or a grace period.
            TestSupport::runTask(std::move(waiting), 5s);
            ADD_FAILURE() << "the open call succeeded";
        } catch (const RPCError& error) {
            EXPECT_EQ(error, RPCError::disconnected());
        }
        EXPECT_TRUE(connection->isClosed());
    }

    // The processes the core left behind, which noted their ids.
    void killGrandchildren() const
    {
        // A note has the word first and the process id after the space, so "grandchild 4711"
        // yields 4711. These processes outlive their core and would keep running after the test.
        for (const QString& line : notes().filter(u"grandchild"_qs))
            ::kill(pid_t(line.section(u' ', 1).toInt()), SIGKILL);
    }

    // The processes are locals of the tests, so they are destroyed before this folder, the clock
    // and the log capture.
    QTemporaryDir dir;
    Platform::ManualClock clock;
    Platform::LogCapture capture;
};

TEST_F(CoreProcessTest, StartsAReadyCoreAndHandsOutItsConnection)
{
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    EXPECT_EQ(process->state(), CoreState::running(u"test-1"_qs));
    EXPECT_EQ(process->readyCount(), 1);
    EXPECT_TRUE(capture.contains(u"Kern bereit"_qs));
    EXPECT_EQ(TestSupport::runTask(connection->call(u"echo"_qs, JSONValue::Object{{u"a"_qs, 1}}, 5s)),
              JSONValue(JSONValue::Object{{u"a"_qs, 1}}));
    // Once the core runs, a second start() and connection() hand out the same connection, and the
    // launch count below stays at 1.
    EXPECT_EQ(TestSupport::runTask(process->start()), connection);
    EXPECT_EQ(TestSupport::runTask(process->connection()), connection);
    EXPECT_EQ(launches().size(), 1);
}

// A core spawned before its supervisor existed (at the top of main) is the first run; a restart
// launches a new one.
TEST_F(CoreProcessTest, TheFirstRunIsTheChildSpawnedAheadAndARestartSpawnsAnew)
{
    auto process = makeProcess(launch());
    // Spawned with the same arguments the process would use itself, because the adopted child
    // becomes a full run. It must be adopted before start(), which otherwise launches its own
    // core.
    std::optional<Platform::ChildProcess::Spawned> early = Platform::ChildProcess::spawn(
        launch().nodeURL, CoreProcess::arguments(launch()), CoreProcess::coreEnvironment({}));
    ASSERT_TRUE(early);
    const pid_t earlyPid = early->pid();
    process->adoptFirstChild(std::move(*early));
    TestSupport::runTask(process->start());
    EXPECT_EQ(process->corePid(), earlyPid);
    EXPECT_EQ(launches().size(), 1);

    endCurrentCore(*process);
    ASSERT_TRUE(logged(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs));
    clock.advance(500ms);
    ASSERT_TRUE(launchCountReaches(2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return process->state().isRunning(); }));
    // The adopted child serves for the first run only; the relaunch has its own process id.
    EXPECT_NE(process->corePid(), earlyPid);
}

TEST_F(CoreProcessTest, ConnectionBeforeStartAndStartAfterStopAreRefused)
{
    auto process = makeProcess(launch());
    EXPECT_THROW(
        {
            try {
                // The inner handler checks the kind and throws again, because EXPECT_THROW sees
                // only the type and needs the exception to leave the block.
                TestSupport::runTask(process->connection());
            } catch (const CoreProcessError& e) {
                EXPECT_EQ(e.kind(), CoreProcessError::Kind::notStarted);
                throw;
            }
        },
        CoreProcessError);
    // Stopping a process that was never started also counts as its end: start() is refused
    // afterwards and the event stream is finished.
    TestSupport::runTask(process->stop());
    EXPECT_EQ(startFailure(*process), CoreProcessError::Kind::stopped);
    EXPECT_TRUE(process->events().isFinished());
}

// Takes the ready message as its parameter, so the same checks run for each kind of mismatch.
class CoreProcessProtocolMismatch : public CoreProcessTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CoreProcessProtocolMismatch, FailsForGoodAndNeverRestarts)
{
    script(QByteArray("[{\"ready\":") + GetParam() + "}]");
    auto process = makeProcess(launch());
    EXPECT_EQ(startFailure(*process), CoreProcessError::Kind::failed);
    EXPECT_EQ(process->state(), CoreState::failed());
    EXPECT_EQ(process->failureReason(), CoreFailureReason::protocolMismatch);
    EXPECT_TRUE(capture.contains(u"Kern passt nicht zur App: Protokollversion erwartet 1"_qs));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"SIGTERM"_qs); }));
    // Two minutes are far longer than the restart delays, and restart() asks for a new launch
    // outright. Neither may bring back a core whose protocol does not fit.
    clock.advance(120s);
    process->restart();
    // The condition is never true, so this simply keeps the event loop running for 200 ms and
    // gives an unwanted launch time to show up.
    TestSupport::waitUntil([] { return false; }, 200ms);
    EXPECT_EQ(launches().size(), 1);
}

// The three cases are the right number as text, a wrong number and no version at all.
INSTANTIATE_TEST_SUITE_P(Cases, CoreProcessProtocolMismatch,
                         ::testing::Values(R"({"coreVersion":"x","protocolVersion":"1"})",
                                           R"({"coreVersion":"x","protocolVersion":2})", R"({"coreVersion":"x"})"));

TEST_F(CoreProcessTest, AReadyWithoutVersionIsIgnoredUntilTheReadyLimitEndsTheCore)
{
    script(R"([{"ready":{"protocolVersion":1}}, {}])");
    auto process = makeProcess(launch());
    auto starting = process->start();
    // Both tasks wait for the same first run but end differently: start() fails with the ready
    // limit, while connection() stays open across the restart and receives the second core.
    auto waiting = process->connection();
    ASSERT_TRUE(logged(u"Ereignis ready ohne coreVersion"_qs));
    EXPECT_EQ(process->state(), CoreState::starting());

    // This reaches the 10 s ready limit exactly. The incomplete ready message did not stop the
    // limit or change the state.
    clock.advance(10s);
    EXPECT_TRUE(capture.contains(u"Kern meldet sich nicht bereit, wird beendet"_qs));
    try {
        TestSupport::runTask(std::move(starting));
        ADD_FAILURE() << "start() succeeded";
    } catch (const CoreProcessError& error) {
        EXPECT_EQ(error.kind(), CoreProcessError::Kind::readyTimeout);
    }
    ASSERT_TRUE(logged(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs));
    clock.advance(500ms);
    const CoreProcess::Connection connection = TestSupport::runTask(std::move(waiting));
    EXPECT_EQ(launches().size(), 2);
    // The first run never became ready, so two launches count as one ready core.
    EXPECT_EQ(process->readyCount(), 1);
    EXPECT_EQ(TestSupport::runTask(connection->call(u"echo"_qs, 7, 5s)), JSONValue(7));
}

TEST_F(CoreProcessTest, ACoreThatIgnoresSigtermAfterTheReadyLimitIsKilledTwoSecondsLater)
{
    script(R"([{"ready":null,"ignoreSigterm":true}, {}])");
    auto process = makeProcess(launch());
    auto starting = process->start();
    auto waiting = process->connection();
    // The clock must not move before the fake core runs, or the ready limit could pass before the
    // core is there to note its SIGTERM.
    ASSERT_TRUE(launchCountReaches(1));
    clock.advance(10s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"SIGTERM"_qs); }));
    // SIGTERM went out at 10 s. At 11.999 s the core is still given time, and the next millisecond
    // completes the two seconds and brings SIGKILL.
    clock.advance(2s - 1ms);
    EXPECT_FALSE(capture.contains(u"Kern reagiert nicht auf SIGTERM, SIGKILL"_qs));
    clock.advance(1ms);
    EXPECT_TRUE(capture.contains(u"Kern reagiert nicht auf SIGTERM, SIGKILL"_qs));
    ASSERT_TRUE(logged(u"Kern beendet: status 9, Grund signal"_qs));
    ASSERT_TRUE(logged(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs));
    clock.advance(500ms);
    EXPECT_NO_THROW(TestSupport::runTask(std::move(waiting)));
    EXPECT_EQ(launches().size(), 2);
}

TEST_F(CoreProcessTest, ThreeTimeOutsInARowEndTheCoreButASuccessResetsTheCount)
{
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    // Opens n calls together, each with a 1 s limit, so one step of the clock lets all of them
    // time out in a row with no success between them.
    auto timeOuts = [&](int n) {
        std::vector<QCoro::Task<JSONValue>> calls;
        for (int i = 0; i < n; ++i)
            calls.push_back(connection->call(u"hang"_qs, JSONValue::Object{}, 1s));
        clock.advance(1s);
        for (auto& call : calls)
            EXPECT_THROW(TestSupport::runTask(std::move(call)), RPCError);
    };
    timeOuts(2);
    // The answered call sets the count back to zero. Four calls have timed out after the next
    // line, yet only two of them in a row, so the core stays alive; one more makes three and ends
    // it.
    EXPECT_EQ(TestSupport::runTask(connection->call(u"echo"_qs, 1, 5s)), JSONValue(1));
    timeOuts(2);
    TestSupport::waitUntil([] { return false; }, 100ms);
    EXPECT_FALSE(notes().contains(u"SIGTERM"_qs));

    timeOuts(1);
    EXPECT_TRUE(logged(u"Kern antwortet nicht mehr (3 Zeitüberschreitungen in Folge), wird beendet"_qs));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"SIGTERM"_qs); }));
    EXPECT_TRUE(logged(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs));
}

TEST_F(CoreProcessTest, RestartsWithBackOffAndGivesUpAtTheFourthEndWithinTheWindow)
{
    auto process = makeProcess(launch());
    TestSupport::runTask(process->start());
    // The first relaunch waits 500 ms and later ones 2000 ms. All four ends fall within 4.5 s of
    // manual time, well inside the 60 s window.
    const QList<std::chrono::milliseconds> delays{500ms, 2000ms, 2000ms};
    for (int i = 0; i < 3; ++i) {
        endCurrentCore(*process);
        ASSERT_TRUE(
            logged(u"Kern unerwartet beendet, Neustart %1 in %2 s"_qs.arg(i + 1).arg(delays[i].count() / 1000.0)));
        EXPECT_EQ(process->state(), CoreState::starting());
        // One millisecond before the delay is over the launch count is unchanged, and the last
        // millisecond starts the next core. In the first round this is 499 ms with 1 launch, then
        // 500 ms with 2.
        clock.advance(delays[i] - 1ms);
        EXPECT_EQ(launches().size(), i + 1);
        clock.advance(1ms);
        ASSERT_TRUE(launchCountReaches(i + 2));
    }
    endCurrentCore(*process);
    ASSERT_TRUE(logged(u"Kern endet wiederholt, keine weiteren Neustarts"_qs));
    EXPECT_EQ(process->state(), CoreState::failed());
    EXPECT_EQ(process->failureReason(), CoreFailureReason::crashed);
    EXPECT_THROW(TestSupport::runTask(process->connection()), CoreProcessError);
    // The first start and three relaunches all became ready; the fourth end brought no further
    // core.
    EXPECT_EQ(process->readyCount(), 4);
}

TEST_F(CoreProcessTest, EndsFartherApartThanTheWindowAreRestartedWithoutLimit)
{
    auto process = makeProcess(launch(), 1);
    TestSupport::runTask(process->start());
    for (int i = 1; i <= 3; ++i) {
        // A recorded launch is not yet a ready core. Moving the clock by 61 s while the core is
        // still starting would run past its 10 s ready limit and end it for the wrong reason.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return process->state().isRunning(); }));
        clock.advance(61s);
        endCurrentCore(*process);
        // Each end lies 61 s or more after the one before, so it counts as the first again and the
        // message always says 1. That is why the number of equal messages is compared with i. With
        // one restart allowed, a remembered end would already make the second one final.
        ASSERT_TRUE(
            TestSupport::waitUntil([&] { return count(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs) == i; }));
        clock.advance(500ms);
        ASSERT_TRUE(launchCountReaches(i + 1));
    }
    EXPECT_NO_THROW(TestSupport::runTask(process->connection()));
}

TEST_F(CoreProcessTest, PlannedRestartWaitsForOpenCallsAndHolds)
{
    auto process = makeProcess(launch());
    const CoreProcess::Connection first = TestSupport::runTask(process->start());

    // This call keeps the restart waiting until it times out after 5 s. A single timeout is below
    // the three in a row that would end the core as unresponsive.
    auto open = first->call(u"hang"_qs, JSONValue::Object{}, 5s);
    process->restart();
    EXPECT_TRUE(process->restartIsPending());
    // Holds are counted: after two of them the first release leaves one, so the restart stays
    // pending even though the open call is gone by then.
    process->holdRestart();
    process->holdRestart();
    clock.advance(5s);
    EXPECT_THROW(TestSupport::runTask(std::move(open)), RPCError);
    process->releaseRestart();
    TestSupport::waitUntil([] { return false; }, 100ms);
    EXPECT_TRUE(process->restartIsPending());
    EXPECT_EQ(launches().size(), 1);

    process->releaseRestart();
    ASSERT_TRUE(logged(u"Kern geplant beendet, startet neu"_qs));
    const CoreProcess::Connection second = TestSupport::runTask(process->connection());
    EXPECT_NE(second, first);
    EXPECT_EQ(launches().size(), 2);
    EXPECT_EQ(process->readyCount(), 2);
    EXPECT_TRUE(notes().contains(u"stdin closed"_qs));
    process->releaseRestart(); // without a hold: stays at zero, no restart
    TestSupport::waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(launches().size(), 2);
}

TEST_F(CoreProcessTest, DuringAPlannedRestartTheClosingConnectionIsNotHandedOut)
{
    script(R"([{"onStdinEnd":"ignore"}, {}])");
    auto process = makeProcess(launch());
    const CoreProcess::Connection first = TestSupport::runTask(process->start());
    process->restart();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"stdin closed"_qs); }));

    // Asked for while the first core still runs with its input closed. The task must wait for the
    // next run, since a connection that is closing could not carry a new call.
    auto next = process->connection();
    clock.advance(2s); // the first core ignored its closed input: SIGTERM
    const CoreProcess::Connection second = TestSupport::runTask(std::move(next));
    EXPECT_NE(second, first);
    EXPECT_EQ(launches().size(), 2);
}

TEST_F(CoreProcessTest, StopEscalatesFromClosingInputToSigtermToSigkill)
{
    script(R"([{"onStdinEnd":"ignore","ignoreSigterm":true}])");
    auto process = makeProcess(launch());
    TestSupport::runTask(process->start());
    // The stages are input closed at 0 s, SIGTERM at 2 s and SIGKILL at 4 s. Each note is awaited
    // before the clock moves, so that no stage is passed before the core has seen it.
    auto stopping = process->stop();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"stdin closed"_qs); }));
    clock.advance(2s);
    EXPECT_TRUE(logged(u"Kern reagiert nicht auf das Schließen von stdin, wird beendet"_qs));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"SIGTERM"_qs); }));
    // The event stream stays open until the core is really gone, not merely told to stop. After
    // that, next() returns an empty value instead of waiting.
    EXPECT_FALSE(process->events().isFinished());
    clock.advance(2s);
    EXPECT_TRUE(logged(u"Kern reagiert nicht auf SIGTERM, SIGKILL"_qs));
    TestSupport::runTask(std::move(stopping));
    EXPECT_TRUE(capture.contains(u"Kern beendet: status 9, Grund signal"_qs));
    EXPECT_TRUE(process->events().isFinished());
    EXPECT_FALSE(TestSupport::runTask(process->events().next()).has_value());
}

TEST_F(CoreProcessTest, StopOfACooperativeCoreEndsAtClosedInputAndCancelsAPendingRelaunch)
{
    script(R"([{}, {"exitAfterMs":50}, {}])");
    auto process = makeProcess(launch());
    // This process was never started and uses no script entry. The next one takes the first entry
    // and the third process takes the second, because the launches are recorded in the folder they
    // share.
    TestSupport::runTask(process->stop());
    auto other = makeProcess(launch());
    TestSupport::runTask(other->start());
    TestSupport::runTask(other->stop());
    EXPECT_FALSE(notes().contains(u"SIGTERM"_qs));
    EXPECT_TRUE(capture.contains(u"Kern beendet: status 0, Grund exit"_qs));

    auto third = makeProcess(launch());
    TestSupport::runTask(third->start()); // the second launch: it ends on its own
    ASSERT_TRUE(logged(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs));
    // The relaunch is still waiting for its 0.5 s. Stopping must cancel it, so the full second
    // below brings no third launch.
    TestSupport::runTask(third->stop());
    clock.advance(1s);
    TestSupport::waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(launches().size(), 2);
    EXPECT_TRUE(third->events().isFinished());
}

TEST_F(CoreProcessTest, LaunchesWithTheExactCommandLineAndAFixedEnvironment)
{
    // The first two variables could change how Node runs and must not reach the core, while LANG
    // has to pass. TZ is removed because it would be passed on as well, and the list of expected
    // names below does not contain it.
    qputenv("NODE_OPTIONS", "--max-old-space-size=64");
    qputenv("DYLD_INSERT_LIBRARIES", "/tmp/x.dylib");
    qputenv("LANG", "de_CH.UTF-8");
    qunsetenv("TZ");
    CoreLaunch l = launch();
    l.migrateLegacy = l.urlScheme = l.isolatedDataRoot = true;
    // A locked decision still launches the core. The argument --data-key-stdin appears here, where
    // a key step is set, and is absent in the test without one.
    l.dataKey = [] { return KeyLaunchPlan::Decision::locked(KeyLaunchPlan::LockReason::noKey); };
    auto process = makeProcess(l);
    TestSupport::runTask(process->start());
    qunsetenv("NODE_OPTIONS");
    qunsetenv("DYLD_INSERT_LIBRARIES");

    const JSONValue launched = launches().value(0);
    const JSONValue::Object& record = *launched.ifObject();
    const JSONValue::Array expectedArgs{l.scriptURL,
                                        u"--user-data"_qs,
                                        l.userData,
                                        u"--app-data"_qs,
                                        l.appData,
                                        u"--system-locale"_qs,
                                        u"de-CH"_qs,
                                        u"--app-version"_qs,
                                        u"1.2.3"_qs,
                                        u"--migrate-legacy"_qs,
                                        u"--url-scheme"_qs,
                                        u"--isolated-data-root"_qs,
                                        u"--data-key-stdin"_qs};
    EXPECT_EQ(record.value(u"argv"_qs), JSONValue(expectedArgs));

    const JSONValue::Object& env = *record.value(u"env"_qs).ifObject();
    const QStringList allowed{u"HOME"_qs, u"USER"_qs,   u"LOGNAME"_qs,  u"TMPDIR"_qs,
                              u"LANG"_qs, u"LC_ALL"_qs, u"LC_CTYPE"_qs, u"PATH"_qs};
    // Looks at what the core really received, so a variable that slipped in on the way would be
    // found by its name.
    for (auto it = env.constBegin(); it != env.constEnd(); ++it)
        EXPECT_TRUE(allowed.contains(it.key())) << qPrintable(it.key());
    EXPECT_EQ(env.value(u"PATH"_qs), JSONValue(u"/usr/bin:/bin:/usr/sbin:/sbin"_qs));
    EXPECT_EQ(env.value(u"LANG"_qs), JSONValue(u"de_CH.UTF-8"_qs));
    EXPECT_EQ(env.value(u"HOME"_qs), JSONValue(qEnvironmentVariable("HOME")));
    EXPECT_FALSE(env.contains(u"TZ"_qs));
}

TEST(CoreLaunchArguments, AllFlagsOffGiveNineArguments)
{
    // The user folder contains a space and must stay one argument. The script and four options
    // with their values give nine entries, so mid(9) leaves just the optional flags.
    CoreLaunch l{u"/n"_qs, u"/s.mjs"_qs, u"/u d"_qs, u"/a"_qs, u"en"_qs, u"2.0"_qs};
    EXPECT_EQ(CoreProcess::arguments(l),
              (QStringList{u"/s.mjs"_qs, u"--user-data"_qs, u"/u d"_qs, u"--app-data"_qs, u"/a"_qs,
                           u"--system-locale"_qs, u"en"_qs, u"--app-version"_qs, u"2.0"_qs}));
    l.urlScheme = true;
    EXPECT_EQ(CoreProcess::arguments(l).mid(9), QStringList{u"--url-scheme"_qs});
}

TEST(CoreLaunchEnvironment, KeepsOnlyTheNamedVariablesAndFixesPath)
{
    // Names are matched exactly: "HOME" passes and "home" does not. PATH is replaced by a fixed
    // value rather than copied, and it is present even when the input map is empty.
    const QMap<QString, QString> app{{u"HOME"_qs, u"/h"_qs},          {u"PATH"_qs, u"/evil"_qs},
                                     {u"NODE_OPTIONS"_qs, u"--x"_qs}, {u"DYLD_LIBRARY_PATH"_qs, u"/d"_qs},
                                     {u"home"_qs, u"/lower"_qs},      {u"TZ"_qs, u"Europe/Zurich"_qs},
                                     {u"LC_CTYPE"_qs, u"C"_qs}};
    EXPECT_EQ(CoreProcess::coreEnvironment(app),
              (QMap<QString, QString>{{u"HOME"_qs, u"/h"_qs},
                                      {u"TZ"_qs, u"Europe/Zurich"_qs},
                                      {u"LC_CTYPE"_qs, u"C"_qs},
                                      {u"PATH"_qs, u"/usr/bin:/bin:/usr/sbin:/sbin"_qs}}));
    EXPECT_EQ(CoreProcess::coreEnvironment({}),
              (QMap<QString, QString>{{u"PATH"_qs, u"/usr/bin:/bin:/usr/sbin:/sbin"_qs}}));
}

TEST_F(CoreProcessTest, EveryLaunchWritesAFreshDataKeyLineAsTheFirstBytesOnInput)
{
    script(R"([{"exitAfterMs":100}, {}])");
    int decisions = 0;
    CoreLaunch l = launch();
    const auto keyFor = [](int n) { return Platform::SecretBytes::copyOf(QByteArray(32, char('A' + n))); };
    // Each launch asks again and gets the next key: 32 times 'A' for the first run and 32 times
    // 'B' for the second. A key kept from the first launch would show up as a wrong second line.
    l.dataKey = [&decisions, keyFor] { return KeyLaunchPlan::Decision::start(keyFor(decisions++)); };
    auto process = makeProcess(l);
    TestSupport::runTask(process->start());
    ASSERT_TRUE(logged(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs));
    clock.advance(500ms);
    const CoreProcess::Connection connection = TestSupport::runTask(process->connection());
    // Calls share the input with the key line, so an answered echo shows that the key line was
    // taken off completely before the first request.
    EXPECT_EQ(TestSupport::runTask(connection->call(u"echo"_qs, u"after the key"_qs, 5s)),
              JSONValue(u"after the key"_qs));

    ASSERT_EQ(decisions, 2);
    const QList<JSONValue> recorded = launches();
    ASSERT_EQ(recorded.size(), 2);
    for (int n = 0; n < 2; ++n) {
        const Platform::SecretBytes expected = KeyLaunchPlan::coreLine(KeyLaunchPlan::Decision::start(keyFor(n)));
        EXPECT_EQ(recorded[n].ifObject()->value(u"keyLine"_qs), JSONValue(QString::fromUtf8(expected.view())));
    }
}

// The first run's key step outlasts its core and the relaunch: when it resumes it closes only its
// own input, so the second run still gets its key line and a working connection.
TEST_F(CoreProcessTest, AKeyStepThatOutlastsItsRunTouchesOnlyItsOwnInput)
{
    script(R"([{"exitAtStart":true}, {}])");
    QSemaphore secondStarted;
    // The two key steps overlap and do not run on the test's own thread, so the counter is atomic.
    // Each step reads its number once and keeps it, because the other step may raise the counter
    // meanwhile.
    std::atomic<int> decisions = 0;
    CoreLaunch l = launch();
    const auto keyFor = [](int n) { return Platform::SecretBytes::copyOf(QByteArray(32, char('A' + n))); };
    // Captures the test's locals by reference, so they must live until both steps are over. The
    // second step releases the first and then sleeps, which lets the older one finish while the
    // newer run still waits for its key.
    l.dataKey = [&] {
        const int n = decisions++;
        if (n == 0) {
            secondStarted.tryAcquire(1, 10000); // a keyring slower than the restart delay
        } else {
            secondStarted.release();
            std::this_thread::sleep_for(300ms); // the first step resumes meanwhile
        }
        return KeyLaunchPlan::Decision::start(keyFor(n));
    };
    auto process = makeProcess(l);
    auto starting = process->start();
    ASSERT_TRUE(logged(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs));
    clock.advance(500ms);
    // The first core ended before it was ready, and start() carries on with the relaunch. It
    // returns the connection of the second run, hence a ready count of 1.
    const CoreProcess::Connection connection = TestSupport::runTask(std::move(starting));
    EXPECT_EQ(TestSupport::runTask(connection->call(u"echo"_qs, u"after the key"_qs, 5s)),
              JSONValue(u"after the key"_qs));
    // Number 1 belongs to the second step, so the key line must hold 'B' characters and not the
    // late 'A' key of the first.
    const Platform::SecretBytes expected = KeyLaunchPlan::coreLine(KeyLaunchPlan::Decision::start(keyFor(1)));
    EXPECT_EQ(launches().value(1).ifObject()->value(u"keyLine"_qs), JSONValue(QString::fromUtf8(expected.view())));
    EXPECT_EQ(process->readyCount(), 1);
    TestSupport::runTask(process->stop());
}

// A call's time limit counts from the end of its request's write: a core that reads nothing for a
// while (its input pipe full) does not time the call out.
TEST_F(CoreProcessTest, ARequestWaitingInAFullPipeDoesNotCountAgainstItsTimeLimit)
{
    script(R"([{"pauseInputMs":600}])");
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    // A megabyte of text does not fit into a pipe of usual size while the core reads nothing. The
    // small request queues behind it, and its 1 s must not start before it has been written; the
    // clock then moves 2 s.
    auto big = connection->call(u"echo"_qs, QString(1 << 20, u'x'), std::nullopt);
    auto small = connection->call(u"echo"_qs, u"small"_qs, 1s);
    clock.advance(2s);
    EXPECT_EQ(TestSupport::runTask(std::move(small)), JSONValue(u"small"_qs));
    EXPECT_EQ(TestSupport::runTask(std::move(big)).ifString()->utf8().size(), std::size_t(1) << 20);
    TestSupport::runTask(process->stop());
}

TEST_F(CoreProcessTest, ALaunchErrorFailsAtOnce)
{
    CoreLaunch l = launch();
    // With no program to run there is no point in trying again: the first failure is final,
    // although three restarts are allowed.
    l.nodeURL = dir.path() + u"/missing/node"_qs;
    auto process = makeProcess(l);
    EXPECT_EQ(startFailure(*process), CoreProcessError::Kind::failed);
    EXPECT_EQ(process->failureReason(), CoreFailureReason::crashed);
    EXPECT_TRUE(capture.contains(u"Kern lässt sich nicht starten"_qs));
}

TEST_F(CoreProcessTest, AnswersAndEventsStillInThePipeWhenTheCoreEndsAreDelivered)
{
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    auto waiting = connection->call(u"hang"_qs, JSONValue::Object{}, std::nullopt);
    // The core answers this call and then exits, with the other call still open. What it wrote
    // before its end must be read first, and only then may the open call fail as disconnected.
    auto last = connection->call(u"answerThenExit"_qs, u"final"_qs, std::nullopt);
    EXPECT_EQ(TestSupport::runTask(std::move(last)), JSONValue(u"final"_qs));
    try {
        TestSupport::runTask(std::move(waiting));
        ADD_FAILURE() << "the open call succeeded";
    } catch (const RPCError& error) {
        EXPECT_EQ(error, RPCError::disconnected());
    }
    // The event was also written shortly before the exit and stays readable after the run has
    // ended.
    const std::optional<CoreEvent> event = TestSupport::runTask(process->events().next());
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->name, u"last.words"_qs);
}

// A process the core started keeps writing short lines into the ended run's output as fast as it
// can: the run's calls fail at once all the same, its output is no longer read, and the event loop
// keeps its turns.
TEST_F(CoreProcessTest, AGrandchildFloodingTheOutputDoesNotKeepTheEndedRunAlive)
{
    script(R"([{"grandchildFlood":true}, {}])");
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    auto waiting = connection->call(u"hang"_qs, JSONValue::Object{}, std::nullopt);
    // The flood must be under way before the core exits, or the test would only show an ordinary
    // end.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"flooding"_qs); }));
    TestSupport::LoopWatch watch;
    expectTheOpenCallFailsAsTheRunEnds(connection, std::move(waiting));
    EXPECT_LT(watch.longestGap(), 100ms);
    killGrandchildren();
}

// A process the core started keeps the output pipe open after the core has ended: the old run's calls
// still fail at once, without the clock moving.
TEST_F(CoreProcessTest, AGrandchildHoldingTheOutputDoesNotDelayFailingTheCalls)
{
    script(R"([{"grandchild":true}, {}])");
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    auto waiting = connection->call(u"hang"_qs, JSONValue::Object{}, std::nullopt);
    // The child must exist before its parent exits, otherwise the pipe would close with the core.
    // Its note also supplies the id needed to end it afterwards.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !notes().filter(u"grandchild"_qs).isEmpty(); }));
    expectTheOpenCallFailsAsTheRunEnds(connection, std::move(waiting));
    killGrandchildren();
}

// A core that closes its output but keeps running can never answer again: the run ends as a stop
// would end it, and the restart rules take over.
TEST_F(CoreProcessTest, ACoreThatClosesItsOutputButKeepsRunningIsEndedAndRestarted)
{
    script(R"([{"closeStdoutAfterReady":true,"onStdinEnd":"ignore"}, {}])");
    auto process = makeProcess(launch());
    const CoreProcess::Connection first = TestSupport::runTask(process->start());
    // The core never reads the end of its output as an error, so the note shows that the process
    // reacted by closing the input. The connection is closed by then although the core still runs.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"stdin closed"_qs); }));
    EXPECT_TRUE(first->isClosed());
    // The core ignores its closed input, so it takes the two seconds of grace and a SIGTERM to end
    // it. The restart follows only after its real end.
    clock.advance(2s);
    EXPECT_TRUE(logged(u"Kern hat seine Ausgabe geschlossen, wird beendet"_qs));
    ASSERT_TRUE(logged(u"Kern unerwartet beendet, Neustart 1 in 0.5 s"_qs));
    clock.advance(500ms);
    const CoreProcess::Connection second = TestSupport::runTask(process->connection());
    EXPECT_NE(second, first);
    EXPECT_EQ(launches().size(), 2);
    TestSupport::runTask(process->stop());
}

// Destroyed while its core ignores both the closed input and SIGTERM: the core is still killed after
// the stages of a stop, the open call ends, and nothing blocks meanwhile.
TEST_F(CoreProcessTest, DestroyingTheSupervisorStopsACoreThatIgnoresSigterm)
{
    script(R"([{"onStdinEnd":"ignore","ignoreSigterm":true}])");
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    // Taken from the launch record beforehand, because the process object is gone when the id is
    // needed.
    const pid_t pid = pid_t(*launches().at(0).ifObject()->value(u"pid"_qs).ifNumber());
    auto waiting = connection->call(u"hang"_qs, JSONValue::Object{}, std::nullopt);
    QElapsedTimer sinceDestroyed;
    sinceDestroyed.start();
    // From here on the stages follow real time: nobody moves the manual clock, and the elapsed
    // timer measures at least 2 s and 4 s.
    process.reset();
    EXPECT_THROW(TestSupport::runTask(std::move(waiting), 1s), RPCError);
    // The grace periods are minimums: SIGTERM no earlier than 2 s, SIGKILL no earlier than 4 s.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"SIGTERM"_qs); }, 5s));
    EXPECT_GE(sinceDestroyed.elapsed(), 2000);
    // Signal 0 sends nothing and only asks whether the process exists. The call fails once the
    // core has ended and has been collected.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return ::kill(pid, 0) != 0; }, 10s)) << "the core still runs";
    EXPECT_GE(sinceDestroyed.elapsed(), 4000);
}

TEST_F(CoreProcessTest, ASecondStopWaitsForTheFirstAndEscalatesNothingTwice)
{
    script(R"([{"onStdinEnd":"ignore","ignoreSigterm":true}])");
    auto process = makeProcess(launch());
    TestSupport::runTask(process->start());
    auto first = process->stop();
    // Joins the stop already in progress instead of closing the input again or starting grace
    // periods of its own. The counts of 1 below prove that each stage ran once for both callers.
    auto second = process->stop();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"stdin closed"_qs); }));
    clock.advance(2s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"SIGTERM"_qs); }));
    clock.advance(2s);
    TestSupport::runTask(std::move(second));
    TestSupport::runTask(std::move(first));
    EXPECT_EQ(count(u"Kern reagiert nicht auf das Schließen von stdin, wird beendet"_qs), 1);
    EXPECT_EQ(count(u"Kern reagiert nicht auf SIGTERM, SIGKILL"_qs), 1);
    EXPECT_TRUE(process->events().isFinished());
    TestSupport::runTask(process->stop()); // a stop after the end returns at once
}

// 512 MiB without a line feed, then a 60 MB answer line (near the line limit): neither holds the GUI
// thread (they are read a bounded piece per wake-up and parsed on a worker), and the endless line is
// never held.
TEST_F(CoreProcessTest, TheEventLoopKeepsTickingWhileTheCoreWritesHugeLines)
{
    script(R"([{"stdoutFloodMiB":512}])");
    // Measured before the process is made, so the comparison covers what reading the flood adds.
    // The bound of 256 MiB is half the flood, and keeping the whole line in memory would exceed
    // it.
    const qint64 residentBefore = TestSupport::LoopWatch::residentBytes();
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    TestSupport::LoopWatch watch;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"flood done"_qs); }, 60s));
    // The endless line is reported as an invalid one and the connection stays usable, as the large
    // call that follows shows.
    EXPECT_TRUE(logged(u"rpc.invalidLine 0.0 ms Code -32700"_qs));
    EXPECT_LT(watch.largestResidentBytes() - residentBefore, 256 * 1024 * 1024) << "the endless line was held";

    auto big = connection->call(u"big"_qs, JSONValue::Object{{u"size"_qs, 60'000'000}}, std::nullopt);
    EXPECT_EQ(TestSupport::runTask(std::move(big), 60s).ifString()->utf8().size(), std::size_t(60'000'000));
    // The watch has run since before the flood was awaited, so this one bound covers both the
    // flood and the 60 MB answer.
    EXPECT_LT(watch.longestGap(), 100ms);
    TestSupport::runTask(process->stop());
}

TEST_F(CoreProcessTest, AFloodOnStandardErrorLeavesTheEventLoopFree)
{
    script(R"([{"stderrFloodLines":300000}])");
    auto process = makeProcess(launch());
    const CoreProcess::Connection connection = TestSupport::runTask(process->start());
    TestSupport::LoopWatch watch;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notes().contains(u"flood done"_qs); }, 60s));
    // An answered call after the flood shows that reading the error output did not hold up the
    // normal output.
    EXPECT_EQ(TestSupport::runTask(connection->call(u"echo"_qs, u"danach"_qs, std::nullopt)), JSONValue(u"danach"_qs));
    EXPECT_LT(watch.longestGap(), 100ms);
    TestSupport::runTask(process->stop());
    // Log records may still arrive after the stop, so the count is awaited. It is exact: no line
    // of the flood may be lost, and the content of each is replaced.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return count(u"<private>"_qs) == 300000; }));
}

TEST_F(CoreProcessTest, RepublishesEventsButNeverReadyAndNotesFatalCrashLines)
{
    script(R"([{"stderr":["{\"fatal\":\"TypeError\"}","password=hunter2"],
                "events":[{"name":"startup.progress","data":{"step":"done"}},{"name":"ready","data":{"coreVersion":"again","protocolVersion":1}},{"name":"health.dataChanged"}]}])");
    auto process = makeProcess(launch());
    TestSupport::runTask(process->start());
    EXPECT_EQ(TestSupport::runTask(process->events().next())->name, u"startup.progress"_qs);
    // The second ready message stands between these two events in the script and is left out of
    // the stream. It also leaves the state at "test-1" instead of "again". An event without data
    // arrives with a null value.
    EXPECT_EQ(TestSupport::runTask(process->events().next()), (CoreEvent{u"health.dataChanged"_qs, JSONValue()}));
    EXPECT_EQ(process->state(), CoreState::running(u"test-1"_qs));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return process->lastFatalName() == u"TypeError"_qs; }));
    EXPECT_TRUE(logged(u"Kern: fatal TypeError"_qs));
    ASSERT_TRUE(logged(u"<private>"_qs));
    // Goes through all records, because the text must not appear in any message and not just be
    // missing from the replaced one.
    for (const Platform::LogRecord& record : capture.records())
        EXPECT_FALSE(record.message.contains(u"hunter2"_qs));
}

TEST(CoreProtocol, MatchesOnlyTheNumberOne)
{
    EXPECT_TRUE(CoreProtocol::matches(JSONValue(1)));
    // 1 and 1.0 are the same JSON number. Text, true and a missing version do not count as 1, even
    // where a loose comparison would accept them.
    EXPECT_TRUE(CoreProtocol::matches(JSONValue(1.0)));
    EXPECT_FALSE(CoreProtocol::matches(JSONValue(u"1"_qs)));
    EXPECT_FALSE(CoreProtocol::matches(JSONValue(2)));
    EXPECT_FALSE(CoreProtocol::matches(JSONValue(true)));
    EXPECT_FALSE(CoreProtocol::matches(std::nullopt));
}

TEST(CoreRestartPolicy, WaitsHalfASecondFirstThenTwoSeconds)
{
    // The argument is the number of the restart, starting at 1. From the second one on the delay
    // stays at 2000 ms, as the fifth shows.
    EXPECT_EQ(CoreRestartPolicy::delay(1), 500ms);
    EXPECT_EQ(CoreRestartPolicy::delay(2), 2000ms);
    EXPECT_EQ(CoreRestartPolicy::delay(5), 2000ms);
}

} // namespace
