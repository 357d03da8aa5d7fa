/*
 * Sets up an onboarding window whose stores talk to fake backends and whose mover, sounds, updater
 * and window front are fakes that a test can set or read back. A test usually marks the terms as
 * accepted or leaves them open, makes the stores, and only then makes the window, because its
 * pages follow from that state. Answers from the backends are queued or given by hand, and time
 * moves only through advance(), which also runs the Qt events and pending tasks that the new time
 * sets off. The model, the stores and the window share the fixture's members by pointer, so the
 * fixture has to outlive the windows it makes.
 */
#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingBottomBar.h"
#include "DodiZavudiApp/Onboarding/OnboardingMoveContent.h"
#include "DodiZavudiApp/Onboarding/OnboardingStageView.h"
#include "DodiZavudiApp/Onboarding/OnboardingWelcome.h"
#include "DodiZavudiApp/Onboarding/OnboardingWindow.h"

#include "TestSupport/FakeDashboardBackend.h"
#include "TestSupport/FakeSettingsBackend.h"
#include "TestSupport/FakeSettingsHost.h"

#include "BramwickUI/AnimationClock.h"
#include "Platform/Defaults.h"
#include "Platform/Sounds.h"
#include "Platform/WindowFront.h"
#include "Platform/Workspace.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RecordingWindowFront.h"
#include "TestSupport/TestPaths.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace OnboardingTest {

using namespace DodiZavudiKit;
using namespace DodiZavudiApp;

// The stand-in core's English texts, as the window shows them.
inline Messages englishTexts()
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/Resources/core/texts.json"));
    file.open(QIODevice::ReadOnly);
    const QJsonObject english = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("en")).toObject();
    QHash<QString, QString> table;
    for (auto it = english.begin(); it != english.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return Messages(QStringLiteral("en"), table);
}

// The window's parts, each one of its kind: the bottom bar, the stage with its sky, the welcome page.
inline OnboardingBottomBar* bar(const OnboardingWindow& window) { return window.findChild<OnboardingBottomBar*>(); }
inline OnboardingStageView* stage(const OnboardingWindow& window) { return window.findChild<OnboardingStageView*>(); }
inline OnboardingWelcome* welcome(const OnboardingWindow& window) { return window.findChild<OnboardingWelcome*>(); }
// The scene of the move offer, while the window shows it: the offer's text and its own buttons.
inline QWidget* moveScene(const OnboardingWindow& window)
{
    // The offer's text and its buttons share a parent, so the parent is returned. A null result
    // tells a test that the offer is gone.
    auto* offer = window.findChild<OnboardingMoveContent*>();
    return offer ? offer->parentWidget() : nullptr;
}

// The shown button of a bar with this title.
inline QAbstractButton* button(QWidget* bar, const QString& title)
{
    // isVisibleTo(bar) ignores whether the window itself is on screen, so buttons are found before
    // show() as well. Disabled buttons match too, and with equal titles the first child found
    // wins.
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(bar) && b->text() == title)
            return b;
    return nullptr;
}

class FakeModel final : public OnboardingModel {
public:
    SettingsStore* settings() const override { return settingsStore; }
    DashboardStore* dashboard() const override { return dashboardStore; }
    void setOnboarding(OnboardingFlow* flow) override { onboarding = flow; }
    QWidget* dashboardWindow() const override { return window; }
    void openSettings(std::optional<DodiZavudiUI::SettingsSection> section) override { opened.append(section); }
    QCoro::Task<LumoOrigin> lumoOrigin() override
    {
        // A QCoro task starts running when it is called, so the load is counted even if the caller
        // never awaits the result.
        ++originLoads;
        co_return origin;
    }

    SettingsStore* settingsStore = nullptr;
    DashboardStore* dashboardStore = nullptr;
    // A QPointer turns null when the flow is destroyed, so the model is never left with a dangling
    // flow after its window goes.
    QPointer<OnboardingFlow> onboarding;
    QWidget* window = nullptr;
    // An entry without a value records a call that named no section.
    QList<std::optional<DodiZavudiUI::SettingsSection>> opened;
    LumoOrigin origin;
    int originLoads = 0;
};

class FakeMover final : public AppMoving {
public:
    bool needsMove() const override { return needs; }
    QString originalPath() const override { return path; }
    QCoro::Task<std::optional<MoveError>> moveAndRelaunch() override
    {
        ++moves;
        co_return result;
    }

    bool needs = false;
    QString path = QStringLiteral("/home/me/Downloads/Lumo Health.app");
    // An empty result stands for a move that succeeded. The default is a failure, so a test that
    // wants success has to reset this first.
    std::optional<MoveError> result = MoveError::copyFailed;
    int moves = 0;
};

class FakeSounds final : public Platform::Sounds {
public:
    void play(const QString& name) override { played.append(name); }
    QStringList played;
};

class FakeUpdates final : public OnboardingUpdates {
public:
    std::optional<QString> pendingDataFolder() const override { return pending; }
    void start(const QString& dataFolder, bool termsAccepted) override
    {
        // Folder and consent are folded into one string, so a single comparison checks both:
        // "/data" with the terms accepted is recorded as "/data accepted". Clearing the pending
        // folder then leaves nothing waiting for a second start.
        started.append(dataFolder + (termsAccepted ? QStringLiteral(" accepted") : QString()));
        pending.reset();
    }
    std::optional<QString> pending;
    QStringList started;
};

// The window over fake stores, mover, sounds, updater and window front, on a manual clock; every
// kit animation ends as it starts, unless a test lets the window's animation clock run.
class OnboardingWindowTest : public ::testing::Test {
protected:
    OnboardingWindowTest()
    {
        // Two clocks have to be instant: the shared one and the window's own. Tests that watch a
        // fade switch only the second back to running.
        BramwickUI::AnimationClock::shared().setInstant(true);
        animations.setInstant(true);
    }
    // The body of the destructor runs before the members are destroyed, so tasks still pending
    // finish while the stores and backends they use exist.
    ~OnboardingWindowTest() override { FakeCore::settleAll(); }

    using FakeCore = TestSupport::FakeCore;

    void makeSettings(bool builtinWithings = true, bool builtinStrava = true)
    {
        // Only builds the store and hands it to the model. Its contents come from loadSnapshot(),
        // which needs this call first because it uses settings directly.
        SettingsStore::Setup setup;
        setup.backend = settingsBackend;
        setup.host = host;
        setup.messages = englishTexts();
        setup.appName = QStringLiteral("Lumo Health");
        setup.builtinWithings = builtinWithings;
        setup.builtinStrava = builtinStrava;
        setup.macUnits = [] { return MacUnitDefaults{QStringLiteral("Centimeters"), true, {}, QStringLiteral("CH")}; };
        setup.clock = &clock;
        settings = std::make_unique<SettingsStore>(setup);
        model.settingsStore = settings.get();
    }

    void loadSnapshot(const SettingsSnapshot& loaded)
    {
        // The answer is queued before the reload asks for it, and the task is held in a local
        // until settleAll() has run it.
        settingsBackend->next(QStringLiteral("snapshot"), loaded);
        auto reload = settings->reloadSnapshot();
        FakeCore::settleAll();
    }

    static SettingsSnapshot snapshot()
    {
        SettingsSnapshot s;
        s.settings.appearance = QStringLiteral("system");
        s.settings.localePreference = QStringLiteral("system");
        return s;
    }

    // A dashboard store whose welcome is shown (a first start) or hidden.
    void makeDashboard(bool welcomeShown)
    {
        // The units are answered whenever they are asked for, while the settings request is left
        // open to be answered by hand below.
        dashboardBackend.always(QStringLiteral("units.get"), UnitsState());
        dashboard =
            std::make_unique<DashboardStore>(dashboardBackend, true, englishTexts(),
                                             QStringLiteral("Lumo Health"), defaults, [] { return MacUnitDefaults(); });
        auto evaluate = dashboard->evaluateWelcome();
        // evaluateWelcome() has to run first, since last() looks up the call it made. The flag is
        // the inverse of the argument: welcomeShown true is sent as "welcomed":false.
        FakeCore::answerJSON(dashboardBackend.last(
            QStringLiteral("settings.get")),
            QStringLiteral(R"({"resolvedAppLocale":"en","appearance":"system","localePreference":"system",)"
                                            R"("sharedStoreState":"ok","welcomed":%1,"hasMeasurements":false})")
                               .arg(welcomeShown ? QStringLiteral("false") : QStringLiteral("true")));
        FakeCore::settleAll();
        model.dashboardStore = dashboard.get();
    }

    std::unique_ptr<OnboardingWindow> makeWindow()
    {
        OnboardingWindow::Setup setup;
        setup.model = &model;
        setup.updates = &updates;
        setup.mover = &mover;
        setup.sounds = &sounds;
        setup.defaults = &defaults;
        setup.front = &front;
        setup.workspace = &workspace;
        setup.motion.clock = &clock;
        setup.motion.animations = &animations;
        // Passed as a function, not a value, so a test can flip the flag while a window is open
        // and have it read afresh.
        setup.motion.reduceMotion = [this] { return reduceMotion; };
        setup.home = QStringLiteral("/home/me");
        return std::make_unique<OnboardingWindow>(setup);
    }

    // Terms accepted, both stores loaded: the window as a user sees it right after the welcome page.
    std::unique_ptr<OnboardingWindow> windowPastWelcome()
    {
        acceptTermsBefore();
        makeDashboard(true);
        makeSettings();
        loadSnapshot(snapshot());
        auto window = makeWindow();
        window->show();
        // The clock does not move here, so with motion on the page itself is still hidden. Tests
        // that need it shown advance by 1300 ms first.
        window->leaveWelcome();
        return window;
    }

    // A first start outside the Applications folder: the window opens on the offer to move the app.
    std::unique_ptr<OnboardingWindow> windowOnTheMoveOffer()
    {
        acceptTermsBefore();
        makeDashboard(true);
        // Set before the window is made, and together with a welcome that is due: without the
        // welcome the move page is left out even when a move is needed.
        mover.needs = true;
        auto window = makeWindow();
        window->show();
        return window;
    }

    void advance(std::chrono::milliseconds by)
    {
        // Time goes first, so whatever falls due can post events or resume tasks, which the next
        // two calls then carry out.
        clock.advance(by);
        QCoreApplication::processEvents();
        FakeCore::settleAll();
    }

    void acceptTermsBefore()
    {
        // Has to equal the version the window stores on acceptance, which the terms test compares
        // with the same text. Change them together.
        defaults.setString(QStringLiteral("termsAcceptedVersion"), QStringLiteral("2026-12-05"));
    }

    QTemporaryDir home;
    // Members are built in the order they are declared: the clock before the animations that run
    // on it, the temporary folder before the defaults file inside it.
    Platform::ManualClock clock;
    BramwickUI::AnimationClock animations{clock};
    Platform::Defaults defaults{home.filePath(QStringLiteral("defaults.json"))};
    std::shared_ptr<FakeSettingsBackend> settingsBackend = std::make_shared<FakeSettingsBackend>();
    std::shared_ptr<FakeSettingsHost> host = std::make_shared<FakeSettingsHost>();
    TestSupport::FakeDashboardBackend dashboardBackend;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<DashboardStore> dashboard;
    FakeModel model;
    FakeMover mover;
    FakeSounds sounds;
    FakeUpdates updates;
    Platform::RecordingWindowFront front;
    Platform::FakeWorkspace workspace;
    bool reduceMotion = false;
};

} // namespace OnboardingTest
