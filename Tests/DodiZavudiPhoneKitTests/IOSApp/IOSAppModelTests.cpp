/*
 * Checks how an IOSAppModel starts, locks, fails and wipes, depending on the key store, the data
 * folder and the core's answers. A start reads the key, prepares the folders, launches a core and
 * loads settings and texts, and the tests break or hold it at these points. What counts afterwards
 * is the phase, the number of cores started and running, the stored key and whether the manifest
 * file is still there. Tables of cases use a new ModelHarness for each row, while single stories
 * use the fixture's own model.
 */
#include "IOSAppModelFakes.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include <QFile>

using namespace IOSAppModelFakes;
using DodiZavudiKit::IOSKeyPlan::LockReason;
using PhaseKind = IOSAppPhase::Kind;

namespace {

// Has the 32 bytes that a start accepts. Tests compare against it to tell whether a key was kept
// or replaced.
const QByteArray storedKey(32, 'k');

IOSAppPhase modelPhaseOf(PhaseKind kind) { return IOSAppPhase::of(kind); }

// Writes a phase as text with its detail, so that a table can hold the expected value as a plain
// string and a failure prints readably. A lock carries its reason, an import its recent days and a
// failure its error type, as in "failed(RPCError)".
std::string describe(const IOSAppPhase& phase)
{
    switch (phase.kind()) {
    case PhaseKind::locked:
        return phase.lockReason() == LockReason::failed ? "locked(failed)" : "locked(notReadableNow)";
    case PhaseKind::importing:
        return "importing(" + std::to_string(phase.steps().recentDays) + ")";
    case PhaseKind::failed:
        return "failed(" + phase.errorType().toStdString() + ")";
    case PhaseKind::starting:
        return "starting";
    case PhaseKind::welcome:
        return "welcome";
    case PhaseKind::terms:
        return "terms";
    case PhaseKind::health:
        return "health";
    case PhaseKind::noData:
        return "noData";
    case PhaseKind::dashboard:
        return "dashboard";
    }
    // Reached only for a kind outside the cases above; the switch has no default, so a compiler
    // can warn about a kind left out.
    return "?";
}

} // namespace

class IOSAppModelStartTest : public ModelFixture {};

// What start() does with every answer of the key store and every state of the data folder.
TEST_F(IOSAppModelStartTest, TheKeyDecidesTheStart)
{
    struct Case {
        const char* name;
        // No value means that the store holds no item, which is different from an item that is
        // empty: the first leads to a new key, the second locks.
        std::optional<QByteArray> key;
        std::optional<KeyStoreError> readFailure;
        std::optional<KeyStoreError> addFailure;
        // When set, a manifest with encryption is written before the start.
        bool encryptedData;
        std::string phase;
        bool launched;
        bool newKey;   // a fresh 32-byte key was stored and launched with
        bool dataKept; // the manifest is still there afterwards
    };
    // A new key is made only when the store clearly has none, and sealed data is then removed, as
    // nothing could open it. An item of the wrong length, 0, 31 or 33 bytes, locks and leaves data
    // and key alone. A store that cannot be read now gives the lock that may pass; other failures
    // give the failed lock.
    const Case cases[] = {
        {"no key, no data", std::nullopt, {}, {}, false, "welcome", true, true, false},
        {"no key, sealed data", std::nullopt, {}, {}, true, "welcome", true, true, false},
        {"a 32-byte key", storedKey, {}, {}, true, "welcome", true, false, true},
        {"a 31-byte key", QByteArray(31, 'k'), {}, {}, true, "locked(failed)", false, false, true},
        {"a 33-byte key", QByteArray(33, 'k'), {}, {}, false, "locked(failed)", false, false, false},
        {"an empty key", QByteArray(), {}, {}, true, "locked(failed)", false, false, true},
        {"keyring locked",
         std::nullopt,
         KeyStoreError::notReadableNow(),
         {},
         true,
         "locked(notReadableNow)",
         false,
         false,
         true},
        {"keyring failing",
         std::nullopt,
         KeyStoreError::failed(-25291),
         {},
         true,
         "locked(failed)",
         false,
         false,
         true},
        {"storing refused for now",
         std::nullopt,
         {},
         KeyStoreError::notReadableNow(),
         false,
         "locked(notReadableNow)",
         false,
         false,
         false},
        {"storing failing", std::nullopt, {}, KeyStoreError::failed(-4), false, "locked(failed)", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelHarness f;
        f.keyStore->setKey(c.key);
        // Both failures are set for each row; an empty value means that reading or adding works.
        f.keyStore->failRead(c.readFailure);
        f.keyStore->failAdd(c.addFailure);
        if (c.encryptedData)
            f.writeManifestWithEncryption();

        f.run(f.model->start());

        EXPECT_EQ(describe(f.model->phase()), c.phase);
        // An ASSERT, because the checks below index the first start.
        ASSERT_EQ(f.starter.starts.size(), c.launched ? 1 : 0);
        EXPECT_EQ(bool(f.model->core()), c.launched);
        if (c.launched) {
            EXPECT_EQ(f.launchedKey(0).size(), 32);
            // The key launched with must be the one in the store, or the next start could not open
            // what this one writes.
            EXPECT_EQ(f.keyStore->key(), f.launchedKey(0));
            // The stored rows use storedKey, so any other launched key must be a fresh one.
            EXPECT_EQ(f.launchedKey(0) != storedKey, c.newKey);
            EXPECT_EQ(f.starter.starts.at(0).systemLocaleTag, QStringLiteral("de-CH"));
            EXPECT_FALSE(f.starter.starts.at(0).dataKeyUnavailable);
        } else {
            EXPECT_EQ(f.keyStore->key(), c.key) << "a start that did not launch left the key alone";
        }
        // This is also false for rows that never wrote a manifest, such as the 33-byte key.
        EXPECT_EQ(QFile::exists(f.appData() + QStringLiteral("/Lumo Health Shared/manifest.json")), c.dataKept);
        EXPECT_FALSE(f.model->isResetting());
    }
}

// Data no key opens is replaced without touching the setup: the phone imports again.
TEST_F(IOSAppModelStartTest, ReimportKeepsTheSetupFlags)
{
    acceptTerms();
    defaults->setBoolean(IOSAppModel::demoChosenKey, true);
    // No key is set in this test, so the manifest is sealed data without a key, and the start has
    // to replace it.
    writeManifestWithEncryption();

    run(model->start());

    EXPECT_EQ(describe(model->phase()), "dashboard");
    EXPECT_TRUE(model->hasAcceptedTerms());
    EXPECT_TRUE(flag(IOSAppModel::demoChosenKey));
    EXPECT_FALSE(QFile::exists(appData() + QStringLiteral("/Lumo Health Shared/manifest.json")));
    EXPECT_TRUE(model->dashboard());
    EXPECT_EQ(model->messages()->locale(), QStringLiteral("de"));
}

// Only a clear "no item" may lead to a new key; a store failing in any other way locks.
TEST_F(IOSAppModelStartTest, AKeyStoreFailingUnexpectedlyLocks)
{
    writeManifestWithEncryption();
    // A plain runtime_error and not a KeyStoreError, so the model cannot tell from it whether a
    // key exists.
    keyStore->failReadWith(std::make_exception_ptr(std::runtime_error("the service went away")));
    run(model->start());
    EXPECT_EQ(describe(model->phase()), "locked(failed)");
    EXPECT_TRUE(starter.starts.isEmpty());
    EXPECT_TRUE(QFile::exists(appData() + QStringLiteral("/Lumo Health Shared/manifest.json")));
}

TEST_F(IOSAppModelStartTest, StartIsRefusedWhileOneRunsOrACoreIsUp)
{
    keyStore->setKey(storedKey);
    // Holds the read of the key, so that the first start stays suspended while the second is
    // tried.
    keyStore->hold();
    QCoro::Task<> first = model->start();
    waitFor([&] { return model->phase() == modelPhaseOf(PhaseKind::starting); }, "the start");
    run(model->start()); // returns at once: the first one is still reading the key
    keyStore->release();
    run(std::move(first));
    EXPECT_EQ(keyStore->reads(), 1);
    EXPECT_EQ(starter.starts.size(), 1);

    ASSERT_TRUE(model->core());
    run(model->start());
    // Brings back the welcome page with the core still up, so the next start must be refused
    // because of the core and not only because of the phase.
    model->showSetupAgain();
    run(model->start());
    EXPECT_EQ(keyStore->reads(), 1) << "a running core is never started twice";
    EXPECT_EQ(starter.running(), 1);
}

// Locked and failed phases start again from the key; the onboarding phases do not.
TEST_F(IOSAppModelStartTest, StartRunsAgainOnlyFromLockedOrFailed)
{
    // One byte short, which gives a failed lock without launching anything.
    keyStore->setKey(QByteArray(31, 'k'));
    run(model->start());
    ASSERT_EQ(describe(model->phase()), "locked(failed)");
    EXPECT_TRUE(model->offersWipeFromLock());

    model->showSetupAgain();
    run(model->start());
    EXPECT_EQ(keyStore->reads(), 1) << "welcome is not a phase start() leaves";

    keyStore->setKey(storedKey);
    starter.failure = JSCoreHostError::startFailed(QStringLiteral("TypeError"));
    // The first model now stands at the welcome, which start() does not leave, so a new one is
    // needed to reach the failed phase.
    model = makeModel();
    run(model->start());
    ASSERT_EQ(describe(model->phase()), "failed(JSCoreHostError)");
    starter.failure.reset();
    run(model->start());
    EXPECT_EQ(describe(model->phase()), "welcome");
    EXPECT_TRUE(model->core());
}

TEST_F(IOSAppModelStartTest, ALaunchFailingAtAnyStepLeavesNothingRunning)
{
    struct Case {
        const char* name;
        std::function<void(ModelHarness&)> breakIt;
        std::string phase;
    };
    // Captured by value at both levels below, as the script is stored and called only when the
    // start brings up a core.
    const RPCError timeout(-3, QStringLiteral("Timeout"));
    const Case cases[] = {
        {"folders",
         [](ModelHarness& f) {
             // Puts a plain file where the base folder was, so that no folder can be created below
             // it.
             QDir(f.base).removeRecursively();
             QFile file(f.base);
             (void)file.open(QIODevice::WriteOnly);
         },
         "failed(FileError)"},
        {"host", [](ModelHarness& f) { f.starter.failure = JSCoreHostError::startFailed(QStringLiteral("NoCore")); },
         "failed(JSCoreHostError)"},
        {"settings",
         [timeout](ModelHarness& f) {
             // The order matters: the usual answers are set first, and the one failing method then
             // overrides its answer.
             f.starter.script = [timeout](TestSupport::FakeCore& core) {
                 answerLikeACore(core);
                 core.alwaysFail(QStringLiteral("settings.get"), timeout);
             };
         },
         "failed(RPCError)"},
        {"texts",
         [timeout](ModelHarness& f) {
             f.starter.script = [timeout](TestSupport::FakeCore& core) {
                 answerLikeACore(core);
                 core.alwaysFail(QStringLiteral("i18n.messages"), timeout);
             };
         },
         "failed(RPCError)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelHarness f;
        f.keyStore->setKey(storedKey);
        c.breakIt(f);
        f.run(f.model->start());
        EXPECT_EQ(describe(f.model->phase()), c.phase);
        // Core, dashboard and texts must all be gone, however far the start had come before it
        // failed.
        EXPECT_FALSE(f.model->core());
        EXPECT_FALSE(f.model->dashboard());
        EXPECT_FALSE(f.model->messages());
        EXPECT_FALSE(f.model->isImportRunning());
        EXPECT_EQ(f.starter.running(), 0) << "a started core is stopped again";
    }
}

// A wipe while a start waits must not start a second core on the same folder; whichever of the
// start's steps is held, it is refused and the start ends as it would have.
TEST_F(IOSAppModelStartTest, AWipeDuringASuspendedStartIsRefused)
{
    // The three points follow the order of a start: reading the key, launching the host, and
    // asking the core for its settings.
    for (const char* held : {"key store", "host", "core"}) {
        SCOPED_TRACE(held);
        ModelHarness f;
        f.acceptTerms();
        f.keyStore->setKey(storedKey);
        // Made a std::string so that the comparisons below compare the text and not the pointers.
        const std::string point = held;
        if (point == "key store")
            f.keyStore->hold();
        else if (point == "host")
            f.starter.gate.close();
        else
            f.starter.script = [](TestSupport::FakeCore& core) {
                answerLikeACore(core);
                core.stopAlways(QStringLiteral("settings.get"));
            };
        // Runs up to the held step and is then left suspended while the wipe is tried.
        QCoro::Task<> starting = f.model->start();

        // Awaited to its end with the start still held, which works only because the wipe is
        // refused and does not wait for it.
        f.run(f.model->wipeAll());
        EXPECT_FALSE(f.model->isResetting());
        EXPECT_TRUE(f.model->hasAcceptedTerms()) << "the refused wipe forgot the terms";

        // Both holds are released whichever one was used, so only the held core needs more work
        // below.
        f.keyStore->release();
        f.starter.gate.open();
        if (point == "core") {
            // The core must exist before newest() is asked, and the request must have arrived
            // before it can be answered.
            ASSERT_TRUE(TestSupport::waitUntil([&] {
                return !f.starter.cores.empty() && f.starter.newest().pending(QStringLiteral("settings.get"));
            }));
            TestSupport::FakeCore::answerJSON(f.starter.newest().pending(
                QStringLiteral("settings.get")),
                R"({"resolvedAppLocale":"de","welcomed":true,"hasMeasurements":true,"appearance":"neutral","localePreference":"system","sharedStoreState":"ok"})");
        }
        f.run(std::move(starting));
        // The terms were accepted and nothing else was set up, so health is where an undisturbed
        // start ends.
        EXPECT_EQ(describe(f.model->phase()), "health");
        EXPECT_EQ(f.starter.starts.size(), 1);
        EXPECT_EQ(f.starter.running(), 1);
        EXPECT_EQ(f.keyStore->key(), storedKey);
    }
}

TEST_F(IOSAppModelStartTest, WipeAllForgetsEverythingAndStartsAtTheWelcome)
{
    acceptTerms();
    connectHealth();
    defaults->setBoolean(IOSAppModel::demoChosenKey, true);
    keyStore->setKey(storedKey);
    run(model->start());
    ASSERT_TRUE(model->core());
    DashboardStore* oldStore = model->dashboard();
    // A QPointer turns null when its object is destroyed, so the check below never touches the
    // deleted store.
    QPointer<DashboardStore> watched(oldStore);
    // Written after the start, so that the wipe has a manifest to remove.
    writeManifestWithEncryption();

    run(model->wipeAll());

    EXPECT_EQ(describe(model->phase()), "welcome");
    EXPECT_FALSE(model->hasAcceptedTerms());
    EXPECT_FALSE(flag(IOSAppModel::healthConnectedKey));
    EXPECT_FALSE(flag(IOSAppModel::demoChosenKey));
    EXPECT_FALSE(QFile::exists(appData() + QStringLiteral("/Lumo Health Shared/manifest.json")));
    EXPECT_FALSE(watched) << "the old dashboard store is gone";
    ASSERT_EQ(starter.starts.size(), 2);
    // The wipe must drop the old key as well; the second core runs with a new one, which is also
    // what the store now holds.
    EXPECT_NE(keyStore->key(), storedKey);
    EXPECT_EQ(keyStore->key(), launchedKey(1));
    EXPECT_EQ(starter.running(), 1);
    EXPECT_FALSE(model->isResetting());
}

TEST_F(IOSAppModelStartTest, WipeFromLockOnlyFromAFailedLock)
{
    // This lock may pass by itself, so no wipe is offered and a call to wipeFromLock() must do
    // nothing.
    keyStore->failRead(KeyStoreError::notReadableNow());
    run(model->start());
    ASSERT_EQ(describe(model->phase()), "locked(notReadableNow)");
    EXPECT_FALSE(model->offersWipeFromLock());
    run(model->wipeFromLock());
    EXPECT_EQ(describe(model->phase()), "locked(notReadableNow)");
    EXPECT_TRUE(starter.starts.isEmpty());

    // The device unlocked meanwhile: coming to the front starts again.
    keyStore->failRead(std::nullopt);
    // Readable now but one byte too long, so the retry reads the store a second time and ends in
    // the failed lock.
    keyStore->setKey(QByteArray(33, 'x'));
    run(model->sceneBecameActive());
    ASSERT_EQ(describe(model->phase()), "locked(failed)");
    EXPECT_EQ(keyStore->reads(), 2);
    run(model->sceneBecameActive());
    EXPECT_EQ(keyStore->reads(), 2) << "a failed lock is never retried by itself";

    // Now the lock is a failed one, so the wipe goes through and launches the first core of this
    // test with a new key.
    run(model->wipeFromLock());
    EXPECT_EQ(describe(model->phase()), "welcome");
    ASSERT_EQ(starter.starts.size(), 1);
    EXPECT_EQ(keyStore->key(), launchedKey(0));
}

TEST_F(IOSAppModelStartTest, AFailedWipeShowsItsErrorAndRunsNothing)
{
    keyStore->setKey(storedKey);
    run(model->start());
    // Only removing the key fails, so the wipe has already stopped the core when the error comes
    // up.
    keyStore->failRemove(KeyStoreError::failed(-25293));

    run(model->wipeAll());

    EXPECT_EQ(describe(model->phase()), "failed(KeyStoreError)");
    EXPECT_FALSE(model->isResetting());
    EXPECT_FALSE(model->core());
    EXPECT_EQ(starter.running(), 0);
    EXPECT_TRUE(QDir(base + QStringLiteral("/Lumo Health")).exists()) << "the folder stays while the key does";
}
