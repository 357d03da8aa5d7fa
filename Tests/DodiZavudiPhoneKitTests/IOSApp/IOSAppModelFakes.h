#pragma once

#include "DodiZavudiKitTests/HealthImport/FakeHealthSampleSource.h"

#include "DodiZavudiKit/IOSApp/IOSAppModel.h"
#include "DodiZavudiKit/IOSApp/IOSDashboardBackend.h"
#include "DodiZavudiKit/JSCore/JSCoreHostError.h"
#include "Platform/Completion.h"
#include "Platform/Defaults.h"
#include "TestSupport/FakeCore.h"
#include "TestSupport/RunTask.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace IOSAppModelFakes {

using namespace DodiZavudiKit;

// Holds whoever passes until the test opens it; waiters resume from the event loop.
class Gate {
public:
    // Closed means that a completion exists; an open gate is a null pointer, so passing it does
    // not wait.
    void close() { m_open = std::make_shared<Platform::Completion<bool>>(); }
    void open()
    {
        // The member is cleared before the completion fires, so whoever passes from then on finds
        // the gate open. Opening an open gate does nothing.
        if (m_open)
            std::exchange(m_open, nullptr)->complete(true);
    }
    bool isClosed() const { return bool(m_open); }

    // Plain function: the coroutine below keeps the completion alive while it waits.
    QCoro::Task<> pass() { return passing(m_open); }

private:
    // Takes the pointer by value so the coroutine frame shares ownership; open() drops the
    // member's reference while waiters may still be suspended here.
    static QCoro::Task<> passing(std::shared_ptr<Platform::Completion<bool>> gate)
    {
        if (gate)
            co_await gate->wait();
    }

    std::shared_ptr<Platform::Completion<bool>> m_open;
};

// A key store whose calls block their worker thread while it is held, and which can be made to fail.
class FakeKeyStore : public KeyStore {
public:
    std::optional<Platform::SecretBytes> read() override
    {
        std::unique_lock lock(m_mutex);
        waitWhileHeld(lock);
        // Counted after the hold but before the failure, so a failed read counts and one still
        // held does not.
        ++m_reads;
        if (m_readFailure)
            std::rethrow_exception(m_readFailure);
        return m_key ? std::optional(Platform::SecretBytes::copyOf(*m_key)) : std::nullopt;
    }
    void add(QByteArrayView key) override
    {
        std::unique_lock lock(m_mutex);
        waitWhileHeld(lock);
        if (m_addFailure)
            throw *m_addFailure;
        // A second add is refused as a duplicate, so replacing a key takes a remove() first.
        if (m_key)
            throw KeyStoreError::failed(KeyStoreError::duplicateItem);
        m_key = key.toByteArray();
    }
    void remove() override
    {
        std::unique_lock lock(m_mutex);
        waitWhileHeld(lock);
        if (m_removeFailure)
            throw *m_removeFailure;
        m_key.reset();
    }

    void hold()
    {
        std::scoped_lock lock(m_mutex);
        m_held = true;
    }
    void release()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_held = false;
        }
        // Notified after the lock is given up, so a woken thread does not run straight into a
        // mutex that is still held.
        m_released.notify_all();
    }
    // Sets the key directly, past the hold, the failures and the duplicate check, to prepare or
    // change state from the test.
    void setKey(std::optional<QByteArray> key)
    {
        std::scoped_lock lock(m_mutex);
        m_key = std::move(key);
    }
    std::optional<QByteArray> key()
    {
        std::scoped_lock lock(m_mutex);
        return m_key;
    }
    int reads()
    {
        std::scoped_lock lock(m_mutex);
        return m_reads;
    }
    void failRead(std::optional<KeyStoreError> error)
    {
        std::scoped_lock lock(m_mutex);
        // Kept as an exception pointer so that read() can throw other types too, which
        // failReadWith() uses. An empty optional clears the failure.
        m_readFailure = error ? std::make_exception_ptr(*error) : nullptr;
    }
    void failReadWith(std::exception_ptr error)
    {
        std::scoped_lock lock(m_mutex);
        m_readFailure = std::move(error);
    }
    void failAdd(std::optional<KeyStoreError> error)
    {
        std::scoped_lock lock(m_mutex);
        m_addFailure = error;
    }
    void failRemove(std::optional<KeyStoreError> error)
    {
        std::scoped_lock lock(m_mutex);
        m_removeFailure = error;
    }

private:
    void waitWhileHeld(std::unique_lock<std::mutex>& lock)
    {
        // Waiting gives up the mutex, so the test can still call key(), reads() or release() while
        // a worker thread is blocked here.
        m_released.wait(lock, [this] { return !m_held; });
    }

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    std::optional<QByteArray> m_key;
    std::exception_ptr m_readFailure;
    std::optional<KeyStoreError> m_addFailure, m_removeFailure;
    int m_reads = 0;
};

// The core's answers a healthy stand-in gives the model's own calls.
inline void answerLikeACore(TestSupport::FakeCore& core, bool welcomed = true, bool hasMeasurements = true)
{
    using TestSupport::FakeCore;
    // The two flags go in as bare JSON booleans. With the defaults, the reply says the user was
    // welcomed and has measurements.
    core.always(QStringLiteral("settings.get"),
        JSONValue::parse(QStringLiteral(R"({"resolvedAppLocale":"de","welcomed":%1,"hasMeasurements":%2,
                    "appearance":"neutral","localePreference":"system","sharedStoreState":"ok"})")
                                            .arg(welcomed ? u"true" : u"false", hasMeasurements ? u"true" : u"false")
                                            .toUtf8()));
    core.always(QStringLiteral("i18n.messages"), JSONValue::parse(R"({"locale":"de","messages":{"a":"A"}})"));
    core.always(QStringLiteral("welcome.done"), JSONValue::parse(R"({"welcomed":true})"));
    core.always(QStringLiteral("demo.start"), JSONValue::parse(R"({"ok":true})"));
    core.always(QStringLiteral("demo.stop"), JSONValue::parse(R"({"ok":true})"));
    core.always(QStringLiteral("health.importAppleDays"), JSONValue::parse(R"({"days":7,"written":0,"removed":0})"));
    core.always(QStringLiteral("health.importAppleProfile"), JSONValue::parse(R"({})"));
}

// Starts fake cores: one FakeCore per start, each answered by `script`, optionally held at a gate or
// failing as a host that cannot start.
class FakeStarter {
public:
    // Runs on each new core before its client is handed out, so the answers are ready for the
    // first call. A test can replace it to change them.
    std::function<void(TestSupport::FakeCore&)> script = [](TestSupport::FakeCore& core) { answerLikeACore(core); };
    // While set, starts throw this instead of making a core.
    std::optional<JSCoreHostError> failure;
    Gate gate;
    // The options of every start, and the cores made, oldest first.
    QList<JSCoreStart> starts;
    std::vector<std::unique_ptr<TestSupport::FakeCore>> cores;
    int stops = 0;

    IOSAppModel::StartCore starter()
    {
        // The returned function holds a pointer to this object, so the starter must stay in place
        // for as long as a model can start cores.
        return [this](JSCoreStart options) { return start(this, std::move(options)); };
    }
    // Needs at least one core to have been made.
    TestSupport::FakeCore& newest() { return *cores.back(); }
    // Cores whose session was started and not yet stopped.
    int running() const { return int(cores.size()) - stops; }

private:
    static QCoro::Task<> done() { co_return; }

    IOSCoreSession session()
    {
        // Thrown before a core is added, so a failed start shows up in starts but not in cores.
        if (failure)
            throw *failure;
        cores.push_back(std::make_unique<TestSupport::FakeCore>());
        script(*cores.back());
        const std::shared_ptr<RPCConnection> connection = cores.back()->connection();
        // Stopping finishes the connection but leaves the fake core in the list, where the test
        // can still examine it. The callback holds its own share of the connection.
        return IOSCoreSession{cores.back()->client(), [this, connection] {
                                  ++stops;
                                  connection->finish();
                                  return done();
                              }};
    }

    // Keeps no locals: a failure is thrown from the plain function in the co_return.
    static QCoro::Task<IOSCoreSession> start(FakeStarter* self, JSCoreStart options)
    {
        // Recorded before the gate, so a test can see that a start was requested while it is still
        // held.
        self->starts.append(std::move(options));
        co_await self->gate.pass();
        // The session is made after the gate, so a failure or script set during the hold still
        // takes effect.
        co_return self->session();
    }
};

// A health store held at a gate before every read; behind it the scripted fake.
class HeldSource : public HealthSampleSource {
public:
    explicit HeldSource(std::shared_ptr<FakeHealthSampleSource> inner, Gate& gate)
        : m_inner(std::move(inner)), m_gate(gate)
    {
    }

    QCoro::Task<QList<HealthSampleSnapshot>> samples(HealthDayPlan::Interval window) override
    {
        // The scripted source is asked after the gate opens, so it answers with what it holds
        // then, not at the time of the call. The other reads work the same way.
        co_await m_gate.pass();
        co_return co_await m_inner->samples(window);
    }
    QCoro::Task<QList<HealthWorkoutSnapshot>> workouts(HealthDayPlan::Interval window) override
    {
        co_await m_gate.pass();
        co_return co_await m_inner->workouts(window);
    }
    QCoro::Task<HealthProfileSnapshot> profile() override
    {
        co_await m_gate.pass();
        co_return co_await m_inner->profile();
    }
    QCoro::Task<HealthChanges> changes(HealthAnchors since, SampleDays sampleDays, WorkoutDays workoutDays) override
    {
        co_await m_gate.pass();
        co_return co_await m_inner->changes(std::move(since), std::move(sampleDays), std::move(workoutDays));
    }

private:
    std::shared_ptr<FakeHealthSampleSource> m_inner;
    // A reference to the test's gate, so closing it also holds sources made earlier; the gate must
    // outlive them.
    Gate& m_gate;
};

// A model over the fakes, in a temporary base folder, with the day fixed at 2026-03-31 in UTC.
struct ModelHarness {
    // Handed to the model as its current day, so results do not depend on the real date.
    static inline const QString today = QStringLiteral("2026-03-31");
    // Two years of days import in seconds, many more on a loaded machine or under a sanitizer.
    static constexpr std::chrono::seconds waitLimit{60};

    ModelHarness()
    {
        // ASSERT macros return from the function, which a constructor does not allow, so this one
        // merely records the failure.
        EXPECT_TRUE(folder.isValid());
        defaults = std::make_unique<Platform::Defaults>(folder.filePath(QStringLiteral("defaults.json")));
        base = folder.filePath(QStringLiteral("base"));
        QDir().mkpath(base);
        // Comes last because makeModel() dereferences defaults and passes on the base folder.
        model = makeModel();
    }
    // Lets whatever still waits run to its end while the fakes it uses are still there.
    virtual ~ModelHarness()
    {
        // All holds are lifted first: a blocked key store thread or a suspended coroutine would
        // otherwise keep the import from ending. Then the import gets time to finish, the model
        // goes, and the cores settle last.
        keyStore->release();
        starter.gate.open();
        sourceGate.open();
        authorizationGate.open();
        // A test may already have destroyed the model, for instance to act out a restart.
        if (model)
            TestSupport::waitUntil([this] { return !model->isImportRunning(); }, waitLimit);
        model.reset();
        TestSupport::FakeCore::settleAll();
    }

    std::unique_ptr<IOSAppModel> makeModel()
    {
        IOSAppModel::Operations operations;
        operations.startCore = starter.starter();
        // Every source wraps the same scripted fake and the same gate, so a test controls them all
        // from one place, even after a second makeModel().
        operations.makeSource = [this] { return std::make_shared<HeldSource>(source, sourceGate); };
        operations.requestAuthorization = [this] { return authorize(this); };
        operations.makeBackend = [](const CoreClient& client) {
            return std::make_shared<IOSDashboardBackend>(client, QStringLiteral("de_CH"));
        };
        return std::make_unique<IOSAppModel>(
            keyStore, base, *defaults, std::move(operations), QTimeZone::utc(), [] { return today; },
            QStringLiteral("de-CH"));
    }

    void run(QCoro::Task<> task) { TestSupport::runTask(std::move(task)); }
    template <typename Condition> void waitFor(Condition condition, const char* what)
    {
        // A timeout fails the test but returns from this function alone; the test body carries on
        // after the call.
        ASSERT_TRUE(TestSupport::waitUntil(condition, waitLimit)) << "waited in vain for " << what;
    }

    void acceptTerms() { defaults->setString(QStringLiteral("termsAcceptedVersion"), QStringLiteral("2026-12-05")); }
    void connectHealth() { defaults->setBoolean(IOSAppModel::healthConnectedKey, true); }
    bool flag(const QString& key) const { return defaults->boolean(key).value_or(false); }
    QString appData() const { return base + QStringLiteral("/Lumo Health/app"); }
    void writeManifestWithEncryption()
    {
        // Opening a file for writing does not create missing folders, so the path has to be made
        // first. writeState() does the same.
        QDir().mkpath(appData() + QStringLiteral("/Lumo Health Shared"));
        QFile manifest(appData() + QStringLiteral("/Lumo Health Shared/manifest.json"));
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
        manifest.write(R"({"encryption":{"v":1}})");
    }
    void writeState(const HealthImportState& state) const
    {
        QDir().mkpath(appData());
        // Takes the path from the model, so a model must exist when this is called.
        HealthImportStateFile(model->importStateFile()).save(state);
    }
    QByteArray launchedKey(qsizetype start) const
    {
        const auto& key = starter.starts.at(start).dataKey;
        // A start without a key gives empty bytes, so tests can compare without handling an
        // optional. The index counts starts from 0, oldest first, and must be in range.
        return key ? key->view().toByteArray() : QByteArray();
    }

    QTemporaryDir folder;
    std::unique_ptr<Platform::Defaults> defaults;
    QString base;
    std::shared_ptr<FakeKeyStore> keyStore = std::make_shared<FakeKeyStore>();
    FakeStarter starter;
    std::shared_ptr<FakeHealthSampleSource> source = std::make_shared<FakeHealthSampleSource>();
    Gate sourceGate;
    Gate authorizationGate;
    bool authorizationRefused = false;
    int authorizations = 0;
    std::unique_ptr<IOSAppModel> model;

private:
    static QCoro::Task<> authorize(ModelHarness* self)
    {
        // Counted before the gate, so a request shows up while it is still held. The refusal flag
        // is read after it, so a test can decide the outcome during the hold.
        ++self->authorizations;
        co_await self->authorizationGate.pass();
        refuseIf(self->authorizationRefused);
    }
    static void refuseIf(bool refused)
    {
        if (refused)
            throw std::runtime_error("read access refused");
    }
};

// Combines the harness with a test fixture; the harness itself is not a test, so it can also be
// used on its own.
class ModelFixture : public ::testing::Test, public ModelHarness {};

} // namespace IOSAppModelFakes
