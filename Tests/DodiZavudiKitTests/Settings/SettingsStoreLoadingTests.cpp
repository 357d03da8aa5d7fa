/*
 * Checks how the settings store fills itself from the core and keeps up with events. A full load
 * asks for snapshot, units, profile, layout and guide one after another; an event either carries
 * its new value or makes the store ask again for what may have changed. The tests compare the
 * backend's list of call labels exactly, so a missing, extra or reordered request fails. The last
 * part checks the texts derived from the shared store's state in the snapshot.
 */
#include "SettingsStoreTestFixture.h"

#include <QSignalSpy>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

const RPCError coreDown = RPCError::disconnected();

UnitsState someUnits()
{
    UnitsState units;
    units.units.height = HeightUnit::ftin;
    return units;
}

} // namespace

TEST_F(SettingsStoreTest, LoadAsksForEverythingInTurnEvenWhenTheCoreFails)
{
    // With a standing failure for each label the load runs to its end unaided, which shows that
    // one failed step does not stop the following ones.
    for (const char* label : {"snapshot", "units", "profile", "layout", "guide"})
        backend->alwaysFail(QString::fromLatin1(label), coreDown);

    const auto loading = track(store->load());

    EXPECT_TRUE(loading.done());
    EXPECT_EQ(backend->labels(), QStringList({"snapshot", "units", "profile", "layout", "guide"}));
    for (qsizetype i = 0; i < 5; ++i)
        EXPECT_EQ(backend->at(i).limit, std::optional(std::chrono::milliseconds(30s)));
    // The units request also tells the core the Mac's own units, taken from the same setup the
    // store was built with.
    EXPECT_EQ(backend->at(1).params.ifObject()->value("mac"), setup().macUnits().encode());
    EXPECT_TRUE(store->snapshotLoadFailed());
    // With no earlier snapshot to fall back on, the failure gets a text; a failed reload over an
    // existing snapshot sets just the flag.
    EXPECT_EQ(store->snapshotLoadError(), QStringLiteral("Lumo failed"));
    // Each getter gives an optional, so the whole expression is false only if none of the four
    // holds a value.
    EXPECT_FALSE(store->units() || store->profile() || store->layout() || store->guide());
}

TEST_F(SettingsStoreTest, LoadWaitsForEachStepAndTakesTheAnswers)
{
    const auto loading = track(store->load());
    // One label means that the next request is not sent before the current one is answered; the
    // units request appears as soon as the snapshot arrives.
    EXPECT_EQ(backend->labels(), QStringList({"snapshot"}));
    backend->answer("snapshot", snapshot());
    EXPECT_EQ(backend->labels(), QStringList({"snapshot", "units"}));
    backend->answer("units", someUnits());
    backend->answer("profile", ProfileFields{});
    backend->answer("layout", DashboardLayout{{DashboardSectionID::sleep}, {}});
    backend->answer("guide", SettingsGuide{});

    EXPECT_TRUE(loading.done());
    EXPECT_EQ(store->snapshot(), snapshot());
    EXPECT_EQ(store->units(), someUnits());
    EXPECT_EQ(store->layout(), (DashboardLayout{{DashboardSectionID::sleep}, {}}));
    EXPECT_TRUE(store->guide());
    EXPECT_FALSE(store->snapshotLoadError());
}

TEST_F(SettingsStoreTest, AFailedLaterSnapshotKeepsTheOldOneWithoutAnErrorText)
{
    SettingsSnapshot first = snapshot();
    // A finished progress in the first snapshot makes it visible whether a failed reload wipes the
    // import state.
    first.importProgress = ImportProgress{ImportPhase::done, ImportInputKind::zip, 10, 10, false};
    loadSnapshot(first);
    ASSERT_EQ(store->importProgress(), first.importProgress);

    backend->alwaysFail("snapshot", RPCError::timeout());
    track(store->reloadSnapshot());

    EXPECT_EQ(store->snapshot(), first);
    EXPECT_EQ(store->importProgress(), first.importProgress);
    // The flag reports the failed reload while the old snapshot stays usable, so callers cannot
    // take a set flag to mean that there is no snapshot.
    EXPECT_TRUE(store->snapshotLoadFailed());
    EXPECT_FALSE(store->snapshotLoadError());

    // This replaces the standing failure, and the next successful reload clears the flag again.
    backend->always("snapshot", snapshot());
    track(store->reloadSnapshot());
    EXPECT_FALSE(store->snapshotLoadFailed());
    EXPECT_FALSE(store->importProgress()) << "the snapshot's progress replaces the old one";
}

TEST_F(SettingsStoreTest, ObservedFieldsSignalOnlyRealChanges)
{
    // The spies are bound to this store object, so the test must keep it and not build a new one
    // as the table tests do.
    QSignalSpy snapshotSpy(store.get(), &SettingsStore::snapshotChanged);
    QSignalSpy failedSpy(store.get(), &SettingsStore::snapshotLoadFailedChanged);
    QSignalSpy layoutSpy(store.get(), &SettingsStore::layoutChanged);
    backend->always("snapshot", snapshot());

    // Both reloads bring an equal snapshot: the first changes the field from none to a value, the
    // second changes nothing and must stay silent.
    track(store->reloadSnapshot());
    track(store->reloadSnapshot());
    EXPECT_EQ(snapshotSpy.count(), 1);
    EXPECT_EQ(failedSpy.count(), 0);

    const JSONValue layout = DashboardLayout{{DashboardSectionID::body}, {}}.encode();
    // The same rule holds for values that arrive with an event: the decoded layout is compared
    // before the signal goes out.
    track(store->handle("layout.changed", layout));
    track(store->handle("layout.changed", layout));
    EXPECT_EQ(layoutSpy.count(), 1);
}

TEST_F(SettingsStoreTest, FoldersAreNoneWhenUnsetOrEmpty)
{
    SettingsSnapshot loaded = snapshot();
    loaded.settings.healthInboxFolder = QString();
    loaded.settings.healthWorkoutFolder = QStringLiteral("/data/workouts");
    // Before a snapshot the folder is none, and an empty string in the settings must look the same
    // to callers.
    EXPECT_FALSE(store->inboxFolder());
    loadSnapshot(loaded);
    EXPECT_FALSE(store->inboxFolder());
    EXPECT_EQ(store->workoutFolder(), QStringLiteral("/data/workouts"));
}

TEST_F(SettingsStoreTest, TextFillsTheAppNameAndGivesMissingKeysBack)
{
    // The generic text comes out with the app name filled in. An unknown key comes back unchanged,
    // which is why many expectations in these tests are keys rather than sentences.
    EXPECT_EQ(store->text("macos.error.generic"), QStringLiteral("Lumo failed"));
    EXPECT_EQ(store->text("no.such.key"), QStringLiteral("no.such.key"));
}

namespace {

// The preferences before and after the event decide whether the language path is taken; the calls
// are the exact requests in their order, and an empty list means that the event is handled without
// asking the core.
struct EventCase {
    const char* name;
    QString event;
    JSONValue data;
    std::optional<QString> preferenceBefore; // none: no snapshot before the event
    QString preferenceAfter;
    QStringList calls;
};

JSONValue kind(JSONValue value) { return JSONValue(JSONValue::Object{{QStringLiteral("kind"), std::move(value)}}); }

// The phase is a free string so that a row can send one the store cannot decode, such as "paused".
JSONValue progress(const char* phase)
{
    return JSONValue(JSONValue::Object{
        {"phase", QString::fromLatin1(phase)}, {"inputKind", u"xml"}, {"readBytes", 5}, {"largeFile", false}});
}

} // namespace

TEST_F(SettingsStoreTest, EventsReloadWhatTheyName)
{
    const JSONValue layout = DashboardLayout{{DashboardSectionID::vitals}, {DashboardSectionID::sleep}}.encode();
    // A language change is found by comparing the old and new preference: de to en inserts
    // resolvedLocale, messages, a second snapshot and the guide between units and profile. Without
    // an earlier snapshot there is nothing to compare, so "en" alone does not trigger this. An
    // unknown, non-text or absent kind reloads just the snapshot. A valid layout is taken from the
    // event, a broken one is requested instead. A finished import reloads the snapshot;
    // undecodable progress is dropped.
    const EventCase cases[] = {
        {"data changed", "health.dataChanged", kind(u"whatever"), "de", "de", {"snapshot"}},
        {"profile", "settings.changed", kind(u"profile"), "de", "de", {"snapshot", "profile"}},
        {"settings, same language",
         "settings.changed",
         kind(u"settings"),
         "de",
         "de",
         {"snapshot", "units", "profile", "layout"}},
        {"settings, new language",
         "settings.changed",
         kind(u"settings"),
         "de",
         "en",
         {"snapshot", "units", "resolvedLocale", "messages", "snapshot", "guide", "profile", "layout"}},
        {"settings, no snapshot before",
         "settings.changed",
         kind(u"settings"),
         std::nullopt,
         "en",
         {"snapshot", "units", "profile", "layout"}},
        {"health kind", "settings.changed", kind(u"health"), "de", "de", {"snapshot"}},
        {"kind not a text", "settings.changed", kind(5), "de", "de", {"snapshot"}},
        {"no data", "settings.changed", JSONValue(), "de", "de", {"snapshot"}},
        {"layout", "layout.changed", layout, "de", "de", {}},
        {"broken layout", "layout.changed", kind(u"x"), "de", "de", {"layout"}},
        {"import running", "import.progress", progress("running"), "de", "de", {}},
        {"import done", "import.progress", progress("done"), "de", "de", {"snapshot"}},
        {"broken progress", "import.progress", progress("paused"), "de", "de", {}},
        {"startup progress", "startup.progress", kind(u"settings"), "de", "de", {}},
    };
    for (const EventCase& item : cases) {
        SCOPED_TRACE(item.name);
        // The backend is replaced before the store is built, so that the new store talks to the
        // backend whose calls are compared below.
        backend = std::make_shared<FakeSettingsBackend>();
        store = std::make_unique<SettingsStore>(setup());
        // The old preference must be loaded before the standing answers are set, since the event's
        // reload has to meet the new one.
        if (item.preferenceBefore)
            loadSnapshot(snapshot(*item.preferenceBefore));
        backend->always("snapshot", snapshot(item.preferenceAfter));
        backend->always("units", UnitsState{});
        backend->always("profile", ProfileFields{});
        backend->always("layout", DashboardLayout{});
        backend->always("guide", SettingsGuide{});
        backend->always("resolvedLocale", resolvedLocale(QStringLiteral("en-US")));
        backend->always("messages", Messages(QStringLiteral("en-US"), {}));

        const auto handling = track(store->handle(item.event, item.data));

        EXPECT_TRUE(handling.done());
        EXPECT_EQ(backend->labels(), item.calls);
    }
}

TEST_F(SettingsStoreTest, ALanguageChangeReplacesTheTextsAndTellsTheCallback)
{
    loadSnapshot(snapshot("de"));
    QList<Messages> told;
    store->setOnMessagesChanged([&](const Messages& messages) { told.append(messages); });
    const Messages english(QStringLiteral("en-US"), {{QStringLiteral("a"), QStringLiteral("A")}});

    // Nothing but the answers given below moves this along. The reloads that follow the messages
    // stay open, so the checks also show that the texts and the callback do not wait for them.
    track(store->handle("settings.changed", kind(u"settings")));
    backend->answer("snapshot", snapshot("en"));
    backend->answer("units", UnitsState{});
    backend->answer("resolvedLocale", resolvedLocale(QStringLiteral("en-US")));
    // The messages are requested for the resolved locale "en-US", not for the preference "en".
    EXPECT_EQ(backend->last("messages")->params, JSONValue(JSONValue::Object{{"locale", u"en-US"}}));
    backend->answer("messages", english);

    EXPECT_EQ(store->messages(), english);
    EXPECT_EQ(told, QList<Messages>{english});
}

TEST_F(SettingsStoreTest, ImportProgressEventsFollowTheSnapshot)
{
    loadSnapshot();
    track(store->handle("import.progress", progress("running")));
    ASSERT_TRUE(store->importProgress());
    EXPECT_EQ(store->importProgress()->phase, ImportPhase::running);

    // A failed phase ends the import and starts a snapshot reload. Until that is answered the
    // event's phase stays visible.
    track(store->handle("import.progress", progress("failed")));
    EXPECT_EQ(store->importProgress()->phase, ImportPhase::failed);
    backend->answer("snapshot", snapshot());
    EXPECT_FALSE(store->importProgress()) << "the snapshot after the import's end has the last word";
}

namespace {

struct SharedCase {
    const char* name;
    std::optional<SharedStoreState> state; // none: no snapshot
    std::optional<SharedLockReason> reason;
    bool assistant;
    bool keyUnavailable;
    std::optional<QString> notice;
    QString stateText;
    bool showsNote;
};

} // namespace

TEST_F(SettingsStoreTest, SharedStoreTextsFollowTheSnapshot)
{
    using enum SharedStoreState;
    const QString note = "health.settings.shared.note";
    // The underscore keeps this name apart from the enumerator that using enum brings into the
    // same scope.
    const QString locked_ = "health.settings.shared.locked";
    const QString unavailable = "health.settings.shared.unavailable";
    // The key counts as unavailable only for a locked store with that reason: a newer store with
    // the same reason stays read-only. A lock without a reason reads like one with the wrong key.
    // The state text is the notice where there is one and the plain note otherwise. The note shows
    // when there is a notice or the assistant is installed.
    const SharedCase cases[] = {
        {"no snapshot", std::nullopt, std::nullopt, false, false, std::nullopt, note, false},
        {"ok", ok, std::nullopt, false, false, std::nullopt, note, false},
        {"ok with assistant", ok, std::nullopt, true, false, std::nullopt, note, true},
        {"newer", newer, std::nullopt, false, false, "health.settings.shared.readOnly",
         "health.settings.shared.readOnly", true},
        {"locked, unavailable", locked, SharedLockReason::unavailable, false, true, unavailable, unavailable, true},
        {"locked, wrong key", locked, SharedLockReason::wrongKey, false, false, locked_, locked_, true},
        {"locked, no reason", locked, std::nullopt, false, false, locked_, locked_, true},
        {"unavailable but not locked", newer, SharedLockReason::unavailable, false, false,
         "health.settings.shared.readOnly", "health.settings.shared.readOnly", true},
        {"month corrupt", monthCorrupt, std::nullopt, false, false, "health.settings.shared.monthCorrupt",
         "health.settings.shared.monthCorrupt", true},
        {"profile corrupt", profileCorrupt, std::nullopt, false, false, "health.settings.shared.profileCorrupt",
         "health.settings.shared.profileCorrupt", true},
        {"manifest corrupt", manifestCorrupt, std::nullopt, false, false, "health.settings.shared.manifestCorrupt",
         "health.settings.shared.manifestCorrupt", true},
    };
    for (const SharedCase& item : cases) {
        SCOPED_TRACE(item.name);
        store = std::make_unique<SettingsStore>(setup());
        // The first row leaves the new store without a snapshot, which must read like a healthy
        // store.
        if (item.state) {
            SettingsSnapshot loaded = snapshot();
            loaded.sharedStoreState = *item.state;
            loaded.sharedLockReason = item.reason;
            loaded.lumoAssistantInstalled = item.assistant;
            loadSnapshot(loaded);
        }
        EXPECT_EQ(store->keyUnavailable(), item.keyUnavailable);
        EXPECT_EQ(store->sharedNotice(), item.notice);
        EXPECT_EQ(store->sharedStateText(), item.stateText);
        EXPECT_EQ(store->showsSharedNote(), item.showsNote);
    }
}
