/*
 * Tests the settings pages of sources that sign in to an account, by building each page on the
 * fixture's store and working its buttons and fields. A click that starts an action leaves a
 * request pending in the fake backend; the test then plays the core, giving the action's answer
 * and the snapshot that follows it, and checks what the page shows next. The tests settle the fake
 * core between a click and a look at the requests. Pages are driven by three inputs: whether a
 * client is built in, the secrets status in the snapshot, and the guide, which loads separately.
 */
#include "SourcePageFixture.h"

#include "DodiZavudiApp/Settings/Components/HelpSection.h"
#include "DodiZavudiApp/Settings/Components/NumberedSteps.h"
#include "DodiZavudiApp/Settings/Components/SecretInput.h"
#include "DodiZavudiApp/Settings/SettingsDetail.h"
#include "DodiZavudiApp/SourceSettings/BrandButton.h"
#include "DodiZavudiApp/SourceSettings/OwnClientFields.h"
#include "DodiZavudiApp/SourceSettings/OwnClientSection.h"
#include "DodiZavudiApp/SourceSettings/SourcePages.h"
#include "DodiZavudiApp/SourceSettings/StravaSection.h"
#include "DodiZavudiApp/SourceSettings/WithingsHostsBlock.h"
#include "DodiZavudiApp/SourceSettings/WithingsSection.h"

#include "BramwickUI/Controls/Disclosure.h"

#include <QLineEdit>

using namespace DodiZavudiApp;
using DodiZavudiKit::JSONValue;
using DodiZavudiKit::OwnClientSource;
using DodiZavudiKit::WithingsHostsState;
using DodiZavudiUI::SettingsSection;
using TestSupport::FakeCore;

namespace {

// Both keys are present even when a field is empty, and the strings go in untrimmed. The tests
// compare whole payloads, so a dropped key or a trimmed blank fails them.
JSONValue ownPayload(const QString& id, const QString& secret)
{
    return JSONValue(JSONValue::Object{{QStringLiteral("id"), id}, {QStringLiteral("secret"), secret}});
}

// The table pins four rules. The note needs no built-in client; the disclosure is open without a
// built-in client or with an own one; connecting needs either client; disconnecting and fetching
// need a connection. With "built-in and own" the note is gone, yet the disclosure stays open
// because own is true.
TEST_F(SourcePageTest, WithingsPageFollowsItsClientsAndConnection)
{
    struct Case {
        const char* name;
        bool builtin;
        std::optional<SecretsStatus> secrets; // none: no snapshot
        const char* connection;
        bool note;
        bool open;
        bool connect, disconnect;
    };
    const auto secrets = [](bool own, bool connected) {
        SecretsStatus status;
        status.withingsOwn = own;
        status.withings = connected;
        return status;
    };
    const Case cases[] = {
        {"no client", false, secrets(false, false), "health.settings.disconnected", true, true, false, false},
        {"own client", false, secrets(true, false), "health.settings.disconnected", true, true, true, false},
        {"own client, connected", false, secrets(true, true), "health.settings.connected", true, true, true, true},
        {"built-in client", true, secrets(false, false), "health.settings.disconnected", false, false, true, false},
        {"built-in, connected", true, secrets(false, true), "health.settings.connected", false, false, true, true},
        {"built-in and own", true, secrets(true, false), "health.settings.disconnected", false, true, true, false},
        {"no snapshot, no built-in", false, std::nullopt, "health.settings.disconnected", true, true, false, false},
        {"no snapshot, built-in", true, std::nullopt, "health.settings.disconnected", false, false, true, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Each case gets a new store, so the snapshot of the case before cannot leak into the ones
        // that load none.
        remakeStore(item.builtin, false);
        if (item.secrets)
            loadSnapshot(withSecrets(*item.secrets));
        WithingsSection page(*store);
        EXPECT_TRUE(shows(page, item.connection));
        EXPECT_EQ(shows(page, "macos.withings.builtinLater"), item.note);
        EXPECT_EQ(page.ownExpanded(), item.open);
        EXPECT_EQ(named(page, "connect")->isEnabled(), item.connect);
        EXPECT_EQ(named(page, "disconnect")->isEnabled(), item.disconnect);
        // The fetch buttons follow the connection and not the client: in "built-in client"
        // connecting is enabled while all three fetches stay disabled.
        for (const char* fetch : {"health.withings.fetch", "health.withings.fetch90", "health.withings.fetchAll"})
            EXPECT_EQ(enabled(page, fetch), item.disconnect) << fetch;
        // Without a snapshot this is false, because the test of the optional comes before the
        // access to its value.
        const bool own = item.secrets && item.secrets->withingsOwn;
        EXPECT_EQ(shows(page, own ? "health.withings.clientIdSet" : "health.settings.clientId"), item.open)
            << "the fields live in the disclosure";
        // The fields are found in the closed cases too: a closed disclosure hides them but does
        // not remove them, so their prompts can be checked in every case.
        QLineEdit* id = clientIdField(page, SourceID::withings);
        QLineEdit* secret = clientSecretField(page, SourceID::withings);
        ASSERT_TRUE(id && secret);
        EXPECT_EQ(id->placeholderText(), own ? SecretInput::storedPrompt : "health.settings.clientId");
        EXPECT_EQ(secret->placeholderText(), own ? SecretInput::storedPrompt : "health.settings.clientSecret");
    }
}

// Follows one save from typing to the answer. Withings needs at least one field that is not blank.
// The fields are emptied when the action has run, whether or not it was accepted, but not when the
// store was too busy to start it.
TEST_F(SourcePageTest, OwnClientSaveSendsWhatWasTypedAndEmptiesTheFieldsOnceTheStoreRanIt)
{
    WithingsSection page(*store);
    QLineEdit* id = clientIdField(page, SourceID::withings);
    QLineEdit* secret = clientSecretField(page, SourceID::withings);
    Capsule* save = saveButton(page);
    ASSERT_TRUE(id && secret && save);
    EXPECT_FALSE(save->isEnabled());
    type(*id, " \n ");
    EXPECT_FALSE(save->isEnabled()) << "blank";
    // The id is cleared so that the secret alone has to enable the button: one filled field is
    // enough.
    type(*id, QString());
    type(*secret, QStringLiteral(" secret "));
    ASSERT_TRUE(save->isEnabled());
    // Return is pressed while the button is enabled, so the zero count below shows that the key is
    // not wired to saving, and not merely that saving was blocked.
    Q_EMIT id->returnPressed();
    Q_EMIT secret->returnPressed();
    FakeCore::settleAll();
    EXPECT_EQ(backend->count("withings-own"), 0) << "Return does not save";

    save->click();
    FakeCore::settleAll();
    ASSERT_TRUE(backend->pending("withings-own"));
    // The blanks around the secret arrive as typed, and the untouched id is sent as an empty
    // string.
    EXPECT_EQ(backend->pending("withings-own")->params.ifObject()->value("payload"), ownPayload("", " secret "));
    EXPECT_EQ(secret->text(), " secret ") << "kept while the save runs";
    EXPECT_FALSE(save->isEnabled());
    SecretsStatus stored;
    stored.withingsOwn = true;
    // The action is refused, but the snapshot after it says a client is stored. The prompts and
    // labels follow the snapshot and not the result of the action.
    backend->answer("withings-own", answer(false, QStringLiteral("refused")));
    backend->answer("snapshot", withSecrets(stored));
    EXPECT_EQ(secret->text(), QString()) << "emptied, the refused save included";
    EXPECT_FALSE(secret->isUndoAvailable()) << "no undo brings the secret back";
    EXPECT_EQ(secret->placeholderText(), SecretInput::storedPrompt);
    EXPECT_TRUE(shows(page, "health.withings.clientSecretSet"));

    // A save that finds the store busy keeps what was typed.
    type(*id, QStringLiteral("client"));
    backend->always("snapshot", withSecrets(stored));
    beginOtherAction();
    // Calls save() directly instead of clicking, so the test reaches the busy case whatever state
    // the button is in.
    page.findChild<OwnClientFields*>()->save();
    FakeCore::settleAll();
    // The one request counted is the earlier click; the second save sent nothing, so its text must
    // survive.
    EXPECT_EQ(backend->count("withings-own"), 1);
    EXPECT_EQ(id->text(), "client");
}

// Answers can arrive out of order. The block has to remember which check is the newest and ignore
// the others.
TEST_F(SourcePageTest, WithingsChecksTheHostsOnEveryVisitAndTheNewestCheckDecides)
{
    WithingsSection page(*store);
    EXPECT_EQ(backend->count("withings-hosts"), 0) << "not before it is shown";
    page.show();
    FakeCore::settleAll();
    // Hiding and showing the page makes a second visit while the first check is still unanswered,
    // so two requests are open at once.
    page.hide();
    page.show();
    FakeCore::settleAll();
    ASSERT_EQ(backend->count("withings-hosts"), 2);
    WithingsHostsBlock& hosts = *page.findChild<WithingsHostsBlock*>();
    EXPECT_EQ(hosts.stateText(), "health.withings.hostsChecking");
    // Index 1 is the newer request, answered first and with a failure. The older one then reports
    // success; if the last arrival won, the text would change from missing.
    FakeCore::answer(backend->call("withings-hosts", 1), answer(false));
    FakeCore::settleAll();
    EXPECT_EQ(hosts.stateText(), "health.withings.hostsMissing");
    EXPECT_TRUE(shows(page, "health.withings.hostsMissing"));
    FakeCore::answer(backend->call("withings-hosts", 0), answer(true));
    FakeCore::settleAll();
    EXPECT_EQ(hosts.stateText(), "health.withings.hostsMissing") << "the older answer is dropped";
    EXPECT_FALSE(store->notice()) << "no notice from the check";

    EXPECT_FALSE(titled(page, "health.withings.copyLine")) << "no guide yet";
    loadGuide();
    ASSERT_TRUE(titled(page, "health.withings.copyCommand"));
    titled(page, "health.withings.copyCommand")->click();
    EXPECT_EQ(host->trace.last(), "copy " + guide().withingsHostsCommand) << "copied, never run";
    // The pressed button changes its own title for a while, so the other one must still be found
    // under its normal title.
    EXPECT_TRUE(titled(page, "health.withings.copyLine")) << "only the pressed button confirms";
}

// Strava differs from Withings in three ways checked here: saving is allowed with both fields
// empty, the id prompt stays the same once a client is stored, and connecting is possible before
// any snapshot has loaded.
TEST_F(SourcePageTest, StravaPageConnectsWithTheBrandButtonAndSavesEvenEmptyFields)
{
    StravaSection page(*store);
    auto* brand = named<BrandButton>(page, "connect");
    EXPECT_EQ(brand->title(), "Connect with Strava");
    EXPECT_EQ(brand->accessibleName(), "Connect with Strava (health.strava.connect)");
    EXPECT_TRUE(shows(page, "Powered by Strava"));
    EXPECT_TRUE(brand->isEnabled()) << "no snapshot needed";
    EXPECT_FALSE(named(page, "disconnect")->isEnabled());
    EXPECT_TRUE(page.ownExpanded()) << "no built-in client";
    QLineEdit* id = clientIdField(page, SourceID::strava);
    QLineEdit* secret = clientSecretField(page, SourceID::strava);
    Capsule* save = saveButton(page);
    ASSERT_TRUE(id && secret && save);
    ASSERT_TRUE(save->isEnabled()) << "Strava saves with empty fields";

    save->click();
    FakeCore::settleAll();
    ASSERT_TRUE(backend->pending("strava-own"));
    // Empty fields are sent as empty strings, so the core and not the page decides what such a
    // save means.
    EXPECT_EQ(backend->pending("strava-own")->params.ifObject()->value("payload"), ownPayload("", ""));
    SecretsStatus stored;
    stored.stravaOwn = true;
    stored.strava = true;
    backend->answer("strava-own", answer(true, QStringLiteral("nothing changed")));
    backend->answer("snapshot", withSecrets(stored));
    EXPECT_TRUE(named(page, "disconnect")->isEnabled());
    EXPECT_TRUE(brand->isEnabled()) << "connected: sign in again";
    EXPECT_EQ(id->placeholderText(), "health.settings.clientId") << "the id prompt is never masked";
    EXPECT_EQ(secret->placeholderText(), SecretInput::storedPrompt);

    brand->click();
    FakeCore::settleAll();
    EXPECT_EQ(backend->count("strava-connect"), 1);
    // The request is left unanswered, which keeps the action running and the button disabled.
    EXPECT_FALSE(brand->isEnabled()) << "signing in";
}

TEST_F(SourcePageTest, StravaBrandButtonKeepsItsColourInBothAppearances)
{
    StravaSection page(*store);
    auto& environment = BramwickUI::Environment::install(&page);
    page.resize(520, 600);
    // The page is sized, shown and settled before the grab, so that the button has its real
    // geometry when the pixel position is worked out.
    page.show();
    settle();
    auto* brand = named<BrandButton>(page, "connect");
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        environment.set(BramwickUI::EnvironmentKeys::colorScheme,
                        std::optional(dark ? BramwickTokens::ColorScheme::dark : BramwickTokens::ColorScheme::light));
        const QImage shown = brand->grab().toImage();
        // Inside the capsule's rounded end, before the title.
        EXPECT_EQ(shown.pixelColor(4, shown.height() / 2).rgb(), QColor(0xFC, 0x4C, 0x02).rgb());
    }
}

// Of the four combinations only a built-in client without an own one starts closed. Both sources
// get the same flags, so one expectation serves both pages.
TEST_F(SourcePageTest, StravaAndWithingsDisclosuresStartOpenWithoutABuiltInClientOrWithAnOwnOne)
{
    for (const bool builtin : {false, true}) {
        for (const bool own : {false, true}) {
            SCOPED_TRACE(testing::Message() << "built-in " << builtin << ", own " << own);
            remakeStore(builtin, builtin);
            SecretsStatus secrets;
            secrets.stravaOwn = own;
            secrets.withingsOwn = own;
            loadSnapshot(withSecrets(secrets));
            // The snapshot is loaded before these temporary pages are built, so this checks the
            // state a page starts in and not a later update.
            EXPECT_EQ(StravaSection(*store).ownExpanded(), !builtin || own);
            EXPECT_EQ(WithingsSection(*store).ownExpanded(), !builtin || own);
        }
    }
}

// One walk through the life of a page, repeated for every source: no guide, guide loaded, own
// client stored, connected, disconnected. Connecting stays disabled until the snapshot reports an
// own client, since the store is made without built-in ones.
TEST_F(SourcePageTest, OwnClientPagesFollowTheirSourceAndTheGuide)
{
    for (const OwnClientSource source : DodiZavudiKit::allCases<OwnClientSource>()) {
        const QString raw = DodiZavudiKit::rawValue(source);
        SCOPED_TRACE(raw.toStdString());
        remakeStore(false, false);
        // The page is local to the loop body, so it is destroyed before the next round remakes the
        // store it was built on.
        OwnClientSection page(*store, source);
        EXPECT_TRUE(shows(page, "health.preview.noteAccount"));
        EXPECT_TRUE(shows(page, DodiZavudiKit::noteKey(source)));
        EXPECT_FALSE(enabled(page, "health." + raw + ".connect")) << "no own client";
        EXPECT_FALSE(enabled(page, "health.sync"));
        EXPECT_FALSE(titled(page, "health." + raw + ".copyRedirect")) << "no guide, no redirect rows";
        EXPECT_EQ(page.findChild<NumberedSteps*>()->steps().size(), 3);

        loadGuide();
        Capsule* copy = titled(page, "health." + raw + ".copyRedirect");
        ASSERT_TRUE(copy) << "the rows come with the guide";
        copy->click();
        EXPECT_EQ(host->trace.last(), "copy dodizavudi://oauth/" + raw);
        EXPECT_EQ(store->copiedKey(), raw + ".redirect");
        const QStringList steps = page.findChild<NumberedSteps*>()->steps();
        // The guide adds one step, taking the list from three to four, and the redirect step goes
        // in second place, at index 1.
        ASSERT_EQ(steps.size(), 4);
        EXPECT_EQ(steps.at(1), DodiZavudiKit::key(source, "redirect"));

        SecretsStatus secrets;
        loadSnapshot(withSecrets(secrets));
        EXPECT_FALSE(enabled(page, "health." + raw + ".connect"));
        // The flags of all three sources are set together so that the loop needs no switch. A
        // source added to the enum is looped over as well and needs its own flag here and in the
        // connected step below.
        secrets.ouraOwn = secrets.polarOwn = secrets.whoopOwn = true;
        loadSnapshot(withSecrets(secrets));
        EXPECT_TRUE(enabled(page, "health." + raw + ".connect"));
        EXPECT_FALSE(named(page, "disconnect")->isEnabled());
        QLineEdit* id = clientIdField(page, DodiZavudiKit::sourceID(source));
        ASSERT_TRUE(id);
        EXPECT_EQ(id->placeholderText(), SecretInput::storedPrompt);
        secrets.oura = secrets.polar = secrets.whoop = true;
        loadSnapshot(withSecrets(secrets));
        EXPECT_TRUE(shows(page, "health.settings.connected"));
        EXPECT_TRUE(named(page, "disconnect")->isEnabled());
        for (const char* fetch : {"health.sync", "health.withings.fetch90", "health.withings.fetchAll"})
            EXPECT_TRUE(enabled(page, fetch)) << fetch;
        EXPECT_TRUE(enabled(page, "health." + raw + ".connect")) << "connected: sign in again";

        // Queues the reply to the confirmation that disconnecting asks for. It has to be in place
        // before the click.
        host->confirmations = {true};
        named(page, "disconnect")->click();
        FakeCore::settleAll();
        ASSERT_TRUE(backend->pending("source-disconnect"));
        EXPECT_EQ(backend->pending("source-disconnect")->params.ifObject()->value("payload"),
                  JSONValue(JSONValue::Object{{QStringLiteral("source"), raw}}));
        backend->answer("source-disconnect", answer(true));
        backend->answer("snapshot", withSecrets({}));
    }
}

// Two sources share one page class, so a late answer could reach the wrong page. The Oura save is
// left open while the Polar page takes over, and only then answered.
TEST_F(SourcePageTest, APageReplacedWhileItsSaveWaitsIsLeftAlone)
{
    SettingsDetail detail({model(), *store}, sourceSettingsPages());
    model().setSettingsSection(SettingsSection::oura);
    settle();
    auto* oura = TestSupport::shownChild<OwnClientSection>(&detail);
    ASSERT_TRUE(oura);
    EXPECT_EQ(oura->source(), OwnClientSource::oura);
    QLineEdit* ouraId = clientIdField(*oura, SourceID::oura);
    Capsule* ouraSave = saveButton(*oura);
    ASSERT_TRUE(ouraId && ouraSave);
    type(*ouraId, QStringLiteral("oura-id"));
    ouraSave->click();
    FakeCore::settleAll();
    ASSERT_TRUE(backend->pending("oura-own"));

    model().setSettingsSection(SettingsSection::polar);
    settle();
    auto* polar = TestSupport::shownChild<OwnClientSection>(&detail);
    ASSERT_TRUE(polar);
    EXPECT_EQ(polar->source(), OwnClientSource::polar);
    QLineEdit* polarId = clientIdField(*polar, SourceID::polar);
    ASSERT_TRUE(polarId);
    EXPECT_EQ(polarId->text(), QString()) << "a fresh page";
    type(*polarId, QStringLiteral("polar-id"));

    backend->answer("oura-own", answer(true));
    backend->answer("snapshot", snapshot());
    settle();
    // Comparing pointers shows that the page was neither rebuilt nor swapped when the answer and
    // the new snapshot came in; a rebuilt page would have lost the typed id.
    ASSERT_EQ(TestSupport::shownChild<OwnClientSection>(&detail), polar);
    EXPECT_EQ(polarId->text(), "polar-id") << "the Oura answer leaves the Polar page alone";
}

} // namespace
