/*
 * Drives an IOSAppModel over a fake core, key store and health source, from the onboarding pages
 * to the end of a first import. Tests set flags, the state file and scripts before the start,
 * since the start reads them to choose the phase and to begin an import. They then watch the
 * phase, the history progress and the error the model reports. Closing the source gate holds an
 * import at its read, so that a wipe, restart or refresh can be placed in the middle of a run.
 */
#include "IOSAppModelFakes.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace IOSAppModelFakes;
using PhaseKind = IOSAppPhase::Kind;
using State = IOSImportSteps::State;

namespace {

// Short names so that the expected steps below read as one row, as in {D, R, 89, W}.
constexpr State W = State::waiting, R = State::running, D = State::done;

IOSAppPhase phaseOf(PhaseKind kind) { return IOSAppPhase::of(kind); }

} // namespace

class IOSAppModelImportTest : public ModelFixture {
protected:
    // Flags, state files and scripts must be in place before this call, because the start acts on
    // them. The ASSERT here leaves only this helper: a test goes on after a failed start, with the
    // failure recorded.
    void startWithKey()
    {
        keyStore->setKey(QByteArray(32, 'k'));
        run(model->start());
        ASSERT_TRUE(model->core());
    }
    // Looks the core up on each call, so after a wipe or restart it gives the core started last
    // and not the one before.
    TestSupport::FakeCore& core() { return starter.newest(); }
    qsizetype sent(const char* method) { return core().count(QString::fromLatin1(method)); }

    // A state file of a first import begun on `today` whose newest `daysIn` days are in.
    void writeFirstImport(int daysIn)
    {
        // Today counts as the first day in, hence the minus one: 1 day in is done through today
        // itself, and 120 days in are done through today minus 119.
        HealthImportState state;
        state.firstImportToday = today;
        state.firstImportDoneThrough = HealthDayPlan(QTimeZone::utc()).adding(-(daysIn - 1), today);
        writeState(state);
    }
};

// The onboarding's moves through the phases, with the core told once the welcome is done.
TEST_F(IOSAppModelImportTest, OnboardingWalksWelcomeTermsAndHealth)
{
    startWithKey();
    ASSERT_EQ(model->phase(), phaseOf(PhaseKind::welcome));
    // Still on the welcome page, so this call must change nothing.
    run(model->acceptTerms());
    EXPECT_FALSE(model->hasAcceptedTerms()) << "terms are accepted on the terms page only";

    model->continueFromWelcome();
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::terms));
    model->back();
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::welcome));
    model->continueFromWelcome();
    // Counted as a difference, so that a call already sent during the start does not disturb the
    // check.
    const qsizetype welcomesBefore = sent("welcome.done");
    run(model->acceptTerms());
    EXPECT_TRUE(model->hasAcceptedTerms());
    EXPECT_EQ(sent("welcome.done"), welcomesBefore + 1);
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::health));
    model->back();
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::terms));
    model->continueFromWelcome();
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::terms)) << "continue works from the welcome only";
    model->showSetupAgain();
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::welcome));
}

TEST_F(IOSAppModelImportTest, ACoreThatWasWipedIsToldTheWelcomeIsDone)
{
    acceptTerms();
    // Set before the start, as the script is applied to the core which that start brings up. The
    // terms are already accepted on the phone's side, so the start itself has to send
    // welcome.done, with no page visited.
    starter.script = [](TestSupport::FakeCore& core) { answerLikeACore(core, false); };
    startWithKey();
    EXPECT_EQ(sent("welcome.done"), 1);
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::health));
}

TEST_F(IOSAppModelImportTest, DemoDataAndBackToHealth)
{
    acceptTerms();
    startWithKey();
    ASSERT_EQ(model->phase(), phaseOf(PhaseKind::health));

    // A core that refuses the demo must leave both the phase and the stored choice as they were.
    core().alwaysFail(QStringLiteral("demo.start"), RPCError(-32000, QStringLiteral("busy")));
    run(model->startDemo());
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::health));
    EXPECT_FALSE(flag(IOSAppModel::demoChosenKey));

    // Scripts the same core anew, so that demo.start succeeds this time.
    answerLikeACore(core());
    // Set so that the later check proves that choosing the demo clears this flag.
    connectHealth();
    run(model->startDemo());
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::dashboard));
    EXPECT_TRUE(flag(IOSAppModel::demoChosenKey));
    EXPECT_FALSE(flag(IOSAppModel::healthConnectedKey));
    EXPECT_FALSE(model->isImportRunning()) << "demo data imports nothing";

    // Unlike a failed start of the demo, a failed stop does not hold the user back: the phase
    // moves to health and the demo flag is cleared all the same.
    core().alwaysFail(QStringLiteral("demo.stop"), RPCError(-32000, QStringLiteral("busy")));
    run(model->connectFromDemo());
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::health));
    EXPECT_FALSE(flag(IOSAppModel::demoChosenKey));
}

TEST_F(IOSAppModelImportTest, RefusedAccessMarksTheErrorAndStaysOnHealth)
{
    acceptTerms();
    startWithKey();
    // The refusal comes from the permission request, so the core is up and the phase is already
    // health when it happens.
    authorizationRefused = true;
    run(model->connectHealth());
    EXPECT_EQ(model->importError(), IOSImportError::failed);
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::health));
    EXPECT_FALSE(model->isHealthConnected());
}

// A whole first import over an empty health store: the import page counts the recent days up,
// leaves at 90 through the core's settings, and the history progress runs until the import is done.
TEST_F(IOSAppModelImportTest, TheFirstImportLeavesTheImportPageAtNinetyDays)
{
    acceptTerms();
    starter.script = [](TestSupport::FakeCore& core) { answerLikeACore(core, true, false); };
    startWithKey();
    // Both recorders are connected before connectHealth(), so that no step of the run is missed.
    QList<qint64> shownDays;
    QObject::connect(model.get(), &IOSAppModel::phaseChanged, model.get(), [&] {
        // The steps are read only in the importing phase; the signal also fires for phases such as
        // noData, which are not recorded.
        if (model->phase().is(PhaseKind::importing))
            shownDays.append(model->phase().steps().recentDays);
    });
    QList<std::optional<IOSImportSteps>> history;
    QObject::connect(model.get(), &IOSAppModel::historyProgressChanged, model.get(),
                     [&] { history.append(model->historyProgress()); });

    // Returns while the import is still under way; the run's end is awaited separately below.
    run(model->connectHealth());
    EXPECT_EQ(authorizations, 1);
    EXPECT_TRUE(model->isHealthConnected());
    ASSERT_TRUE(model->phase().is(PhaseKind::importing));
    EXPECT_TRUE(model->isImportRunning());

    waitFor([&] { return !model->isImportRunning(); }, "the end of the first import");
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::noData));
    ASSERT_FALSE(shownDays.isEmpty());
    // Equal neighbours pass too, since a phase change may leave the day count as it was.
    EXPECT_TRUE(std::is_sorted(shownDays.begin(), shownDays.end()));
    EXPECT_LT(shownDays.last(), 90) << "the import page never shows all 90 days";
    ASSERT_FALSE(history.isEmpty());
    // The first history value is the hand-over from the import page: 90 recent days done and the
    // history step running.
    EXPECT_EQ(history.first(), (IOSImportSteps{D, D, 90, R}));
    EXPECT_EQ(model->historyProgress(), std::nullopt);
    EXPECT_EQ(model->importError(), std::nullopt);
    EXPECT_GE(sent("health.importAppleDays"), 105) << "every chunk of the 730 days went to the core";
    EXPECT_TRUE(HealthImportStateFile(model->importStateFile()).load().firstImportComplete);
    EXPECT_TRUE(model->lastRefresh());

    QFile metrics(model->importMetricsFile());
    ASSERT_TRUE(metrics.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(metrics.readAll()).object();
    // The two counts together make the whole import: 90 recent days and 640 older ones are 730.
    EXPECT_EQ(written.value(QStringLiteral("recentDays")).toInt(), 90);
    EXPECT_EQ(written.value(QStringLiteral("historyDays")).toInt(), 640);
}

// 89 recent days in keep the import page and go on importing; 90 show the dashboard with the history.
TEST_F(IOSAppModelImportTest, ALaunchResumesFromTheStateFile)
{
    struct Case {
        int daysIn;
        IOSAppPhase phase;
        std::optional<IOSImportSteps> history;
    };
    // The recent count stops at 90: with 200 days in, the steps still say 90, while the fraction
    // below uses all 200, so 200 / 730 or about 0.27.
    const Case cases[] = {
        {89, IOSAppPhase::importing({D, R, 89, W}), std::nullopt},
        {90, phaseOf(PhaseKind::dashboard), IOSImportSteps{D, D, 90, R}},
        {200, phaseOf(PhaseKind::dashboard), IOSImportSteps{D, D, 90, R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysIn);
        // A new harness for each case keeps state files, flags and cores of one case out of the
        // next.
        ModelHarness f;
        f.acceptTerms();
        f.connectHealth();
        f.sourceGate.close(); // the resumed run waits, so the launch's own state is seen
        HealthImportState state;
        state.firstImportToday = today;
        // The same reckoning as in writeFirstImport(): 89 days in are done through today minus 88,
        // and 90 through today minus 89.
        state.firstImportDoneThrough = HealthDayPlan(QTimeZone::utc()).adding(-(c.daysIn - 1), today);
        f.writeState(state);
        f.keyStore->setKey(QByteArray(32, 'k'));

        f.run(f.model->start());

        EXPECT_EQ(f.model->phase(), c.phase);
        EXPECT_EQ(f.model->historyProgress(), c.history);
        EXPECT_TRUE(f.model->isImportRunning()) << "the import goes on at once";
        if (c.history) {
            EXPECT_EQ(f.model->historyDoneThrough(), state.firstImportDoneThrough);
            EXPECT_DOUBLE_EQ(*f.model->historyFraction(), c.daysIn / 730.0);
        } else {
            // While the import page is up there is no history progress, and so no fraction either.
            EXPECT_FALSE(f.model->historyFraction());
        }
        // The run was only held for the checks above, so it is let go before the harness ends.
        f.sourceGate.open();
    }
}

// A run overtaken by a wipe ends in an older generation: it marks no error and moves no phase.
TEST_F(IOSAppModelImportTest, ARunEndingAfterAStopIsDropped)
{
    acceptTerms();
    // Health is marked as connected before the start, so the start begins the import by itself,
    // and the closed gate then holds it.
    connectHealth();
    sourceGate.close();
    startWithKey();
    ASSERT_TRUE(model->phase().is(PhaseKind::importing));
    ASSERT_TRUE(model->isImportRunning());

    // A QCoro task runs at once up to its first suspension, so the reset has begun when this line
    // returns. The task is kept and awaited only after the gate opens.
    QCoro::Task<> wiping = model->wipeAll();
    EXPECT_TRUE(model->isResetting());
    sourceGate.open(); // the held read ends now, after the stop began
    run(std::move(wiping));

    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::welcome));
    EXPECT_FALSE(model->isImportRunning());
    EXPECT_EQ(model->importError(), std::nullopt);
    EXPECT_EQ(model->historyProgress(), std::nullopt);
    // The wipe stops the old core and starts another, so exactly one is left.
    EXPECT_EQ(starter.running(), 1);
}

// Importing all again from the dashboard keeps the dashboard, shows the history from the start and
// runs anew; the cancelled run leaves no error behind.
TEST_F(IOSAppModelImportTest, ReimportAllRestartsTheFirstImportBehindTheDashboard)
{
    acceptTerms();
    connectHealth();
    // 120 days are past the 90 that the import page waits for, so the start goes to the dashboard
    // with the history still importing.
    writeFirstImport(120);
    sourceGate.close();
    startWithKey();
    ASSERT_EQ(model->phase(), phaseOf(PhaseKind::dashboard));

    QCoro::Task<> restarting = model->reimportAll();
    EXPECT_TRUE(model->isResetting());
    // The gate is still closed, so a refresh that waited for a read could not return here.
    run(model->refresh()); // refused during the restart
    sourceGate.open();
    run(std::move(restarting));

    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::dashboard));
    EXPECT_EQ(model->importError(), std::nullopt);
    EXPECT_FALSE(model->isResetting());
    EXPECT_TRUE(model->isImportRunning());
    waitFor([&] { return !model->isImportRunning(); }, "the new first import");
    EXPECT_EQ(model->importError(), std::nullopt);
    EXPECT_TRUE(HealthImportStateFile(model->importStateFile()).load().firstImportComplete);
    EXPECT_EQ(model->historyProgress(), std::nullopt);
}

TEST_F(IOSAppModelImportTest, AFailedRunMarksTheErrorAndKeepsTheImportPage)
{
    acceptTerms();
    connectHealth();
    // The source throws for this read until the entry is removed, so the run begun by the start
    // fails.
    source->failing.insert(QStringLiteral("samples"), std::make_exception_ptr(std::runtime_error("store gone")));
    startWithKey();
    waitFor([&] { return !model->isImportRunning(); }, "the failed run");
    EXPECT_EQ(model->importError(), IOSImportError::failed);
    ASSERT_TRUE(model->phase().is(PhaseKind::importing));
    EXPECT_EQ(model->phase().steps().recent, W) << "a failed report turns the running step back";

    // Coming to the front runs again; the error is cleared by the new run.
    source->failing.clear();
    // No button is pressed: with the import unfinished, becoming active is enough to begin another
    // run.
    run(model->sceneBecameActive());
    EXPECT_EQ(model->importError(), std::nullopt);
    waitFor([&] { return !model->isImportRunning(); }, "the second run");
    EXPECT_EQ(model->phase(), phaseOf(PhaseKind::dashboard));
}

TEST_F(IOSAppModelImportTest, RefreshAfterTheFirstImportWaitsForItsRun)
{
    acceptTerms();
    connectHealth();
    HealthImportState state;
    // With the first import complete, the start runs a refresh behind the dashboard and shows no
    // import page.
    state.firstImportComplete = true;
    writeState(state);
    startWithKey();
    waitFor([&] { return !model->isImportRunning(); }, "the launch's refresh");
    ASSERT_EQ(model->phase(), phaseOf(PhaseKind::dashboard));

    sourceGate.close();
    QCoro::Task<> refreshing = model->refresh();
    EXPECT_TRUE(model->isImportRunning());
    // The condition is never true, so this simply lets events run for 30 ms. A refresh that does
    // not wait for its run gets time to end early, and the import would then still be running at
    // the last check.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(30));
    sourceGate.open();
    run(std::move(refreshing));
    EXPECT_FALSE(model->isImportRunning()) << "the pull returned before its run ended";
}
