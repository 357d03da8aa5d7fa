/*
 * Checks when the update controller creates and starts its updater, and what it tells the user and
 * the log when it does not. Each test builds a controller from the fixture's setup, whose
 * callbacks write into lists and read flags of the fixture, so a test can change a condition after
 * the controller exists. A start can be held back by terms not yet accepted or by a background
 * launch, and a build without update settings never gets an updater. The tests then compare the
 * updaters made, the trace of calls, the notices and the exact log messages.
 */
#include "DodiZavudiApp/UpdateController.h"

#include "DodiZavudiKit/App/Identity/InstallId.h"

#include "Platform/SystemLog.h"
#include "TestSupport/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiApp;
using namespace Qt::StringLiterals;

namespace {

// Start and check go to a trace owned by the fixture, in call order; everything else is a plain
// field that a test can set or read directly.
class FakeUpdater final : public Updater {
public:
    explicit FakeUpdater(QStringList& trace) : m_trace(trace) {}

    void setRequestHeaders(const QMap<QString, QString>& given) override { headers = given; }
    bool canCheckForUpdates() const override { return canCheck; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool on) override { automatic = on; }
    void startUpdater() override { m_trace.append(u"start"_s); }
    void checkForUpdates() override { m_trace.append(u"check"_s); }

    QMap<QString, QString> headers;
    bool canCheck = true;
    bool automatic = true;

private:
    QStringList& m_trace;
};

class UpdateControllerTest : public ::testing::Test {
protected:
    UpdateController::Setup setup(bool configured = true)
    {
        UpdateController::Setup s;
        s.noticeTexts = [] {
            return DodiZavudiKit::UpdateNoticeTexts{u"not in this build"_s, u"OK"_s, u"accept the terms first"_s};
        };
        // The controller receives the ownership. The raw pointer kept in the list lets a test
        // reach the fake, and is valid only while the controller holds that updater.
        s.makeUpdater = [this](UpdaterDelegate&) {
            auto updater = std::make_unique<FakeUpdater>(trace);
            updater->canCheck = canCheck;
            updaters.append(updater.get());
            return updater;
        };
        // Leaving the map empty is what makes a build count as one without updates, even when an
        // updater could be made.
        if (configured)
            s.info = {{u"SUFeedURL"_s, u"https://updates.test/feed"_s}, {u"SUPublicEDKey"_s, u"key"_s}};
        s.version = u"1.2.0"_s;
        s.logSubsystem = u"ch.test.health"_s;
        // Reads the flag at the time of the call, so a test can flip it after building the
        // controller.
        s.lumoHandlesUpdates = [this] { return markerFresh; };
        s.showNotice = [this](const QString& message, const QString& ok) { notices.append(message + u" / "_s + ok); };
        return s;
    }

    // Compares whole messages, so a record with any extra text is not counted.
    qsizetype logged(const QString& message) const
    {
        const auto records = capture.records();
        return std::count_if(records.begin(), records.end(),
                             [&](const Platform::LogRecord& r) { return r.message == message; });
    }

    QTemporaryDir data;
    QStringList trace;
    QStringList notices;
    QList<FakeUpdater*> updaters;
    bool canCheck = true;
    bool markerFresh = false;
    Platform::LogCapture capture;
};

TEST_F(UpdateControllerTest, StartsOnceAfterTheTermsWithTheInstallHeaders)
{
    UpdateController updates(setup());
    // Without accepted terms the folder is remembered and no updater runs; a manual check in this
    // state ends in the notice about the terms.
    updates.start(data.path(), false);
    EXPECT_TRUE(updates.waitsForTerms());
    EXPECT_EQ(updates.pendingDataFolder(), data.path());
    EXPECT_FALSE(updates.isRunning());
    EXPECT_EQ(logged(u"Updates warten auf die Annahme der Bedingungen"_s), 1);
    updates.checkForUpdates();
    EXPECT_EQ(notices, QStringList{u"accept the terms first / OK"_s});

    // The first call resumes with the remembered folder. The second repeats it with the updater
    // already running and must add neither an updater nor a start to the trace.
    updates.start(*updates.pendingDataFolder(), true);
    updates.start(data.path(), true);
    ASSERT_EQ(updaters.size(), 1) << "one updater for the run";
    EXPECT_EQ(trace, QStringList{u"start"_s});
    EXPECT_FALSE(updates.waitsForTerms());
    EXPECT_EQ(updates.pendingDataFolder(), std::nullopt);
    EXPECT_TRUE(updates.isRunning());
    EXPECT_TRUE(updates.canCheck());
    EXPECT_TRUE(updates.automaticallyChecks());
    // Reads the id from the same folder the controller was started with. The comparison below
    // holds only if the id is stored there and not made anew on each call.
    const auto id = DodiZavudiKit::InstallId::readOrCreate(data.path());
    ASSERT_TRUE(id);
    EXPECT_EQ(updaters[0]->headers,
              (QMap<QString, QString>{{u"X-Install-Id"_s, *id}, {u"X-App-Version"_s, u"1.2.0"_s}}));
}

TEST_F(UpdateControllerTest, ABuildWithoutUpdatesOnlyLogsAndExplainsAManualCheck)
{
    // Two ways to have no updates: an updater factory without the settings, and neither of them.
    // The capture is not cleared between the passes, so the log line is expected twice at the end.
    for (const bool hasFramework : {true, false}) {
        SCOPED_TRACE(hasFramework);
        notices.clear();
        UpdateController::Setup s = setup(false);
        if (!hasFramework)
            s.makeUpdater = nullptr;
        UpdateController updates(std::move(s));
        updates.start(data.path(), true);
        EXPECT_TRUE(updaters.isEmpty());
        EXPECT_FALSE(updates.waitsForTerms());
        updates.checkForUpdates();
        EXPECT_EQ(notices, QStringList{u"not in this build / OK"_s});
        updates.setAutomaticallyChecks(true);
        EXPECT_FALSE(updates.automaticallyChecks()) << "nothing runs to switch";
    }
    EXPECT_EQ(logged(u"Updates aus: nicht eingerichtet"_s), 2);
    EXPECT_EQ(logged(u"Automatische Update-Suche an"_s), 0);
}

TEST_F(UpdateControllerTest, ABackgroundStartWaitsForTheReleaseAndTakesTheTermsOfThatMoment)
{
    UpdateController updates(setup());
    bool accepted = false;
    // The terms are passed as a function, not as a value. They are false when the start is held
    // and true when it is released, and the updater appears because the function is asked at the
    // release.
    updates.startAfterBackgroundHold(data.path(), [&] { return accepted; });
    EXPECT_EQ(logged(u"Updates warten: Hintergrundstart"_s), 1);
    EXPECT_TRUE(updaters.isEmpty());
    accepted = true;
    updates.backgroundHoldReleased();
    EXPECT_EQ(updaters.size(), 1);
    updates.backgroundHoldReleased();
    EXPECT_EQ(updaters.size(), 1) << "the held start is used once";

    // The first controller still lives and both add to the same list, so the count goes from 1 to
    // 2.
    UpdateController manual(setup());
    manual.startAfterBackgroundHold(data.path(), [] { return true; });
    manual.checkForUpdates();
    EXPECT_EQ(updaters.size(), 2) << "a manual check releases the hold";
}

TEST_F(UpdateControllerTest, BackgroundChecksWaitWhileTheAssistantLooksAfterUpdates)
{
    UpdateController updates(setup());
    EXPECT_TRUE(updates.mayPerformBackgroundCheck());
    // The same controller changes its answer as soon as the flag does, so the marker is asked for
    // at each background check and not remembered.
    markerFresh = true;
    EXPECT_FALSE(updates.mayPerformBackgroundCheck());

    updates.start(data.path(), true);
    updates.setAutomaticallyChecks(false);
    EXPECT_FALSE(updaters[0]->automatic);
    EXPECT_FALSE(updates.automaticallyChecks());
    EXPECT_EQ(logged(u"Automatische Update-Suche aus"_s), 1);

    updaters[0]->canCheck = false;
    // Called after the field has changed, so that a reader prompted by it already finds false.
    updaters[0]->canCheckChanged();
    EXPECT_FALSE(updates.canCheck());
    updates.checkForUpdates();
    // Lets a check that was merely queued reach the trace before the trace is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(trace, QStringList{u"start"_s}) << "no check while the updater cannot";
}

} // namespace
