/*
 * Tests the building blocks of the settings pages as widgets on a real settings store, with a fake
 * backend, host and clock behind it. A test starts an action on the store or clicks a widget,
 * answers the backend call by hand and then reads what the widget shows. The widgets follow the
 * store's state: its running action, its notice and its last snapshot. They hold a reference to
 * the store, so it has to outlive them.
 */
#include "SettingsViewFixture.h"

#include "DodiZavudiApp/Settings/Components/CodeRow.h"
#include "DodiZavudiApp/Settings/Components/CopyButton.h"
#include "DodiZavudiApp/Settings/Components/FetchButtons.h"
#include "DodiZavudiApp/Settings/Components/HelpSection.h"
#include "DodiZavudiApp/Settings/Components/NoticeBar.h"
#include "DodiZavudiApp/Settings/Components/NumberedSteps.h"
#include "DodiZavudiApp/Settings/Components/PreviewNote.h"
#include "DodiZavudiApp/Settings/Components/SecretInput.h"
#include "DodiZavudiApp/Settings/Components/SectionHeader.h"
#include "DodiZavudiApp/Settings/Components/SettingsPage.h"
#include "DodiZavudiApp/Settings/Components/SharedStoreBar.h"

#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickUI/Controls/IconButton.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "TestSupport/AccessibleLookup.h"

#include <QLineEdit>
#include <QTest>

using namespace DodiZavudiApp;
using namespace std::chrono_literals;
using DodiZavudiKit::SourceID;
using NoticeMode = NoticeBar::Mode;
using TestSupport::FakeCore;

namespace {

// Keeps the order of the buttons, so comparing the list checks their order as well as their texts.
QStringList titles(const FetchButtons& buttons)
{
    QStringList shown;
    for (const BramwickUI::CapsuleButtonStyle* button : buttons.buttons())
        shown.append(button->title());
    return shown;
}

TEST_F(SettingsViewTest, NoticeBarShowsBusyBeforeTheNoticeAndTheCancelOnlyWhileSigningIn)
{
    backend->always("snapshot", snapshot());
    NoticeBar bar(*store);
    EXPECT_EQ(bar.mode(), NoticeMode::hidden);
    EXPECT_TRUE(bar.isHidden());

    // A notice from the last action, then a new action: the busy text wins.
    track(store->run("sync", std::nullopt, std::nullopt, "health.settings.busy.sync"));
    EXPECT_EQ(bar.mode(), NoticeMode::busy);
    EXPECT_EQ(bar.text(), "health.settings.busy.sync");
    EXPECT_FALSE(bar.showsCancel()) << "no sign-in runs";
    // The backend's message becomes the notice, and the false flag picks the warning symbol and
    // the danger colour. The successful answer further down gets the check mark and the accent
    // colour.
    backend->answer("sync", answer(false, QStringLiteral("sync refused")));
    EXPECT_EQ(bar.mode(), NoticeMode::notice);
    EXPECT_EQ(bar.text(), "sync refused");
    EXPECT_EQ(bar.symbol(), "exclamationmark.triangle.fill");
    EXPECT_EQ(bar.colour(), DodiZavudiUI::FamilyColors::danger());

    // The refused sync's notice is still in the store, so this run has an old notice to hide.
    track(store->run("sync", std::nullopt, std::nullopt, "health.settings.busy.sync"));
    EXPECT_EQ(bar.mode(), NoticeMode::busy) << "a running action hides the old notice";
    backend->answer("sync", answer(true, QStringLiteral("synced")));
    EXPECT_EQ(bar.text(), "synced");
    EXPECT_EQ(bar.symbol(), "checkmark.circle.fill");
    EXPECT_EQ(bar.colour(), DodiZavudiUI::FamilyColors::accent());
    auto* close =
        TestSupport::widgetNamed<BramwickUI::IconButton>(&bar, "health.settings.notice.close", QAccessible::Button);
    ASSERT_TRUE(close);
    // The button clears the notice in the store, and the bar hides because it follows the store.
    close->click();
    EXPECT_EQ(store->notice(), std::nullopt);
    EXPECT_EQ(bar.mode(), NoticeMode::hidden);

    // Connecting is a sign-in, so the busy bar now offers the cancel that the sync above did not
    // have.
    track(store->connect(SourceID::strava));
    EXPECT_EQ(bar.mode(), NoticeMode::busy);
    EXPECT_TRUE(bar.showsCancel());
    auto* cancel =
        TestSupport::widgetNamed<BramwickUI::CapsuleButtonStyle>(&bar, "health.import.cancel", QAccessible::Button);
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->isHidden());
    cancel->click();
    // The click sends its call through the store, so pending work has to run before the backend's
    // calls are counted.
    FakeCore::settleAll();
    EXPECT_EQ(backend->count("oauth-cancel"), 1);
}

TEST_F(SettingsViewTest, FetchButtonsFollowTheSourceRangesAndThePermission)
{
    struct Case {
        SourceID source;
        QStringList titles;
    };
    // The last button fetches everything, except for intervals_icu, which ends with the 90 days.
    const QList<Case> cases{
        {SourceID::intervals_icu, {"health.sync", "health.withings.fetch90"}},
        {SourceID::withings, {"health.withings.fetch", "health.withings.fetch90", "health.withings.fetchAll"}},
        {SourceID::ultrahuman, {"health.ultrahuman.fetch", "health.withings.fetch90", "health.withings.fetchAll"}},
        {SourceID::oura, {"health.sync", "health.withings.fetch90", "health.withings.fetchAll"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(DodiZavudiKit::rawValue(item.source).toStdString());
        // Each source gets a new backend and store. The fetch started at the end of a round is
        // never answered, so an old store would stay busy and an old backend would already hold a
        // call. The buttons live inside the loop body and are gone before their store is replaced.
        backend = std::make_shared<FakeSettingsBackend>();
        store = std::make_unique<SettingsStore>(setup());
        FetchButtons buttons(*store, item.source);
        EXPECT_EQ(titles(buttons), item.titles);
        for (const auto* button : buttons.buttons())
            EXPECT_FALSE(button->isEnabled()) << "not connected";

        loadSnapshot(connected({item.source}));
        for (const auto* button : buttons.buttons())
            EXPECT_TRUE(button->isEnabled());
        // One click must lead to one call, and while that call is open all buttons of the source
        // are disabled, not just the pressed one.
        buttons.buttons().last()->click();
        FakeCore::settleAll();
        ASSERT_EQ(backend->calls().size(), 1);
        for (const auto* button : buttons.buttons())
            EXPECT_FALSE(button->isEnabled()) << "disabled while the fetch runs";
    }
}

TEST_F(SettingsViewTest, OnlyThePressedCopyButtonConfirmsForTheFeedbackTime)
{
    CopyButton first(*store, QStringLiteral("Copy id"), QStringLiteral("4711"), QStringLiteral("id"));
    CopyButton second(*store, QStringLiteral("Copy address"), QStringLiteral("https://x.test/cb"),
                                                                             QStringLiteral("uri"));

    first.click();
    EXPECT_EQ(host->trace, QStringList{"copy 4711"});
    EXPECT_EQ(first.title(), "health.help.copied");
    EXPECT_EQ(second.title(), "Copy address");

    // The second press comes while the first button still confirms. The confirmation is held for
    // one button at a time, so it moves.
    clock.advance(1s);
    second.click();
    EXPECT_EQ(first.title(), "Copy id") << "the confirmation moves to the other button";
    EXPECT_EQ(second.title(), "health.help.copied");
    // Counted from the second press: the clock stands at 2.9 s, which is 1.9 s after it, and the
    // confirmation has to be over by then.
    clock.advance(1900ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(second.title(), "Copy address");
}

TEST_F(SettingsViewTest, HelpSectionShowsOnlyWhatItIsGiven)
{
    HelpSection bare(*store, QStringLiteral("Intro"), {}, {});
    // The intro takes one row. Without steps and links there are no further rows, and not even an
    // empty links block for a screen reader to find.
    EXPECT_EQ(bare.rowCount(), 1);
    EXPECT_TRUE(TestSupport::AccessibleLookup::all(&bare, "health.help.links").isEmpty());

    HelpSection full(*store, QStringLiteral("Intro"),
                                            {QStringLiteral("Open"), QStringLiteral("Copy")},
                                             {{QStringLiteral("Guide"), QStringLiteral("https://guide.test")},
                                               {QStringLiteral("Plain"), QStringLiteral("http://plain.test")}});
    // Intro, steps and links take one row each, however many steps or links there are.
    EXPECT_EQ(full.rowCount(), 3);
    QWidget* linksBlock = TestSupport::widgetNamed(&full, "health.help.links", QAccessible::Grouping);
    ASSERT_TRUE(linksBlock);
    const QList<HelpLink*> links = linksBlock->findChildren<HelpLink*>();
    ASSERT_EQ(links.size(), 2);
    // The arrow is added by the link; the title given above has none.
    EXPECT_EQ(links[0]->title(), QStringLiteral("Guide \u2197"));
    links[0]->click();
    // The http link is shown and can be clicked, but its click leaves no trace at the host.
    links[1]->click();
    EXPECT_EQ(host->trace, QStringList{"open https://guide.test"}) << "the store opens https links only";

    const auto* steps = full.findChild<NumberedSteps*>();
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->numbers(), QStringList({"1.", "2."}));
}

TEST_F(SettingsViewTest, SecretInputPromptsWithBulletsOnlyWhenASecretIsStored)
{
    SecretInput stored(QStringLiteral("Secret"), true, QStringLiteral("Paste secret"));
    SecretInput empty(QStringLiteral("Secret"), false, QStringLiteral("Paste secret"));
    // The bullets are always eight: the field is told only that a secret is stored, so they give
    // away neither its text nor its length.
    EXPECT_EQ(stored.prompt(), QString(8, QChar(0x2022)));
    EXPECT_EQ(empty.prompt(), "Paste secret");
    EXPECT_EQ(stored.field()->echoMode(), QLineEdit::Password);
    QString typed;
    // The signal carries the real text, while the field displays a masked one.
    QObject::connect(&stored, &SecretInput::valueChanged, [&](const QString& value) { typed = value; });
    QTest::keyClicks(stored.field(), QStringLiteral("s3"));
    EXPECT_EQ(typed, "s3");
    EXPECT_EQ(stored.value(), "s3");
    EXPECT_NE(stored.field()->displayText(), "s3") << "typed characters are masked";
}

TEST_F(SettingsViewTest, SharedStoreBarFollowsTheSharedStoreState)
{
    SharedStoreBar bar(*store);
    EXPECT_TRUE(bar.isHidden()) << "no snapshot";
    auto locked = snapshot();
    // A shared store in the newer state makes the settings read-only, which is what the bar tells.
    locked.sharedStoreState = DodiZavudiKit::SharedStoreState::newer;
    loadSnapshot(locked);
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(bar.text(), "health.settings.shared.readOnly");
    // A later snapshot in the ordinary state must hide the bar again without building a new one.
    loadSnapshot(snapshot());
    EXPECT_TRUE(bar.isHidden());
}

TEST_F(SettingsViewTest, RendersThePageFrameWithItsComponents)
{
    // The state is complete before the page is built: a connected source, a read-only shared store
    // and the notice of a refused sync.
    auto locked = connected({SourceID::withings});
    locked.sharedStoreState = DodiZavudiKit::SharedStoreState::newer;
    loadSnapshot(locked);
    // The standing reply is the same locked snapshot, so a reload after the sync keeps the
    // read-only state.
    backend->always("snapshot", locked);
    track(store->run("sync", std::nullopt, std::nullopt, "health.settings.busy.sync"));
    backend->answer("sync", answer(false, QStringLiteral("Sync is not possible while the data is read-only.")));

    SettingsPage page(*store);
    auto* section =
        new SettingsFormSection(new SectionHeader(QStringLiteral("Withings"), QStringLiteral("Scale and sleep mat")));
    section->addRow(new PreviewNote(*store, QStringLiteral("health.withings.preview")));
    section->addRow(new CodeRow(QStringLiteral("Redirect"), QStringLiteral("dodizavudi://withings")));
    section->addRow(new SecretInput(QStringLiteral("Client secret"), true, QStringLiteral("Paste")));
    section->addRow(new FetchButtons(*store, SourceID::withings));
    section->addRow(QStringLiteral("Client id"), new CopyButton(*store, QStringLiteral("Copy"), QStringLiteral("1"), QStringLiteral("id")));
    page.addSection(section);
    page.addSection(new HelpSection(
        *store, QStringLiteral("Connect your account in three steps."),
                    {QStringLiteral("Open the developer page."),
                                    QStringLiteral("Create an app."), QStringLiteral("Paste its id and secret here.")},
                                    {{QStringLiteral("Developer page"), QStringLiteral("https://developer.test")}}));
    // The same page is drawn twice, the second time narrower and lower, so that its rows also have
    // to fit into less space.
    for (const QSize size : {QSize(520, 560), QSize(440, 420)})
        render(page, QStringLiteral("components"), size);
}

} // namespace
