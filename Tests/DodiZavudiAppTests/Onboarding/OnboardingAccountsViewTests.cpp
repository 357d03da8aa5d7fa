/*
 * Drives the onboarding's account page with scripted core answers: a test selects a tile, fills in
 * the form that opens, saves or signs in, and then compares the view, the flow and the calls the
 * core received. Answers are mostly queued on the settings backend by method name before the
 * action starts, and FakeCore::settleAll lets the waiting tasks run on. The view reports through
 * two callbacks that only append to lists, so a missing or doubled report shows at once. A success
 * is expected only when an account goes from not connected to connected.
 */
#include "OnboardingWindowFixture.h"

#include "DodiZavudiApp/Onboarding/OnboardingAccountsView.h"
#include "DodiZavudiApp/Onboarding/OnboardingField.h"
#include "TestSupport/AccessibleLookup.h"

#include <QLineEdit>

using namespace OnboardingTest;
using namespace Qt::StringLiterals;

namespace {

class OnboardingAccountsViewTest : public OnboardingWindowTest {
protected:
    void SetUp() override
    {
        // The settings store and its first snapshot come before the view, which is given the store
        // by dereferencing it.
        makeSettings(false, true);
        loadSnapshot(snapshot());
        // Sends the flow's question about the data's origin to the fixture's model, where a test
        // can set the answer and count the loads.
        flow.setLumoOriginLoader([this]() -> QCoro::Task<LumoOrigin> { return model.lumoOrigin(); });
        view = std::make_unique<OnboardingAccountsView>(
            OnboardingTexts{
                [this](const QString& key, const Messages::Values& values) { return settings->text(key, values); }},
            flow, *settings, [this](OnboardingSource source) { successes.append(source); },
            [this](SourceID source) { guides.append(source); });
    }

    // Changes only the secrets of a copy of the base snapshot, so a test names just the accounts
    // that differ.
    SettingsSnapshot with(std::function<void(SecretsStatus&)> change)
    {
        SettingsSnapshot s = snapshot();
        change(s.secrets);
        return s;
    }

    // The form's parts, by the labels a reader hears for them; the form is made anew for each account.
    QLineEdit* field(const QString& key, const Messages::Values& values = {}) const
    {
        return TestSupport::widgetNamed<QLineEdit>(view.get(), settings->text(key, values));
    }
    QLineEdit* keyField(SourceID source) const
    {
        // The label contains the source's name, so the key form of a different source does not
        // match.
        return field(u"macos.onboarding.accounts.keyLabel"_s, {{u"name"_s, SettingsStore::sourceName(source)}});
    }
    QLineEdit* clientIdField() const { return field(u"macos.onboarding.accounts.clientId"_s); }
    QLineEdit* clientSecretField() const { return field(u"macos.onboarding.accounts.clientSecret"_s); }
    QWidget* formButton(const QString& key) const
    {
        // Asking for the button role keeps other widgets with the same words out of the search.
        return TestSupport::widgetNamed(view.get(), settings->text(key), QAccessible::Button);
    }

    // Declared before the view that works on it, so the view is destroyed first.
    OnboardingFlow flow{false, false, false};
    std::unique_ptr<OnboardingAccountsView> view;
    QList<OnboardingSource> successes;
    QList<SourceID> guides;
};

} // namespace

// Follows one typed key: it survives a second click on its own tile, is emptied by the save, and
// the error the save left behind goes away with the next tile.
TEST_F(OnboardingAccountsViewTest, ANewTileEmptiesTheFieldsAndTheNotice)
{
    ASSERT_TRUE(view->tile(SourceID::withings));
    EXPECT_FALSE(view->formKind());
    view->select(SourceID::ultrahuman);
    ASSERT_EQ(view->formKind(), OnboardingAccountForm::key);
    QLineEdit* key = keyField(SourceID::ultrahuman);
    QWidget* saveButton = formButton(u"macos.onboarding.accounts.save"_s);
    ASSERT_TRUE(key && saveButton);
    // Spaces alone count as no key. The check ignores surrounding blanks, but the text itself is
    // left as typed.
    key->setText(QStringLiteral("  "));
    EXPECT_FALSE(view->canSaveKey());
    key->setText(QStringLiteral(" abc \n"));
    EXPECT_TRUE(view->canSaveKey());
    EXPECT_TRUE(saveButton->isEnabled());
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);

    // The same tile again keeps what was typed.
    view->select(SourceID::ultrahuman);
    key = keyField(SourceID::ultrahuman);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->text(), QStringLiteral(" abc \n"));

    // Answers are kept by method name, so the snapshot for the reload may be queued ahead of the
    // answer to the save.
    settingsBackend->next(QStringLiteral("snapshot"), snapshot());
    settingsBackend->next(QStringLiteral("ultrahuman"), ActionResult{false, QStringLiteral("bad key")});
    auto save = view->saveKey(SourceID::ultrahuman);
    FakeCore::settleAll();
    ASSERT_TRUE(settingsBackend->call(QStringLiteral("ultrahuman")));
    // Handed over exactly as typed, and gone after the store took it, whatever the core said.
    EXPECT_EQ(settingsBackend->call(QStringLiteral("ultrahuman"))
                                        ->params.ifObject()
                                        ->value(QStringLiteral("payload")), JSONValue(QStringLiteral(" abc \n")));
    EXPECT_TRUE(keyField(SourceID::ultrahuman)->text().isEmpty());
    // A refused key still ends the waiting; the core's text becomes the notice and no success is
    // reported.
    EXPECT_FALSE(flow.isWaiting());
    EXPECT_EQ(view->errorNotice(), QStringLiteral("bad key"));
    EXPECT_TRUE(successes.isEmpty());

    view->select(SourceID::withings);
    EXPECT_EQ(view->formKind(), OnboardingAccountForm::ownClient);
    // The notice has to be gone in the settings store as well as in the view, or the next account
    // would open with the last one's error.
    EXPECT_FALSE(settings->notice());
    EXPECT_TRUE(view->errorNotice().isEmpty());
    QLineEdit* clientId = clientIdField();
    QLineEdit* clientSecret = clientSecretField();
    ASSERT_TRUE(clientId && clientSecret);
    EXPECT_TRUE(clientId->text().isEmpty());
    EXPECT_EQ(clientId->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(clientSecret->echoMode(), QLineEdit::Password);
}

TEST_F(OnboardingAccountsViewTest, SaveAndSignInSkipsTheSignInAfterAnError)
{
    view->select(SourceID::oura);
    ASSERT_EQ(view->formKind(), OnboardingAccountForm::ownClient);
    QLineEdit* clientId = clientIdField();
    QLineEdit* clientSecret = clientSecretField();
    ASSERT_TRUE(clientId && clientSecret);
    clientId->setText(QStringLiteral("id"));
    // The id alone is not enough; both fields must be filled.
    EXPECT_FALSE(view->canSaveOwnClient());
    clientSecret->setText(QStringLiteral("secret"));
    EXPECT_TRUE(view->canSaveOwnClient());

    // The core refuses the client: no sign-in follows.
    settingsBackend->next(QStringLiteral("oura-own"), ActionResult{false, QStringLiteral("refused")});
    settingsBackend->next(QStringLiteral("snapshot"), snapshot());
    auto refused = view->saveOwnClientAndSignIn(SourceID::oura);
    FakeCore::settleAll();
    // The refusal ends the chain after the first call, so the count of sign-in requests stays at
    // zero.
    EXPECT_EQ(settingsBackend->count(QStringLiteral("oura-connect")), 0);
    EXPECT_TRUE(clientSecret->text().isEmpty());
    EXPECT_FALSE(flow.isWaiting());

    // Recorded: the sign-in runs and the account becomes connected.
    clientId->setText(QStringLiteral("id"));
    clientSecret->setText(QStringLiteral("secret"));
    settingsBackend->next(QStringLiteral("oura-own"), ActionResult{true});
    // Two snapshots wait under one name and are served in order. After the save only the client is
    // recorded, after the sign-in the account is connected too; that second step is what makes the
    // success.
    settingsBackend->next(QStringLiteral("snapshot"), with([](SecretsStatus& s) { s.ouraOwn = true; }));
    settingsBackend->next(QStringLiteral("oura-connect"), ActionResult{true});
    settingsBackend->next(QStringLiteral("snapshot"), with([](SecretsStatus& s) {
        s.ouraOwn = true;
        s.oura = true;
    }));
    auto accepted = view->saveOwnClientAndSignIn(SourceID::oura);
    FakeCore::settleAll();
    EXPECT_EQ(settingsBackend->count(QStringLiteral("oura-connect")), 1);
    EXPECT_EQ(successes, QList{OnboardingSource::accounts});
    EXPECT_EQ(flow.lastAccount(), SourceID::oura);
    EXPECT_TRUE(view->tile(SourceID::oura)->state().connected);
}

TEST_F(OnboardingAccountsViewTest, AnAccountAlreadyConnectedGivesNoSuccess)
{
    loadSnapshot(with([](SecretsStatus& s) { s.strava = true; }));
    // The flow has to know about the connection before the sign-in starts, otherwise the later
    // snapshot would look like a new account.
    flow.update(OnboardingStatus::fromSettings(*settings));
    view->select(SourceID::strava);
    ASSERT_EQ(view->formKind(), OnboardingAccountForm::signIn);
    // No answer is queued for the sign-in, so the task stops at the core call and the waiting
    // state can be looked at.
    auto signIn = view->signIn(SourceID::strava);
    EXPECT_TRUE(flow.isWaiting());
    EXPECT_TRUE(view->tile(SourceID::strava)->state().waitingHere);
    // While one account waits, the other tile and the sign-in button are disabled, so a second
    // sign-in cannot be started from them.
    EXPECT_TRUE(view->tile(SourceID::ultrahuman)->state().dimmed);
    EXPECT_FALSE(view->tile(SourceID::ultrahuman)->isEnabled());
    QWidget* signInButton = formButton(u"macos.onboarding.accounts.signIn"_s);
    ASSERT_TRUE(signInButton);
    EXPECT_FALSE(signInButton->isEnabled());
    // Has to be queued before the answer below, which lets the sign-in run on to its reload.
    settingsBackend->next(QStringLiteral("snapshot"), with([](SecretsStatus& s) { s.strava = true; }));
    ASSERT_TRUE(settingsBackend->answer(QStringLiteral("strava-connect"), ActionResult{true}));
    FakeCore::settleAll();
    EXPECT_FALSE(flow.isWaiting());
    EXPECT_TRUE(successes.isEmpty());
    // The account is remembered as the last one used even though nothing new was connected.
    EXPECT_EQ(flow.lastAccount(), SourceID::strava);
}

TEST_F(OnboardingAccountsViewTest, ShowingLoadsTheOriginHintAndTheGuideOpensTheSource)
{
    // One known source, one unknown name and a month: the hint must still name Strava and write
    // 2024-03 as March 2024.
    model.origin = LumoOrigin{true, {QStringLiteral("strava"), QStringLiteral("nope")}, QStringLiteral("2024-03")};
    settingsBackend->next(QStringLiteral("snapshot"), snapshot());
    view->show();
    FakeCore::settleAll();
    EXPECT_EQ(model.originLoads, 1);
    EXPECT_TRUE(view->originHint().contains(QStringLiteral("Strava")));
    EXPECT_TRUE(view->originHint().contains(QStringLiteral("March 2024")));
    view->select(SourceID::strava);
    auto* link = view->findChild<QAbstractButton*>(QString(), Qt::FindChildrenRecursively);
    // Replaces the button found first by the one with the guide's text; the check of the guides
    // list after the click shows whether the right one was hit.
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
        if (button->text() == settings->text(QStringLiteral("macos.onboarding.accounts.guide")))
            link = button;
    ASSERT_TRUE(link);
    link->click();
    EXPECT_EQ(guides, QList{SourceID::strava});
    // The section follows from the source alone, so no window is needed for these two checks.
    EXPECT_EQ(OnboardingWindow::guideSection(SourceID::samsung_health), DodiZavudiUI::SettingsSection::android);
    EXPECT_EQ(OnboardingWindow::guideSection(SourceID::rungap), DodiZavudiUI::SettingsSection::workouts);
}
