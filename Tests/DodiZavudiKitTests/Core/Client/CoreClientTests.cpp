/*
 * Drives the core client against a fake core that records requests and answers them on demand. A
 * test starts an operation, which sends its request at once, then answers, refuses or lets the
 * manual clock run out, and finally looks at the result or the error. The tables cover the written
 * parameters, the decoding of answers and the time limits. Further tests cover failures, the
 * two-step sync, the choice of the newest time stamp and the settings backend, which asks for a
 * client on each call.
 */
#include "SettingsSnapshotFixture.h"

#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Core/Client/CoreSettingsBackend.h"
#include "TestSupport/FakeCore.h"

#include "TestSupport/ManualClock.h"

#include "TestSupport/RunTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace std::chrono_literals;

namespace {

using FakeCore = TestSupport::FakeCore;

using Operation = std::function<QCoro::Task<void>(CoreClient)>;

// Runs an operation against a fake core that answers its one request with `answer`.
void runAnswered(FakeCore& core, const Operation& operation, const QByteArray& answer)
{
    // The coroutine runs up to its first real wait right here, so the request is already recorded
    // before the task is awaited. That is why the answer can be given before runTask.
    QCoro::Task<void> task = operation(core.client());
    // A failed assertion leaves only this helper, not the calling test, so callers check the count
    // again.
    ASSERT_EQ(core.sent().size(), 1);
    core.answerNewest(answer);
    TestSupport::runTask(std::move(task));
}

// Runs the task and returns its RPC error. A task that succeeds yields code 0 with a text of its
// own, so a missing failure shows up as a mismatch; exceptions of other types pass through.
RPCError failureOf(QCoro::Task<void>&& task)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (const RPCError& error) {
        return error;
    }
    return RPCError(0, QStringLiteral("no failure"));
}

// Whether an operation is still waiting, checked without blocking.
struct Watch {
    bool done = false;
    std::optional<RPCError> error;
};

// Awaits the task and records how it ended. Callers drop the returned task and the coroutine runs
// on detached, so the state is shared: it stays valid even when the test's loop moves on before
// the call has ended. An exception other than RPCError would leave done false.
QCoro::Task<> watch(QCoro::Task<void> task, std::shared_ptr<Watch> state)
{
    try {
        co_await std::move(task);
    } catch (const RPCError& error) {
        // Set before done, so whoever sees done can already rely on the error.
        state->error = error;
    }
    state->done = true;
}

// Leaves out the builtin flags, so the first hello case also covers their defaults.
const char* const helloAnswer =
    R"({"coreVersion":"1.4.0","appName":"Lumo Health","schemaVersion":3,"protocolVersion":1})";
// Has no earliest day and no assistant flag; the settings case expects both to be none rather than
// a default value.
const char* const settingsAnswer = R"({"resolvedAppLocale":"de-CH","welcomed":true,"hasMeasurements":false,
    "appearance":"system","localePreference":"system","sharedStoreState":"ok"})";
const char* const unitsAnswer = R"({"choices":{},"defaultSource":"mac",
    "defaults":{"distance":"km","weight":"kg","temperature":"c","height":"cm","volume":"l"},
    "units":{"distance":"km","weight":"kg","temperature":"c","height":"cm","volume":"l"}})";

// Builds a settings answer in which only the store state varies. The state is inserted as it is,
// so it must not contain characters that JSON would need escaped.
QByteArray settingsAnswerWithState(const char* state)
{
    return QByteArray(R"({"resolvedAppLocale":"de","welcomed":true,"hasMeasurements":true,"appearance":"dark",)"
                      R"("localePreference":"de","sharedStoreState":")") +
           state + "\"}";
}

// Matches both the defaults and the units in unitsAnswer.
const HealthUnits metric{DistanceUnit::km, WeightUnit::kg, TemperatureUnit::c, HeightUnit::cm, VolumeUnit::l};

// One operation with the request it must send and the answer it gets.
struct OperationCase {
    const char* name;
    // Takes the client by value and captures nothing. Parameters live in the coroutine's frame,
    // whereas captures belong to the lambda object and could be gone when the coroutine resumes.
    Operation run; // calls the operation and checks what it returns
    const char* method;
    const char* params;
    // Owns its bytes, unlike the other texts, because the snapshot case serializes its answer into
    // a temporary.
    QByteArray answer;
};

} // namespace

TEST(CoreClientTest, EveryOperationWritesItsParamsAndReadsItsAnswer)
{
    const OperationCase cases[] = {
        {"hello with defaults",
         [](CoreClient c) -> QCoro::Task<void> {
             // The extra parentheses are needed around braced values: the preprocessor would
             // otherwise split the macro's arguments at the commas inside the braces.
             EXPECT_EQ(co_await c.hello(), (CoreHello{QStringLiteral("1.4.0"), QStringLiteral("Lumo Health"), 3, 1}));
         },
         "core.hello", "{}", helloAnswer},
        {"hello with flags",
         [](CoreClient c) -> QCoro::Task<void> {
             const CoreHello hello = co_await c.hello();
             // The answer gives the schema version as 3.0, which is read as a whole number, and a
             // flag of null counts as false.
             EXPECT_TRUE(hello.builtinWithings);
             EXPECT_FALSE(hello.builtinStrava);
         },
         "core.hello", "{}",
         R"({"coreVersion":"1","appName":"a","schemaVersion":3.0,"protocolVersion":1,"builtinWithings":true,"builtinStrava":null})"},
        {"settings",
         [](CoreClient c) -> QCoro::Task<void> {
             const CoreSettingsSnapshot settings = co_await c.settings(30s);
             EXPECT_EQ(settings.resolvedAppLocale, QStringLiteral("de-CH"));
             EXPECT_TRUE(settings.welcomed);
             EXPECT_EQ(settings.sharedStoreState, QStringLiteral("ok"));
             EXPECT_EQ(settings.earliestDay, std::nullopt);
             EXPECT_EQ(settings.lumoAssistantInstalled, std::nullopt);
         },
         "settings.get", "{}", settingsAnswer},
        {"messages of the answer's locale",
         [](CoreClient c) -> QCoro::Task<void> {
             // The locale comes from the answer, not from the request: fr is asked for and de is
             // returned.
             EXPECT_EQ(co_await c.messages(QStringLiteral("fr")), Messages(QStringLiteral("de"), {}));
         },
         "i18n.messages", R"({"locale":"fr"})", R"({"locale":"de","messages":{}})"},
        {"feedback with empty texts",
         [](CoreClient c) -> QCoro::Task<void> {
             // Null strings are written as empty texts; the keys are not left out.
             EXPECT_EQ(co_await c.feedbackCompose(QString(), QString(), QString(), 30s),
                       (FeedbackDraft{QStringLiteral("mailto:a@b"), QStringLiteral("t")}));
         },
         "feedback.compose", R"({"version":"","macos":"","arch":""})", R"({"url":"mailto:a@b","text":"t"})"},
        {"action without payload or folder",
         [](CoreClient c) -> QCoro::Task<void> {
             // Without a payload or folder both keys are missing from the request, unlike the next
             // case, which sends an explicit null.
             EXPECT_EQ(co_await c.action(QStringLiteral("sync"), std::nullopt, std::nullopt, 600s),
                                         (ActionResult{true, QStringLiteral("done")}));
         },
         "settings.action", R"({"action":"sync"})", R"({"ok":true,"message":"done"})"},
        {"action with a folder of none",
         [](CoreClient c) -> QCoro::Task<void> {
             // The folder has three states. None leaves out host altogether, a present but empty
             // optional, as here, writes folder as null, and a path writes the path. Collapsing
             // the two optionals into one would lose the difference between the first two.
             co_await c.action(QStringLiteral("pick"), JSONValue(QStringLiteral("inbox")), std::optional<QString>(),
                                                                 30s);
         },
         "settings.action", R"({"action":"pick","payload":"inbox","host":{"folder":null}})", R"({"ok":false})"},
        {"action with a folder path",
         [](CoreClient c) -> QCoro::Task<void> {
             co_await c.action(QStringLiteral("pick"), std::nullopt, std::optional<QString>(QStringLiteral("/p")), 30s);
         },
         "settings.action", R"({"action":"pick","host":{"folder":"/p"}})", R"({"ok":true})"},
        {"snapshot",
         [](CoreClient c) -> QCoro::Task<void> {
             EXPECT_EQ(co_await c.snapshot(30s), SettingsSnapshot::decode(snapshotJSON()));
         },
         "settings.action", R"({"action":"snapshot"})", snapshotJSON().serialize()},
        {"withings completion",
         [](CoreClient c) -> QCoro::Task<void> {
             EXPECT_TRUE((co_await c.withingsComplete(QStringLiteral("lumo://withings?code=1"), 200s)).ok);
         },
         "withings.complete", R"({"url":"lumo://withings?code=1"})", R"({"ok":true})"},
        {"units",
         [](CoreClient c) -> QCoro::Task<void> {
             // The third default is none and is left out of the request, while the others are
             // written.
             const MacUnitDefaults mac{QStringLiteral("Centimeters"), true, std::nullopt, QStringLiteral("CH")};
             EXPECT_EQ((co_await c.units(mac, 30s)).units, metric);
         },
         "units.get", R"({"mac":{"measurementUnits":"Centimeters","metricUnits":true,"regionCode":"CH"}})",
         unitsAnswer},
        {"set units with an empty mac",
         [](CoreClient c) -> QCoro::Task<void> {
             // An empty mac is still sent as an empty object, and only the one choice that was set
             // appears in choices.
             EXPECT_EQ((co_await c.setUnits(MacUnitDefaults(), UnitChoices{.height = HeightUnit::ftin}, 30s)).defaults,
                       metric);
         },
         "units.set", R"({"mac":{},"choices":{"height":"ftin"}})", unitsAnswer},
        {"resolved locale",
         [](CoreClient c) -> QCoro::Task<void> { EXPECT_EQ(co_await c.resolvedLocale(30s), QStringLiteral("de-CH")); },
         "settings.get", "{}", settingsAnswer},
        {"welcome status",
         [](CoreClient c) -> QCoro::Task<void> {
             // Taken from the same settings answer as the locale above: welcomed is true,
             // hasMeasurements false.
             EXPECT_EQ(co_await c.welcomeStatus(30s), (WelcomeStatus{true, false}));
         },
         "settings.get", "{}", settingsAnswer},
        {"profile", [](CoreClient c) -> QCoro::Task<void> { EXPECT_EQ(co_await c.profile(30s), ProfileFields()); },
         "profile.get", "{}", "{}"},
        {"empty profile patch",
         [](CoreClient c) -> QCoro::Task<void> {
             // A patch with nothing set sends an empty object, and the profile returned is the one
             // in the answer.
             EXPECT_EQ((co_await c.setProfile(ManualProfilePatch(), 30s)).heightCm,
                       (ProfileField<double>{180, ProfileSource::withings}));
         },
         "profile.set", "{}", R"({"heightCm":{"value":180,"source":"withings"}})"},
        {"profile patch",
         [](CoreClient c) -> QCoro::Task<void> {
             // The field is set but holds no value, so it is sent as null; in the empty patch
             // above it isn't sent at all.
             co_await c.setProfile(ManualProfilePatch{.sex = std::optional<HealthSex>()}, 30s);
         },
         "profile.set", R"({"sex":null})", "{}"},
        {"parse profile input",
         [](CoreClient c) -> QCoro::Task<void> {
             // The input goes out exactly as typed, with its leading space and inch mark. Parsing
             // is left to the core, whose value is returned.
             EXPECT_EQ(co_await c.parseProfile(ProfileNumberField::heightCm,
                                               QStringLiteral(" 5' 11\""), HeightUnit::ftin, 30s),
                                               (ProfileParseResult{true, 180.3}));
         },
         "profile.parse", R"({"field":"heightCm","input":" 5' 11\"","heightUnit":"ftin"})",
         R"({"ok":true,"value":180.3})"},
        {"layout",
         [](CoreClient c) -> QCoro::Task<void> {
             const DashboardLayout layout = co_await c.layout(30s);
             EXPECT_EQ(layout.order, QList<DashboardSectionID>({DashboardSectionID::sleep}));
             EXPECT_TRUE(layout.hidden.isEmpty());
         },
         "layout.get", "{}", R"({"order":["sleep"],"hidden":[]})"},
        {"set layout returns the core's layout",
         [](CoreClient c) -> QCoro::Task<void> {
             DashboardLayout sent;
             sent.order.append(DashboardSectionID::body);
             sent.hidden.append(DashboardSectionID::vitals);
             // The answer differs from the sent layout on purpose, to show that the caller gets
             // the core's version and not its own back.
             const DashboardLayout answered = co_await c.setLayout(sent, 30s);
             EXPECT_EQ(answered.order, QList<DashboardSectionID>({DashboardSectionID::training}));
             EXPECT_TRUE(answered.hidden.isEmpty());
         },
         "layout.set", R"({"order":["body"],"hidden":["vitals"]})", R"({"order":["training"],"hidden":[]})"},
        {"set locale",
         [](CoreClient c) -> QCoro::Task<void> {
             EXPECT_EQ(co_await c.setLocale(QStringLiteral("en"), 30s),
                                            (LocaleResult{QStringLiteral("en"), QStringLiteral("en")}));
         },
         "locale.set", R"({"preference":"en"})", R"({"resolvedAppLocale":"en","localePreference":"en"})"},
        {"welcome done", [](CoreClient c) -> QCoro::Task<void> { co_await c.welcomeDone(30s); }, "welcome.done", "{}",
         R"({"welcomed":true})"},
        {"guide",
         [](CoreClient c) -> QCoro::Task<void> {
             const SettingsGuide guide = co_await c.guide(30s);
             EXPECT_EQ(guide.appleGuideSteps.size(), 1);
             // value() returns an empty string when the list is too short, so a wrong size fails
             // the check instead of ending the test run.
             EXPECT_EQ(guide.appleGuideSteps.value(0), QStringLiteral("1"));
         },
         "settings.guide", "{}",
         R"({"withingsHostsLine":"l","withingsHostsCommand":"c","redirects":{"oura":"o","polar":"p","whoop":"w"},
             "appleSampleJson":"{}","appleGuideSteps":["1"]})"},
        {"lumo origin",
         [](CoreClient c) -> QCoro::Task<void> {
             EXPECT_EQ(co_await c.lumoOrigin(30s), (LumoOrigin{false, {}}));
         },
         "onboarding.lumoOrigin", "{}", R"({"fromLumo":false,"sources":[]})"},
        {"backup",
         [](CoreClient c) -> QCoro::Task<void> {
             co_await c.backupCreate(QStringLiteral("/b.zip"), QStringLiteral("pw"));
         },
         "backup.create", R"({"path":"/b.zip","password":"pw"})", R"({"ok":false})"},
        {"restore",
         [](CoreClient c) -> QCoro::Task<void> {
             EXPECT_EQ(co_await c.backupRestore(QStringLiteral("/b.zip"), QStringLiteral("pw")), 0);
         },
         "backup.restore", R"({"path":"/b.zip","password":"pw"})", R"({"measurements":0})"},
        {"pause fetching", [](CoreClient c) -> QCoro::Task<void> { co_await c.setFetchPaused(false); }, "fetch.pause",
         R"({"paused":false})", R"({"paused":false})"},
        {"fetch state",
         [](CoreClient c) -> QCoro::Task<void> {
             EXPECT_EQ(co_await c.fetchState(), (FetchState{true, false}));
         },
         "fetch.state", "{}", R"({"paused":true,"syncing":false})"},
        {"is syncing", [](CoreClient c) -> QCoro::Task<void> { EXPECT_TRUE(co_await c.isSyncing()); }, "fetch.state",
         "{}", R"({"paused":false,"syncing":true})"},
        {"is locked", [](CoreClient c) -> QCoro::Task<void> { EXPECT_TRUE(co_await c.isLocked()); }, "settings.get",
         "{}",
         R"({"resolvedAppLocale":"de","welcomed":true,"hasMeasurements":true,"appearance":"dark",
             "localePreference":"de","sharedStoreState":"locked"})"},
        {"query passes through",
         [](CoreClient c) -> QCoro::Task<void> {
             // Parameters and result pass through as plain JSON, so an answer may also be an array
             // or, as in the next case, null.
             EXPECT_EQ(co_await c.query(QStringLiteral("link.dayEntries"), JSONValue::parse(R"({"day":"2026-03-01"})")),
                                        JSONValue::parse(R"([{"a":1}])"));
         },
         "link.dayEntries", R"({"day":"2026-03-01"})", R"([{"a":1}])"},
        {"query of a null result",
         [](CoreClient c) -> QCoro::Task<void> {
             EXPECT_TRUE((co_await c.query(QStringLiteral("link.x"), JSONValue())).isNull());
         },
         "link.x", "null", "null"},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh core for each case keeps the request under test at index 0.
        FakeCore core;
        runAnswered(core, c.run, c.answer);
        // Stops here if the helper gave up, and also shows that the answer didn't trigger a second
        // request.
        ASSERT_EQ(core.sent().size(), 1);
        EXPECT_EQ(core.member(0, "method"), JSONValue(QString::fromLatin1(c.method)));
        EXPECT_EQ(core.member(0, "params"), json(c.params));
    }
}

TEST(CoreClientTest, AnswersThatDoNotDecodeFailWithInvalidResult)
{
    // The cases cover wrong types, missing members, a fractional count, a refused section id and a
    // null snapshot. Reading just the locale fails as well when welcomed is missing, because the
    // whole settings answer is decoded before one member is taken from it.
    const std::pair<Operation, const char*> cases[] = {
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.hello(); },
         R"({"coreVersion":"1","appName":"a","schemaVersion":"3","protocolVersion":1})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.hello(); },
         R"({"coreVersion":"1","appName":"a","schemaVersion":3,"protocolVersion":1,"builtinStrava":"yes"})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.settings(30s); },
         R"({"resolvedAppLocale":"de","welcomed":true,"hasMeasurements":true,"appearance":"dark","localePreference":"de"})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.settings(30s); },
         R"({"resolvedAppLocale":"de","welcomed":true,"hasMeasurements":true,"appearance":"dark",
             "localePreference":"de","sharedStoreState":"ok","lumoAssistantInstalled":"no"})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.resolvedLocale(30s); },
         R"({"resolvedAppLocale":"de","hasMeasurements":true,"appearance":"dark","localePreference":"de","sharedStoreState":"ok"})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.messages(QStringLiteral("de")); },
         R"({"locale":"de","messages":{"a":1}})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.messages(QStringLiteral("de")); }, R"({"locale":"de"})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.feedbackCompose({}, {}, {}, 30s); }, R"({"url":"u"})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.welcomeDone(30s); }, "{}"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.backupCreate({}, {}); }, "{}"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.backupRestore({}, {}); }, R"({"measurements":1.5})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.lumoOrigin(30s); }, R"({"fromLumo":true})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.setFetchPaused(true); }, "{}"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.fetchState(); }, R"({"paused":true})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.layout(30s); }, R"({"order":["emptyCharts"],"hidden":[]})"},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.snapshot(30s); }, "null"},
    };
    for (const auto& [operation, answer] : cases) {
        // The cases have no names, so the answer identifies a failing one.
        SCOPED_TRACE(answer);
        FakeCore core;
        // Not run through runAnswered, which would let the expected error escape from runTask.
        QCoro::Task<void> task = operation(core.client());
        core.answerNewest(answer);
        EXPECT_EQ(failureOf(std::move(task)), RPCError::invalidResult());
    }
}

TEST(CoreClientTest, CoreErrorsAndALostConnectionReachTheCallerUnchanged)
{
    FakeCore core;
    QCoro::Task<void> task = [](CoreClient c) -> QCoro::Task<void> { co_await c.profile(30s); }(core.client());
    // Code and message must both arrive as the core sent them, so that callers can tell one
    // refusal from another.
    core.refuseNewest(-32000, "SharedStoreLocked");
    EXPECT_EQ(failureOf(std::move(task)), RPCError(-32000, QStringLiteral("SharedStoreLocked")));

    QCoro::Task<void> query = [](CoreClient c) -> QCoro::Task<void> {
        co_await c.query(QStringLiteral("link.legacyImport"), JSONValue::Object());
    }(core.client());
    core.refuseNewest(-32601, "Method not found");
    EXPECT_EQ(failureOf(std::move(query)), RPCError(-32601, QStringLiteral("Method not found")));

    // From here on the connection is lost. A new call must fail at once with the same error and
    // without sending anything, hence the unchanged count below.
    core.connection()->failAll(RPCError::disconnected());
    const qsizetype sentBefore = core.sent().size();
    EXPECT_EQ(failureOf([](CoreClient c) -> QCoro::Task<void> { co_await c.guide(600s); }(core.client())),
              RPCError::disconnected());
    EXPECT_EQ(core.sent().size(), sentBefore);
}

// The lock and sync questions answer false instead of throwing, whether the answer is unknown or
// incomplete, the core refuses, or the connection is gone. Callers therefore can't tell a plain no
// from a failure.
TEST(CoreClientTest, TheTwoCheapQuestionsAnswerFalseOnAnyFailure)
{
    const Operation isLocked = [](CoreClient c) -> QCoro::Task<void> {
        const bool locked = co_await c.isLocked();
        EXPECT_FALSE(locked);
    };
    const Operation isSyncing = [](CoreClient c) -> QCoro::Task<void> {
        const bool syncing = co_await c.isSyncing();
        EXPECT_FALSE(syncing);
    };
    // Only the exact text locked counts: another letter case or an unknown state means not locked.
    for (const char* state : {"Locked", "newer"}) {
        SCOPED_TRACE(state);
        FakeCore core;
        runAnswered(core, isLocked, settingsAnswerWithState(state));
    }
    FakeCore core;
    // The answer lacks syncing. fetchState fails on a missing member, but this question turns that
    // into false.
    runAnswered(core, isSyncing, R"({"paused":false})");

    for (const Operation* operation : {&isLocked, &isSyncing}) {
        FakeCore refused;
        QCoro::Task<void> task = (*operation)(refused.client());
        refused.refuseNewest(-32000, "Busy");
        // An escaping error would be thrown here and fail the test, so finishing normally is part
        // of the check.
        TestSupport::runTask(std::move(task));

        FakeCore stopped;
        stopped.connection()->failAll(RPCError::disconnected());
        // Nothing can be answered on a lost connection; the call has to end by itself.
        TestSupport::runTask((*operation)(stopped.client()));
    }
}

// Each call must still wait one millisecond before its limit and time out on reaching it. Queries
// choose their limit by method name: link.legacyImport gets 25 s, while the spelling with a
// capital L gets the 10 s of an ordinary query, so the comparison is case-sensitive.
TEST(CoreClientTest, EachOperationKeepsItsTimeLimit)
{
    struct Case {
        const char* name;
        Operation run;
        std::optional<std::chrono::milliseconds> limit; // none: no limit at all
    };
    const Case cases[] = {
        {"hello", [](CoreClient c) -> QCoro::Task<void> { co_await c.hello(); }, 30s},
        {"messages", [](CoreClient c) -> QCoro::Task<void> { co_await c.messages(QStringLiteral("de")); }, 30s},
        {"caller's limit", [](CoreClient c) -> QCoro::Task<void> { co_await c.snapshot(45s); }, 45s},
        {"caller gives none", [](CoreClient c) -> QCoro::Task<void> { co_await c.settings(std::nullopt); },
         std::nullopt},
        {"backup", [](CoreClient c) -> QCoro::Task<void> { co_await c.backupCreate({}, {}); }, 600s},
        {"restore", [](CoreClient c) -> QCoro::Task<void> { co_await c.backupRestore({}, {}); }, 600s},
        {"fetch pause", [](CoreClient c) -> QCoro::Task<void> { co_await c.setFetchPaused(true); }, 10s},
        {"fetch state", [](CoreClient c) -> QCoro::Task<void> { co_await c.fetchState(); }, 10s},
        {"legacy import",
         [](CoreClient c) -> QCoro::Task<void> { co_await c.query(QStringLiteral("link.legacyImport"), {}); }, 25s},
        {"other letter case",
         [](CoreClient c) -> QCoro::Task<void> { co_await c.query(QStringLiteral("link.LegacyImport"), {}); }, 10s},
        {"sync action", [](CoreClient c) -> QCoro::Task<void> { co_await c.sync(); }, 120s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCore core;
        auto state = std::make_shared<Watch>();
        watch(c.run(core.client()), state);
        // A call with a limit of 30 s is checked at 29.999 s; one without a limit must still wait
        // after a whole day.
        const auto almost = c.limit ? *c.limit - 1ms : std::chrono::milliseconds(24h);
        core.clock.advance(almost);
        // Delivers pending events, so that a timeout that came too early would already have set
        // done.
        QCoreApplication::processEvents();
        EXPECT_FALSE(state->done);
        if (!c.limit) {
            core.connection()->failAll(RPCError::disconnected()); // lets the waiting call end
            continue;
        }
        core.clock.advance(1ms);
        // Waits instead of checking directly, since the coroutine may resume only once the event
        // loop has run.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return state->done; }));
        EXPECT_EQ(state->error, RPCError::timeout());
        EXPECT_EQ(core.sent().size(), 1); // a failed sync action sends no snapshot request
    }
}

// A sync sends two requests in a row: the sync action, then a snapshot that supplies the time. The
// outcome pairs the action's ok with that time. A snapshot that fails costs only the time and
// neither changes ok nor throws.
TEST(CoreClientTest, SyncReportsTheNewestTimeOfTheFollowingSnapshot)
{
    // Gives the inbox the newest time, so the expected stamp shows that the sources are compared.
    const JSONValue inboxLater = withMember(snapshotJSON(), {"sources", "lastInboxSyncAt"},
                                            JSONValue(QStringLiteral("2026-03-01T11:00:00.500Z")));
    struct Case {
        const char* name;
        const char* action;
        std::optional<JSONValue> snapshot; // none: the snapshot request times out
        SyncOutcome outcome;
    };
    const Case cases[] = {
        {"not ok, snapshot read", R"({"ok":false})", inboxLater, {false, QStringLiteral("2026-03-01T11:00:00.500Z")}},
         {"ok, snapshot times out", R"({"ok":true})", std::nullopt, {true, std::nullopt}},
         {"ok, snapshot unreadable", R"({"ok":true})", JSONValue::Object(), {true, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCore core;
        std::optional<SyncOutcome> outcome;
        auto state = std::make_shared<Watch>();
        // The result slot is passed as a pointer parameter, not captured: the lambda is a
        // temporary that is gone after this statement, while the coroutine goes on.
        watch(
            [](CoreClient client, std::optional<SyncOutcome>* result) -> QCoro::Task<void> {
                *result = co_await client.sync();
            }(core.client(), &outcome),
            state);
        core.answerNewest(c.action);
        // The second request goes out only after the first answer has been processed, so it has to
        // be waited for before it can be inspected or answered.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return core.sent().size() == 2; }));
        EXPECT_EQ(core.member(0, "params"), json(R"({"action":"sync"})"));
        EXPECT_EQ(core.member(1, "method"), JSONValue(QStringLiteral("settings.action")));
        EXPECT_EQ(core.member(1, "params"), json(R"({"action":"snapshot"})"));
        // Ten seconds are enough to end the snapshot request, so it runs under a limit of its own,
        // far below the 120 s of the action.
        if (c.snapshot)
            core.answerNewest(c.snapshot->serialize());
        else
            core.clock.advance(10s);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return state->done; }));
        // Neither a timeout nor an unreadable snapshot reaches the caller as an error.
        EXPECT_EQ(state->error, std::nullopt);
        EXPECT_EQ(outcome, c.outcome);
    }
}

// Stamps are compared as instants but returned in their original spelling. 11:00+01:00 and 10:00Z
// are the same instant, so whichever comes first in the list wins.
TEST(CoreClientTest, LatestPicksTheFirstOfTheNewestReadableStamps)
{
    struct Case {
        QList<QString> stamps;
        std::optional<QString> latest;
    };
    // 23:59:59-00:30 is 00:29:59Z on the next day, and the unreadable text before it is skipped.
    // Fractions count down to nanoseconds: .250000001 beats .25, which milliseconds would treat as
    // a tie won by the first. Unreadable are a date alone, a time without zone, an impossible
    // date, hour 24, a point without digits, a space instead of T, and an offset without a colon.
    // If none can be read, or the list is empty, there is no latest.
    const Case cases[] = {
        {{QStringLiteral("2026-03-01T10:00:00Z"), QStringLiteral("2026-03-01T11:00:00.500Z")},
          QStringLiteral("2026-03-01T11:00:00.500Z")},
         {{QStringLiteral("2026-03-01T10:00:00Z"), QStringLiteral("2026-03-01T11:00:00+01:00")},
           QStringLiteral("2026-03-01T10:00:00Z")},
          {{QStringLiteral("2026-03-01T11:00:00+01:00"), QStringLiteral("2026-03-01T10:00:00.000Z")},
            QStringLiteral("2026-03-01T11:00:00+01:00")},
           {{QStringLiteral("yesterday"), QStringLiteral("2026-02-28T23:59:59-00:30")},
             QStringLiteral("2026-02-28T23:59:59-00:30")},
            {{QStringLiteral("2026-03-01T10:00:00.25Z"), QStringLiteral("2026-03-01T10:00:00.250000001Z")},
              QStringLiteral("2026-03-01T10:00:00.250000001Z")},
             {{QStringLiteral("2026-03-01"),
                 QStringLiteral("2026-03-01T10:00:00"),
                     QStringLiteral("2026-02-30T10:00:00Z"),
                         QStringLiteral("2026-03-01T24:00:00Z"),
                                        QStringLiteral("2026-03-01T10:00:00.Z"),
                                                       QStringLiteral("2026-03-01 10:00:00Z"),
                                                                      QStringLiteral("2026-03-01T10:00:00+0100")},
                                                       std::nullopt},
                         {{}, std::nullopt},
                 };
    for (const Case& c : cases)
        EXPECT_EQ(CoreClient::latest(c.stamps), c.latest) << c.stamps.join(u' ').toStdString();
}

TEST(CoreSettingsBackendTest, SendsOverTheRunningCoresConnectionAndFailsWithoutOne)
{
    FakeCore core;
    bool running = true;
    // The backend gets its client through this function, which stands for the running core and
    // throws when there is none.
    CoreSettingsBackend backend([&]() -> QCoro::Task<CoreClient> {
        if (!running)
            throw std::runtime_error("the core is not running");
        co_return core.client();
    });

    QCoro::Task<LocaleResult> setting = backend.setLocale(QStringLiteral("en"), 30s);
    ASSERT_EQ(core.sent().size(), 1);
    EXPECT_EQ(core.member(0, "method"), JSONValue(QStringLiteral("locale.set")));
    EXPECT_EQ(core.member(0, "params"), json(R"({"preference":"en"})"));
    core.answerNewest(R"({"resolvedAppLocale":"en-US","localePreference":"en"})");
    // The resolved locale may be more specific than the preference, and the two are returned
    // separately.
    EXPECT_EQ(TestSupport::runTask(std::move(setting)), (LocaleResult{QStringLiteral("en-US"), QStringLiteral("en")}));

    // Affects the backend built earlier because it asks for the client anew on each call. The
    // function's exception reaches the caller with its own type, not as an RPCError.
    running = false;
    EXPECT_THROW(TestSupport::runTask(backend.snapshot(30s)), std::runtime_error);
    EXPECT_EQ(core.sent().size(), 1) << "nothing is sent while the core is not running";
}
