/*
 * Checks the rules for health data sources: what can be connected, fetched or saved, and how
 * sign-ins, cancels and key changes travel to the core. Static tables are compared source by
 * source, while the actions run as coroutines against a fake backend whose answers the test gives
 * in a chosen order. That order matters most for overlapping calls, such as a cancel during a
 * sign-in or two host checks at once. An unanswered action keeps the store busy, which several
 * tests use to show that other actions are refused meanwhile.
 */
#include "DecodingTestSupport.h"
#include "SettingsStoreTestFixture.h"

#include "Platform/SystemLog.h"
#include "TestSupport/LogCapture.h"

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace std::chrono_literals;

namespace {

// The fields are filled by position, so this list has to follow the order and number of the flags
// in SecretsStatus; the text at the end stays null.
SecretsStatus allSecrets(bool set) { return {set, set, set, set, set, set, set, set, set, set, set, set, QString()}; }

} // namespace

TEST_F(SettingsStoreTest, SourceRulesPerSource)
{
    // One row holds what a source shows in three states: without a snapshot, with no secret set
    // and with all flags set.
    struct Row {
        SourceID source;
        const char* name;
        bool preview;
        bool fetchesAll;
        const char* connectedText; // with every flag set; without flags every source reads disconnected or key missing
        const char* keyLabelSet;
        bool ownClientLabel;
        bool connectsWithoutSnapshot;
        const char* busyWeek;
        const char* busyAll;
        const char* labelWeek;
    };
    using enum SourceID;
    const char* token = "health.ultrahuman.tokenSet";
    // Sources whose connected text is "disconnected" have nothing to sign in to, so even a full
    // set of flags leaves them unconnected. Only Ultrahuman has different busy texts for a week
    // and for everything, and only intervals.icu lacks the range for everything.
    const Row rows[] = {
        {apple_health, "Apple Health", false, true, "health.settings.disconnected", "health.ultrahuman.token", false,
         true, "health.apple_health.busy", "health.apple_health.busy", "health.sync"},
        {ultrahuman, "Ultrahuman", false, true, "health.settings.keySaved", token, false, true,
         "health.settings.busy.ultrahuman7", "health.settings.busy.ultrahumanAll", "health.ultrahuman.fetch"},
        {withings, "Withings", false, true, "health.settings.connected", token, true, false,
         "health.settings.busy.withings", "health.settings.busy.withings", "health.withings.fetch"},
        {rungap, "RunGap", false, true, "health.settings.disconnected", "health.ultrahuman.token", false, true,
         "health.rungap.busy", "health.rungap.busy", "health.sync"},
        {strava, "Strava", false, true, "health.settings.connected", token, true, true, "health.strava.busy",
         "health.strava.busy", "health.sync"},
        {oura, "Oura", true, true, "health.settings.connected", token, true, false, "health.oura.busy",
         "health.oura.busy", "health.sync"},
        {polar, "Polar", true, true, "health.settings.connected", token, true, false, "health.polar.busy",
         "health.polar.busy", "health.sync"},
        {whoop, "WHOOP", true, true, "health.settings.connected", token, true, false, "health.whoop.busy",
         "health.whoop.busy", "health.sync"},
        {health_connect, "Health Connect", true, true, "health.settings.disconnected", "health.ultrahuman.token", false,
         true, "health.health_connect.busy", "health.health_connect.busy", "health.sync"},
        {samsung_health, "Samsung Health", true, true, "health.settings.disconnected", "health.ultrahuman.token", false,
         true, "health.samsung_health.busy", "health.samsung_health.busy", "health.sync"},
        {intervals_icu, "intervals.icu", true, false, "health.settings.keySaved", "health.intervals.keySet", false,
         true, "health.intervals.busy", "health.intervals.busy", "health.sync"},
    };
    // A source added to the enum without a row here fails at once instead of going untested.
    ASSERT_EQ(std::size(rows), allCases<SourceID>().size());

    SettingsSnapshot unset = snapshot();
    SettingsSnapshot set = snapshot();
    set.secrets = allSecrets(true);
    for (const Row& row : rows) {
        const SourceID source = row.source;
        SCOPED_TRACE(rawValue(source).toStdString());
        store = std::make_unique<SettingsStore>(setup());
        EXPECT_EQ(SettingsStore::sourceName(source), QString::fromUtf8(row.name));
        EXPECT_EQ(SettingsStore::isPreviewSource(source), row.preview);
        EXPECT_EQ(SettingsStore::fetchRanges(source).contains(FetchRange::all), row.fetchesAll);
        EXPECT_EQ(SettingsStore::fetchBusyKey(source, FetchRange::week), QString::fromLatin1(row.busyWeek));
        EXPECT_EQ(SettingsStore::fetchBusyKey(source, FetchRange::all), QString::fromLatin1(row.busyAll));
        EXPECT_EQ(SettingsStore::fetchLabelKey(source, FetchRange::week), QString::fromLatin1(row.labelWeek));
        // The labels for a quarter and for everything are shared by all sources; just the week
        // label differs between them.
        EXPECT_EQ(SettingsStore::fetchLabelKey(source, FetchRange::quarter), QStringLiteral("health.withings.fetch90"));
        EXPECT_EQ(SettingsStore::fetchLabelKey(source, FetchRange::all), QStringLiteral("health.withings.fetchAll"));

        // Without a snapshot nothing is connected or fetchable. Connecting is still offered where
        // no client of the user's own has to be known first.
        EXPECT_FALSE(store->isConnected(source));
        EXPECT_FALSE(store->canFetch(source));
        EXPECT_EQ(store->canConnect(source), row.connectsWithoutSnapshot);

        loadSnapshot(unset);
        // Comparing through string_view compares the characters; two plain char pointers would be
        // compared by address.
        const bool keyed = row.connectedText == std::string_view("health.settings.keySaved");
        EXPECT_EQ(store->connectionText(source), keyed ? QStringLiteral("health.settings.keyMissing")
                                                       : QStringLiteral("health.settings.disconnected"));
        EXPECT_EQ(store->clientIdLabel(source), QStringLiteral("health.settings.clientId"));

        // The same store takes the second snapshot, so its answers must follow the new flags and
        // keep nothing from the first.
        loadSnapshot(set);
        // For these sources the same condition decides connected, fetchable and disconnectable, so
        // one value serves all three checks.
        const bool connectable = row.connectedText != std::string_view("health.settings.disconnected");
        EXPECT_EQ(store->isConnected(source), connectable);
        EXPECT_EQ(store->canFetch(source), connectable);
        EXPECT_EQ(store->canDisconnect(source), connectable);
        EXPECT_EQ(store->hasOwnClient(source), row.ownClientLabel);
        EXPECT_TRUE(store->canConnect(source));
        EXPECT_EQ(store->connectionText(source), QString::fromLatin1(row.connectedText));
        EXPECT_EQ(store->keyLabel(source), QString::fromLatin1(row.keyLabelSet));
        EXPECT_EQ(store->clientIdLabel(source), row.ownClientLabel ? QStringLiteral("health.withings.clientIdSet")
                                                                   : QStringLiteral("health.settings.clientId"));
        EXPECT_EQ(store->clientSecretLabel(source),
                  row.ownClientLabel ? QStringLiteral("health.withings.clientSecretSet")
                                     : QStringLiteral("health.settings.clientSecret"));
    }
}

TEST_F(SettingsStoreTest, WithingsConnectsWithTheCoresOwnClientOrTheUsersOwn)
{
    EXPECT_FALSE(store->canConnect(SourceID::withings));
    SettingsSnapshot own = snapshot();
    // The user's own client is enough on its own; the built-in one is not set in this store.
    own.secrets.withingsOwn = true;
    loadSnapshot(own);
    EXPECT_TRUE(store->canConnect(SourceID::withings));

    SettingsStore::Setup builtin = setup();
    // With a built-in client the new store can connect even though it has not loaded a snapshot.
    builtin.builtinWithings = true;
    store = std::make_unique<SettingsStore>(builtin);
    EXPECT_TRUE(store->canConnect(SourceID::withings));
    // The action is never answered, so the store stays busy for the check that follows.
    track(store->run("sync", std::nullopt, std::nullopt, "k"));
    EXPECT_FALSE(store->canConnect(SourceID::withings)) << "nothing connects while an action runs";
}

TEST_F(SettingsStoreTest, SavingRulesTrimOnlyForTheCheck)
{
    // Strava may be saved with both fields empty. For Oura one field with visible characters is
    // enough, so two spaces with "s" pass, while a blank id with a blank secret does not.
    EXPECT_TRUE(store->canSaveOwnClient(SourceID::strava, "", ""));
    EXPECT_TRUE(store->canSaveOwnClient(SourceID::oura, "  ", "s"));
    EXPECT_FALSE(store->canSaveOwnClient(SourceID::oura, " \n", "\t "));
    EXPECT_TRUE(store->canSaveKey(" k "));
    EXPECT_FALSE(store->canSaveKey(" \n "));
    // The same sources with good values are now refused, so being busy is the only reason left.
    track(store->run("sync", std::nullopt, std::nullopt, "k"));
    EXPECT_FALSE(store->canSaveOwnClient(SourceID::strava, "id", "secret"));
    EXPECT_FALSE(store->canSaveKey("key"));
}

TEST_F(SettingsStoreTest, RedirectsComeFromTheGuide)
{
    EXPECT_FALSE(store->redirectURI(SourceID::oura));
    track(store->reloadGuide());
    // The three redirects belong to Oura, Polar and WHOOP in this order; Withings has none even
    // with a guide loaded.
    backend->answer("guide", SettingsGuide{"", "", {"o", "p", "w"}, "{}", {}});
    EXPECT_EQ(store->redirectURI(SourceID::oura), QStringLiteral("o"));
    EXPECT_EQ(store->redirectURI(SourceID::polar), QStringLiteral("p"));
    EXPECT_EQ(store->redirectURI(SourceID::whoop), QStringLiteral("w"));
    EXPECT_FALSE(store->redirectURI(SourceID::withings));
}

TEST_F(SettingsStoreTest, SignInRunsTheConnectActionAndEndsIdle)
{
    backend->always("snapshot", snapshot());
    const auto signingIn = track(store->connect(SourceID::strava));
    // The source being connected is kept apart from the general busy text, and both are set as
    // soon as the request is out.
    EXPECT_EQ(store->connecting(), SourceID::strava);
    EXPECT_EQ(store->busy(), QStringLiteral("health.settings.busy.connect"));
    // A sign-in gets 200 seconds, far more than the 30 given to its cancel call.
    EXPECT_EQ(backend->last("strava-connect")->limit, std::optional(std::chrono::milliseconds(200s)));
    EXPECT_EQ(backend->last("strava-connect")->params, json(R"({"action": "strava-connect"})"));

    // A refusal is an ordinary answer, not a failed call: it ends the sign-in and its message
    // becomes an error notice.
    backend->answer("strava-connect", answer(false, QStringLiteral("refused")));
    EXPECT_TRUE(signingIn.done());
    EXPECT_FALSE(store->connecting());
    EXPECT_EQ(store->notice(), QStringLiteral("refused"));
    EXPECT_TRUE(store->noticeIsError());
}

TEST_F(SettingsStoreTest, CancellingASignIn)
{
    // Two calls are open at once, and the rows vary which is answered first and how the cancel
    // ends.
    struct Case {
        const char* name;
        bool signInAnswersFirst;
        std::optional<bool> cancelOk; // none: the cancel call fails
        std::optional<SourceID> connectingAfterCancel;
        std::optional<QString> noticeAtEnd;
    };
    // A cancel the core accepts discards the sign-in's outcome in either order. A cancel that is
    // refused or fails changes nothing: the sign-in stays active if it still runs, and its outcome
    // is shown, at once or as soon as the cancel has ended.
    const Case cases[] = {
        {"accepted, sign-in ends later", false, true, std::nullopt, std::nullopt},
        {"accepted after the sign-in ended", true, true, std::nullopt, std::nullopt},
        {"refused after the sign-in ended: its notice shows", true, false, std::nullopt, QStringLiteral("signed in")},
         {"refused while signing in", false, false, SourceID::oura, QStringLiteral("signed in")},
          {"cancel call fails while signing in", false, std::nullopt, SourceID::oura, QStringLiteral("signed in")},
         };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        backend = std::make_shared<FakeSettingsBackend>();
        store = std::make_unique<SettingsStore>(setup());
        backend->always("snapshot", snapshot());

        const auto signingIn = track(store->connect(SourceID::oura));
        const auto cancelling = track(store->cancelLogin());
        track(store->cancelLogin());
        EXPECT_EQ(backend->count("oauth-cancel"), 1) << "a second cancel while the first waits does nothing";
        EXPECT_EQ(backend->last("oauth-cancel")->limit, std::optional(std::chrono::milliseconds(30s)));

        // The sign-in's outcome arrives before it is known whether the cancel succeeded, so the
        // store has to keep it without showing it.
        if (item.signInAnswersFirst) {
            backend->answer("oura-connect", answer(true, QStringLiteral("signed in")));
            EXPECT_FALSE(store->notice()) << "held back while cancelling";
        }
        if (item.cancelOk)
            backend->answer("oauth-cancel", answer(*item.cancelOk));
        else
            backend->fail("oauth-cancel", RPCError::timeout());
        EXPECT_TRUE(cancelling.done());
        // After an accepted cancel the source is cleared although the connect call is still open;
        // its late answer must then bring back neither the source nor a notice.
        if (!item.signInAnswersFirst) {
            EXPECT_EQ(store->connecting(), item.connectingAfterCancel);
            backend->answer("oura-connect", answer(true, QStringLiteral("signed in")));
        }
        EXPECT_TRUE(signingIn.done());
        EXPECT_FALSE(store->connecting());
        EXPECT_EQ(store->notice(), item.noticeAtEnd);
        EXPECT_FALSE(store->isBusy());

        // The next sign-in starts clean: its outcome is shown, not held back.
        track(store->connect(SourceID::oura));
        backend->answer("oura-connect", answer(false, QStringLiteral("next")));
        EXPECT_EQ(store->notice(), QStringLiteral("next"));
    }
}

TEST_F(SettingsStoreTest, AFailedSignInWhileCancelledIsHeldBackToo)
{
    backend->always("snapshot", snapshot());
    track(store->connect(SourceID::strava));
    track(store->cancelLogin());
    // The failure comes while the cancel is open and is kept like an answer. When the cancel fails
    // too, the sign-in was not cancelled, so its error appears.
    backend->fail("strava-connect", RPCError::disconnected());
    EXPECT_FALSE(store->notice());
    backend->fail("oauth-cancel", RPCError::disconnected());
    EXPECT_EQ(store->notice(), QStringLiteral("macos.error.disconnected"));
    EXPECT_TRUE(store->noticeIsError());
}

TEST_F(SettingsStoreTest, CancelWithoutASignInDoesNothing)
{
    track(store->cancelLogin());
    EXPECT_TRUE(backend->labels().isEmpty());
}

TEST_F(SettingsStoreTest, DisconnectAsksFirst)
{
    backend->always("snapshot", snapshot());
    // No confirmation is prepared, so the question is asked and nothing goes to the core.
    track(store->disconnect(SourceID::strava));
    EXPECT_EQ(host->trace, QStringList{"confirm disconnect Strava? [health.settings.disconnect destructive]"});
    EXPECT_TRUE(backend->labels().isEmpty());

    // With one prepared yes the same call goes through, and the payload names the source by its
    // raw value.
    host->confirmations = {true};
    track(store->disconnect(SourceID::strava));
    EXPECT_EQ(backend->last("source-disconnect")->params,
              json(R"({"action": "source-disconnect", "payload": {"source": "strava"}})"));
}

TEST_F(SettingsStoreTest, OwnClientsAndKeysGoToTheCoreAsTypedAndAreNotLogged)
{
    // The capture has to exist before the first save, or messages logged by the saves would be
    // missed.
    Platform::LogCapture log;
    backend->always("snapshot", snapshot());
    // A refusal from the core is used on purpose here: the result tells whether the action ran,
    // not whether the core agreed.
    backend->always("polar-own", answer(false, QStringLiteral("refused")));
    backend->always("ultrahuman", answer(true));
    backend->always("intervals-key", answer(true));

    // The spaces and the line break must arrive unchanged; trimming serves the check for blank
    // input and does not alter what is sent.
    const auto own = track(store->saveOwnClient(SourceID::polar, " id ", " s3cret\n"));
    EXPECT_TRUE(own.done() && own.result()) << "true once the action ran, whatever the core said";
    EXPECT_EQ(backend->last("polar-own")->params,
              json(R"({"action": "polar-own", "payload": {"id": " id ", "secret": " s3cret\n"}})"));

    const auto ultrahuman = track(store->saveKey(SourceID::ultrahuman, " tok "));
    EXPECT_TRUE(ultrahuman.result());
    EXPECT_EQ(backend->last("ultrahuman")->params, json(R"({"action": "ultrahuman", "payload": " tok "})"));
    EXPECT_EQ(backend->last("ultrahuman")->limit, std::optional(std::chrono::milliseconds(600s)));
    // Each keyed source has its own action name, and the key itself is the whole payload.
    track(store->saveKey(SourceID::intervals_icu, "ik"));
    EXPECT_EQ(backend->last("intervals-key")->params, json(R"({"action": "intervals-key", "payload": "ik"})"));

    // Clearing the calls makes the empty list below prove that the Withings key was not sent under
    // any action.
    backend->clearCalls();
    const auto other = track(store->saveKey(SourceID::withings, "wk"));
    EXPECT_FALSE(other.result()) << "another source's key must not replace the Ultrahuman token";
    EXPECT_TRUE(backend->labels().isEmpty());

    // The secrets are searched without their surrounding spaces, so a trimmed copy would be found
    // as well. This is a plain substring search: an unrelated log message that happens to contain
    // "ik" or "tok" fails too.
    for (const Platform::LogRecord& record : log.records())
        for (const char* secret : {"s3cret", "tok", "ik", "wk"})
            EXPECT_FALSE(record.message.contains(QString::fromLatin1(secret))) << record.message.toStdString();
}

TEST_F(SettingsStoreTest, SavesAreRefusedWhileBusy)
{
    // This action stays open for the whole test, and the saves and the sign-in below meet a busy
    // store.
    track(store->run("sync", std::nullopt, std::nullopt, "k"));
    EXPECT_FALSE(track(store->saveOwnClient(SourceID::oura, "i", "s")).result());
    EXPECT_FALSE(track(store->saveKey(SourceID::ultrahuman, "k")).result());
    track(store->connect(SourceID::strava));
    EXPECT_FALSE(store->connecting());
    // Refused actions are dropped rather than queued, so the one label is that of the running
    // action.
    EXPECT_EQ(backend->labels(), QStringList{"sync"});
}

TEST_F(SettingsStoreTest, FetchSendsTheRangeUnderItsBusyText)
{
    backend->always("snapshot", snapshot());
    // A week and a quarter are sent as 7 and 90 days, while everything is sent as a flag without a
    // number of days.
    const std::pair<FetchRange, const char*> cases[] = {
        {FetchRange::week, R"({"action": "source-sync", "payload": {"source": "ultrahuman", "days": 7}})"},
        {FetchRange::quarter, R"({"action": "source-sync", "payload": {"source": "ultrahuman", "days": 90}})"},
        {FetchRange::all, R"({"action": "source-sync", "payload": {"source": "ultrahuman", "all": true}})"},
    };
    for (const auto& [range, params] : cases) {
        track(store->fetch(SourceID::ultrahuman, range));
        EXPECT_EQ(store->busy(), SettingsStore::fetchBusyKey(SourceID::ultrahuman, range));
        EXPECT_EQ(backend->last("source-sync")->params, json(params));
        // The answer frees the runner; without it the next range would be refused.
        backend->answer("source-sync", answer(true));
    }
}

TEST_F(SettingsStoreTest, TheWithingsReturnIsTakenOnlyDuringItsSignIn)
{
    backend->always("snapshot", snapshot());
    const QString url = QStringLiteral("dodizavudi://withings?code=c&state=s");

    // The return is refused first with no sign-in at all and then during one for another source,
    // and neither attempt reaches the core.
    EXPECT_FALSE(track(store->completeWithings(url)).result());
    track(store->connect(SourceID::strava));
    EXPECT_FALSE(track(store->completeWithings(url)).result());
    EXPECT_EQ(backend->count("withingsComplete"), 0);
    // This ends the Strava sign-in so that the Withings ones in the loop can start.
    backend->answer("strava-connect", answer(true));

    struct Case {
        const char* name;
        std::optional<ActionResult> answer; // none: the call fails with a time-out
        bool result;
        QString notice;
    };
    // An ok answer without a message leaves the notice that was there, here the one from the
    // failed units save. A refusal without a message gets a fixed text, and a failed call gets the
    // text for its error.
    const Case cases[] = {
        {"ok without message keeps the notice", answer(true), true, "health.units.saveFailed"},
        {"ok with message", answer(true, QStringLiteral("connected")), true, "connected"},
         {"refused without message", answer(false), false, "main.oauth.invalidCallback"},
         {"failed", std::nullopt, false, "macos.error.timeout"},
        };
    // This failure plants a known notice before each case, so that keeping a notice can be told
    // apart from having none.
    backend->alwaysFail("setUnits", RPCError::disconnected());
    backend->always("profile", ProfileFields{});
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        track(store->connect(SourceID::withings));
        track(store->setUnits({})); // leaves an error notice behind
        // The connect and units calls are forgotten here, so the label list below covers just the
        // completion and its reload.
        backend->clearCalls();

        const auto completing = track(store->completeWithings(url));
        EXPECT_EQ(backend->last("withingsComplete")->params, JSONValue(JSONValue::Object{{"url", url}}));
        EXPECT_EQ(backend->last("withingsComplete")->limit, std::optional(std::chrono::milliseconds(30s)));
        if (item.answer)
            backend->answer("withingsComplete", *item.answer);
        else
            backend->fail("withingsComplete", RPCError::timeout());
        EXPECT_EQ(backend->labels(), QStringList({"withingsComplete", "snapshot"}))
            << "the snapshot is reloaded in every case";
        EXPECT_EQ(completing.result(), item.result);
        EXPECT_EQ(store->notice(), item.notice);
        // The connect action has been open through the whole case; it has to end before the next
        // case can start its own.
        backend->answer("withings-connect", answer(true));
    }
}

TEST_F(SettingsStoreTest, WithingsHostCheck)
{
    struct Case {
        std::optional<bool> ok;
        WithingsHostsState state;
    };
    // All three cases share one store, so from the second on the check must go back from a
    // finished state to checking.
    for (const Case& item : {Case{true, WithingsHostsState::ok}, Case{false, WithingsHostsState::missing},
                             Case{std::nullopt, WithingsHostsState::missing}}) {
        track(store->withingsSectionOpened());
        EXPECT_EQ(store->withingsHosts(), WithingsHostsState::checking);
        EXPECT_EQ(backend->last("withings-hosts")->limit, std::optional(std::chrono::milliseconds(30s)));
        if (item.ok)
            backend->answer("withings-hosts", answer(*item.ok));
        else
            backend->fail("withings-hosts", RPCError::disconnected());
        EXPECT_EQ(store->withingsHosts(), item.state);
        // Even a failed call shows up only as missing hosts and not as an error notice.
        EXPECT_FALSE(store->notice());
    }
}

TEST_F(SettingsStoreTest, TheNewestWithingsHostCheckDecidesWhateverOrderTheAnswersComeIn)
{
    // Opening the section twice starts two checks, and the second does not wait for or replace the
    // first call.
    track(store->withingsSectionOpened());
    track(store->withingsSectionOpened());
    ASSERT_EQ(backend->count("withings-hosts"), 2);
    // Both calls have the same label, so they are picked by the order in which they were sent and
    // answered one by one.
    const auto older = backend->call("withings-hosts", 0);
    const auto newer = backend->call("withings-hosts", 1);
    FakeSettingsBackend::answer(newer, answer(true));
    // The store's state is read after the pending work has been settled, or the check could run
    // before the answer has been taken in.
    FakeSettingsBackend::settleAll();
    EXPECT_EQ(store->withingsHosts(), WithingsHostsState::ok);
    FakeSettingsBackend::answer(older, answer(false));
    FakeSettingsBackend::settleAll();
    EXPECT_EQ(store->withingsHosts(), WithingsHostsState::ok) << "the older check's late answer is dropped";

    // Calls are not cleared in between, so this pair has the numbers 2 and 3.
    track(store->withingsSectionOpened());
    track(store->withingsSectionOpened());
    // This time the older check ends first and with a failure, which must not set the state to
    // missing while the newer one is still open.
    backend->fail(backend->call("withings-hosts", 2), RPCError::timeout());
    FakeSettingsBackend::settleAll();
    EXPECT_EQ(store->withingsHosts(), WithingsHostsState::checking) << "the newest check still runs";
    // The newest check alone settles the state, here from checking to missing.
    FakeSettingsBackend::answer(backend->call("withings-hosts", 3), answer(false));
    FakeSettingsBackend::settleAll();
    EXPECT_EQ(store->withingsHosts(), WithingsHostsState::missing);
}
