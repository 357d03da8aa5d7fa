/*
 * Builds settings pages over a store with a scripted backend and checks what they show, lock and
 * send. A typical test loads a snapshot, profile or units answer into the store, makes the page,
 * and finds its controls by the accessible text a reader would meet. It then acts on a control or
 * changes the store, answers or fails the backend call by name, and reads the page again. Many
 * checks hold on to a widget found earlier, so they also prove that the page updates in place.
 */
#include "SettingsViewFixture.h"

#include "DodiZavudiApp/Settings/Components/ChoicePicker.h"
#include "DodiZavudiApp/Settings/Components/SettingsTextField.h"
#include "DodiZavudiApp/Settings/DashboardSection.h"
#include "DodiZavudiApp/Settings/GeneralSection.h"
#include "DodiZavudiApp/Settings/ProfileSection.h"
#include "DodiZavudiApp/Settings/StatusSection.h"
#include "DodiZavudiApp/Settings/WhatsNewCard.h"
#include "DodiZavudiKit/App/Consent/OnlineConsent.h"

#include "BramwickUI/Controls/LinkButton.h"
#include "BramwickUI/Family/FamilyColorSchemePicker.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyLoginSection.h"
#include "BramwickUI/Family/FamilyNote.h"
#include "BramwickUICore/Family/FamilyStyle.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/RunTask.h"

#include <QApplication>
#include <QTest>

using namespace DodiZavudiApp;
using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using TestSupport::FakeCore;

namespace {

// Adds to the store fixture what a whole page needs: a context to build it from, a lookup by text
// key and a way to make the store busy.
class SettingsPagesTest : public SettingsViewTest {
protected:
    // The launch factory captures the fixture, so a page made from this context must not outlive
    // the test. The tests keep their pages as local variables, which go first.
    SettingsPageContext context()
    {
        SettingsPageContext made{model(), *store};
        made.defaults = &defaults;
        // Points the login entry at the temporary folder, so switching it on leaves the user's own
        // autostart folder alone.
        made.launchAtLogin = [this] {
            return Platform::LaunchAtLogin(
                {autostart.path(), u"ch.test.health"_s, u"Lumo Health"_s, u"/usr/bin/dodizavudi"_s});
        };
        return made;
    }

    // The control of type T a reader finds on `page` by the text of its key.
    template <typename T = QWidget>
    T* named(const QWidget& page, const QString& key, std::optional<QAccessible::Role> role = {})
    {
        // The key is turned into text by the store, so the lookup follows the language in use. A
        // role narrows the search to one kind of control, such as the check box and not a label
        // with the same words.
        return TestSupport::widgetNamed<T>(&page, store->text(key), role);
    }

    // A store action that stays running until answered.
    void startBusy() { track(store->run(u"sync"_s, std::nullopt, std::nullopt, u"health.settings.busy.sync"_s)); }

    // googletest makes a new fixture for each test, so each starts with an empty folder, which is
    // removed with it.
    QTemporaryDir autostart;
};

// Looks the controls up once, before the store gets busy, so the later checks show that the living
// page reacts and not just a newly built one.
TEST_F(SettingsPagesTest, GeneralPageLocksTheCoreSettingsWhileBusyButNotTheRest)
{
    loadSnapshot();
    GeneralSection page(context());
    auto* bests = named<ChoicePicker>(page, u"macos.settings.bestsWindow"_s);
    auto* extras = named(page, u"macos.settings.workoutExtras"_s, QAccessible::CheckBox);
    auto* scheme = named<BramwickUI::FamilyColorSchemePicker>(page, u"macos.settings.appearance"_s);
    auto* language = named<ChoicePicker>(page, u"health.settings.language"_s);
    auto* routeMap = named(page, u"macos.settings.routeMap"_s, QAccessible::CheckBox);
    auto* setup = named(page, u"macos.settings.setup.button"_s, QAccessible::Button);
    auto* login = named(page, u"macos.settings.login.toggle"_s, QAccessible::CheckBox);
    // Stops the test if a lookup found nothing, as the lines below use the pointers directly.
    ASSERT_TRUE(bests && extras && scheme && language && routeMap && setup && login);
    EXPECT_TRUE(bests->isEnabled());
    startBusy();
    // These three lock while a store action runs. The four after them stay usable, so a long sync
    // does not block them.
    EXPECT_FALSE(bests->isEnabled());
    EXPECT_FALSE(extras->isEnabled());
    EXPECT_FALSE(scheme->isEnabled());
    EXPECT_TRUE(language->isEnabled());
    EXPECT_TRUE(routeMap->isEnabled());
    EXPECT_TRUE(setup->isEnabled());
    EXPECT_TRUE(login->isEnabled());
}

TEST_F(SettingsPagesTest, TurningOnlineExtrasAnswersTheConsentEvenWhenTheActionFails)
{
    loadSnapshot();
    // Keeps a snapshot ready for the reload that follows the failed action. It has to be in place
    // before the failure is delivered.
    backend->always("snapshot", snapshot());
    GeneralSection page(context());
    auto* extras = named<BramwickUI::FamilyToggleStyle>(page, u"macos.settings.workoutExtras"_s, QAccessible::CheckBox);
    auto* routeMap = named<BramwickUI::FamilyToggleStyle>(page, u"macos.settings.routeMap"_s, QAccessible::CheckBox);
    ASSERT_TRUE(extras && routeMap);
    extras->click();
    // The answer is stored by the click itself, before the backend call has an outcome, so the
    // failure below cannot take it back.
    EXPECT_EQ(defaults.boolean(OnlineConsent::key), true);
    FakeCore::settleAll();
    // Fails the call that the click sent. The store then reports an error, and the toggle takes
    // its state from the snapshot set up above and not from the click.
    backend->fail("workoutOnlineExtras", RPCError::timeout());
    EXPECT_TRUE(store->noticeIsError());
    EXPECT_TRUE(extras->isOn()) << "the toggle shows the reloaded snapshot";

    // Clears the answer the first toggle left, so the check below can only pass if the map toggle
    // stores one too.
    defaults.remove(OnlineConsent::key);
    routeMap->click();
    EXPECT_EQ(defaults.boolean(u"routeMapBackground"_s), false);
    // The map was just switched off, yet the consent key is true: it is set by using either
    // switch, whichever way it was turned.
    EXPECT_EQ(defaults.boolean(OnlineConsent::key), true);
}

TEST_F(SettingsPagesTest, GeneralPageShowsStoredChoicesAndSendsPicks)
{
    struct Case {
        const char* appearance;
        BramwickUI::FamilyColorScheme shown;
    };
    // Dark and light map to themselves. Graphite and neutral have no entry of their own in the
    // picker's expected values, so they show as system, the same as a stored "system".
    for (const Case& item :
         {Case{"dark", BramwickUI::FamilyColorScheme::dark}, Case{"light", BramwickUI::FamilyColorScheme::light},
          Case{"graphite", BramwickUI::FamilyColorScheme::system},
          Case{"neutral", BramwickUI::FamilyColorScheme::system},
          Case{"system", BramwickUI::FamilyColorScheme::system}}) {
        SCOPED_TRACE(item.appearance);
        // The locale given here is what the language picker must select further down.
        auto loaded = snapshot(u"de-CH"_s);
        loaded.settings.appearance = QString::fromLatin1(item.appearance);
        loaded.settings.bestsWindow = u"5y"_s;
        loadSnapshot(loaded);
        // A new page for each case, so the values are read from the store as the page is built.
        GeneralSection page(context());
        auto* scheme = named<BramwickUI::FamilyColorSchemePicker>(page, u"macos.settings.appearance"_s);
        auto* language = named<ChoicePicker>(page, u"health.settings.language"_s);
        auto* bests = named<ChoicePicker>(page, u"macos.settings.bestsWindow"_s);
        ASSERT_TRUE(scheme && language && bests);
        EXPECT_EQ(scheme->selection(), item.shown);
        EXPECT_EQ(language->selectedId(), "de-CH");
        EXPECT_EQ(bests->selectedId(), "5y");
    }
    // Made after the loop, so it starts from the last snapshot, where the bests window is "5y".
    // Picking "all" is therefore a real change.
    GeneralSection page(context());
    auto* bests = named<ChoicePicker>(page, u"macos.settings.bestsWindow"_s);
    ASSERT_TRUE(bests);
    // Sends the picker's own signal, which is what the page listens to, without having to open a
    // list.
    Q_EMIT bests->chosen(u"all"_s);
    FakeCore::settleAll();
    // The pick travels as the bare id under "payload", so "all" arrives just as the picker gave
    // it.
    EXPECT_EQ(backend->last("bestsWindow")->params.ifObject()->value(u"payload"_s), JSONValue(u"all"_s));
}

// Follows the login switch from no entry to a written one, using the file on disk as proof.
TEST_F(SettingsPagesTest, LaunchAtLoginFollowsTheEntry)
{
    GeneralSection page(context());
    auto* login = page.findChild<BramwickUI::FamilyLoginSection*>();
    auto* toggle = named<BramwickUI::FamilyToggleStyle>(page, u"macos.settings.login.toggle"_s, QAccessible::CheckBox);
    ASSERT_TRUE(toggle);
    // Reads the notes afresh at each call and only inside the login section, so notes elsewhere on
    // the page do not count.
    const auto notes = [login] { return TestSupport::AccessibleLookup::shownNames<BramwickUI::FamilyNote>(login); };
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(notes().isEmpty()) << "an installed path may register, and needs no approval";
    toggle->click();
    // The switch turns on once the entry is registered, which may be after click() returns, so the
    // test waits for it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return toggle->isOn(); }));
    // The file is named after the identifier given in context(), with ".desktop" added.
    EXPECT_TRUE(QFile::exists(autostart.filePath(u"ch.test.health.desktop"_s)));
    EXPECT_TRUE(notes().isEmpty()) << "no error";
}

// Takes one page through loading, a failed load, a loaded status, a pause by the other writer and
// a running action, without building it again.
TEST_F(SettingsPagesTest, StatusPageShowsTheLoadStateThenTheSourcesWriterAndSync)
{
    // Nothing has been asked of the backend yet in this test, so the page has neither data nor an
    // error to show.
    StatusSection page(*store);
    EXPECT_EQ(page.mode(), StatusSection::Mode::loading);

    // The reload has to be under way before the next line, which fails the call it made.
    track(store->reloadSnapshot());
    backend->fail("snapshot", RPCError::timeout());
    EXPECT_EQ(page.mode(), StatusSection::Mode::loadError);
    EXPECT_EQ(page.notes(), QStringList{u"Lumo failed"_s});
    QWidget* retry = named(page, u"macos.action.retry"_s, QAccessible::Button);
    ASSERT_TRUE(retry);
    // The page is never shown here, so isVisible() would be false for every child. isVisibleTo()
    // asks whether the child would show if the page did.
    EXPECT_TRUE(retry->isVisibleTo(&page));

    auto loaded = snapshot();
    loaded.sources.sources.insert(SourceID::apple_health, SourceStatus{10, {}, false, u"10 days"_s});
    // Polar has 0 days and must not get a row: of the two sources put in, rows() lists only Apple
    // Health with "10 days".
    loaded.sources.sources.insert(SourceID::polar, SourceStatus{0, {}, false, u"none"_s});
    loaded.lumoAssistantInstalled = true;
    loadSnapshot(loaded);
    EXPECT_EQ(page.mode(), StatusSection::Mode::status);
    EXPECT_EQ(page.rows(), (QList<std::pair<QString, QString>>{{u"Apple Health"_s, u"10 days"_s}}));
    EXPECT_EQ(page.notes(), QStringList{u"health.settings.shared.note"_s});
    // The retry button is hidden and not destroyed when the load succeeds, so the pointer from the
    // error state can still be used.
    EXPECT_FALSE(retry->isVisibleTo(&page));
    QWidget* sync = named(page, u"health.sync"_s, QAccessible::Button);
    QWidget* takeOver = named(page, u"macos.link.takeOver"_s, QAccessible::Button);
    ASSERT_TRUE(sync && takeOver);
    EXPECT_TRUE(sync->isEnabled());

    EXPECT_FALSE(takeOver->isVisibleTo(&page));
    // While the other side writes, sync is off with a tooltip that says why, the take-over button
    // appears, and the extra note comes before the shared one.
    store->setLumoWrites(true);
    EXPECT_FALSE(sync->isEnabled());
    EXPECT_EQ(sync->toolTip(), "macos.link.syncPausedHelp");
    EXPECT_TRUE(takeOver->isVisibleTo(&page));
    EXPECT_EQ(page.notes(), QStringList({u"macos.link.lumoWrites"_s, u"health.settings.shared.note"_s}));
    store->setLumoWrites(false);
    EXPECT_FALSE(takeOver->isVisibleTo(&page));
    startBusy();
    EXPECT_FALSE(sync->isEnabled());
    // A running action also disables sync but leaves the tooltip empty, so the pause text must not
    // linger from the earlier state.
    EXPECT_EQ(sync->toolTip(), "");
}

// The page keeps its widgets across store changes: the focused control stays focused, and a source
// row kept by its source shows the new text while new sources get rows of their own in order.
TEST_F(SettingsPagesTest, StatusPageKeepsItsWidgetsAndFocusAcrossStoreChanges)
{
    auto loaded = snapshot();
    loaded.sources.sources.insert(SourceID::ultrahuman, SourceStatus{3, {}, false, u"3 days"_s});
    loadSnapshot(loaded);
    StatusSection page(*store);
    page.show();
    // A widget has the keyboard focus only in the active window, so without this hasFocus() would
    // be false below.
    QApplication::setActiveWindow(&page);
    QWidget* sync = named(page, u"health.sync"_s, QAccessible::Button);
    ASSERT_TRUE(sync);
    sync->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(sync->hasFocus());
    // Gives the first label with that exact text that would show on the page, or null, which the
    // last part uses to prove that a row is gone.
    const auto valueShowing = [&page](const QString& text) -> QLabel* {
        for (auto* label : page.findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(&page))
                return label;
        return nullptr;
    };
    // Kept so that later lookups can be compared by address: an equal pointer means the same label
    // got new text.
    QLabel* ultrahuman = valueShowing(u"3 days"_s);
    ASSERT_TRUE(ultrahuman);

    // The same source goes from 3 to 4 days while Apple Health is new and must come first, so the
    // kept row also has to move down.
    loaded.sources.sources.insert(SourceID::ultrahuman, SourceStatus{4, {}, false, u"4 days"_s});
    loaded.sources.sources.insert(SourceID::apple_health, SourceStatus{10, {}, false, u"10 days"_s});
    loadSnapshot(loaded);
    settle();
    EXPECT_EQ(page.rows(),
              (QList<std::pair<QString, QString>>{{u"Apple Health"_s, u"10 days"_s}, {u"Ultrahuman"_s, u"4 days"_s}}));
    EXPECT_EQ(valueShowing(u"4 days"_s), ultrahuman) << "the row of the same source is kept";
    EXPECT_EQ(named(page, u"health.sync"_s, QAccessible::Button), sync);
    EXPECT_TRUE(sync->hasFocus()) << "a new snapshot leaves the focus where it was";

    // Takes out just one source from the same snapshot, so the other row, its label and the focus
    // must all survive the removal.
    loaded.sources.sources.remove(SourceID::apple_health);
    loadSnapshot(loaded);
    settle();
    EXPECT_EQ(page.rows(), (QList<std::pair<QString, QString>>{{u"Ultrahuman"_s, u"4 days"_s}}));
    EXPECT_EQ(valueShowing(u"4 days"_s), ultrahuman);
    EXPECT_EQ(valueShowing(u"10 days"_s), nullptr) << "a gone source's row goes";
    EXPECT_TRUE(sync->hasFocus());
}

TEST_F(SettingsPagesTest, DashboardPageCustomisesEvenWhileBusy)
{
    int customised = 0;
    // The page gets its customise action as a callback, counted here in place of opening anything.
    DashboardSection page(*store, [&] { ++customised; });
    auto* gapHints = named<BramwickUI::FamilyToggleStyle>(page, u"health.settings.gapHints"_s, QAccessible::CheckBox);
    auto* customize = named<QAbstractButton>(page, u"macos.widgets.settingsButton"_s, QAccessible::Button);
    ASSERT_TRUE(gapHints && customize);
    EXPECT_TRUE(gapHints->isOn()) << "on before the first snapshot";
    startBusy();
    EXPECT_FALSE(gapHints->isEnabled());
    // click() does nothing on a disabled button, so the count of 1 also proves that this button
    // stayed enabled while the store was busy.
    customize->click();
    EXPECT_EQ(customised, 1);
}

// Adds profile answers and shortcuts to the maximum heart rate row, the one field these tests
// fill.
class ProfilePageTest : public SettingsPagesTest {
protected:
    // Builds a profile answer with the value and its two display forms. With 180 and "180" the
    // field shows "180" and the readable form is "180 bpm"; without a value the display table
    // stays empty.
    static ProfileFields profile(std::optional<ProfileField<double>> maxHr, const QString& input)
    {
        ProfileFields fields;
        fields.maxHr = maxHr;
        // The table is optional and must exist before insert() is called through it.
        fields.display = QHash<QString, ProfileDisplay>{};
        if (maxHr)
            fields.display->insert(u"maxHr"_s, {input, input + u" bpm"_s});
        return fields;
    }

    // Height, birth year, then the maximum heart rate.
    ProfileNumberRow* maxHrRow(ProfileSection& page) { return page.rows().at(2); }
    // A row's field, named after the row's label.
    SettingsTextField* maxHrField(const QWidget& root)
    {
        // The root may be the row or the whole page, as the label text is enough to find the
        // field.
        return TestSupport::widgetNamed<SettingsTextField>(&root, store->profileLabel(ProfileNumberField::maxHr));
    }
};

TEST_F(ProfilePageTest, RowsCommitTheirDraftAndShowTheOutcome)
{
    backend->always("profile", profile(ProfileField<double>{180, ProfileSource::manual}, u"180"_s));
    track(store->reloadProfile());
    ProfileSection page(*store);
    // Guards maxHrRow(), which takes index 2 and needs that row to exist.
    ASSERT_EQ(page.rows().size(), 5);
    ProfileNumberRow& row = *maxHrRow(page);
    EXPECT_EQ(row.draft(), "180");
    EXPECT_EQ(row.sourceText(), "health.profile.manual");
    QWidget* remove = named(row, u"health.profile.remove"_s, QAccessible::Button);
    SettingsTextField* field = maxHrField(row);
    ASSERT_TRUE(remove && field);
    EXPECT_FALSE(remove->isHidden());

    // The spaces are ignored when the draft is compared with the stored "180", so this commit
    // counts as no change.
    field->setText(u" 180 "_s);
    row.commit();
    FakeCore::settleAll();
    EXPECT_EQ(backend->count("parseProfile"), 0) << "the stored text again sends nothing";

    field->setText(u"999"_s);
    row.commit();
    // The refusal carries a text key and its parameters. Filling source with "range" gives the
    // "from range" checked below.
    backend->answer(
        "parseProfile",
        ProfileParseResult{false, {}, u"health.profile.from"_s, QHash<QString, QString>{{u"source"_s, u"range"_s}}});
    FakeCore::settleAll();
    EXPECT_EQ(row.error(), "from range");
    EXPECT_EQ(row.draft(), "999") << "an invalid value keeps the typed text";

    // The stored value goes from 180 to 175. That replaces the refused "999" and clears its error,
    // since neither belongs to the new value.
    backend->always("profile", profile(ProfileField<double>{175, ProfileSource::manual}, u"175"_s));
    track(store->reloadProfile());
    EXPECT_EQ(row.draft(), "175") << "a new stored value replaces the draft";
    EXPECT_EQ(row.error(), std::nullopt);

    field->setText(u"170"_s);
    row.commit();
    // Saving takes two calls: parseProfile accepts 170, then setProfile is failed. The snapshot is
    // set up in between for the reload after the failure.
    backend->answer("parseProfile", ProfileParseResult{true, 170.0, {}, {}});
    backend->always("snapshot", snapshot());
    backend->fail("setProfile", RPCError::timeout());
    FakeCore::settleAll();
    EXPECT_EQ(row.draft(), "170") << "a failed save keeps the draft";
    EXPECT_TRUE(store->noticeIsError());
}

TEST_F(ProfilePageTest, SourceValuesAreLockedAndUnitsResetOnlyWhenChosen)
{
    // The value comes from Apple Health and not from the user, so the field is locked and there is
    // nothing to remove.
    backend->always("profile", profile(ProfileField<double>{188, ProfileSource::apple_health}, u"188"_s));
    track(store->reloadProfile());
    UnitsState units;
    // The first units answer holds no choice by the user, so the reset button must stay hidden.
    backend->next("units", units);
    track(store->reloadUnits());
    ProfileSection page(*store);
    ProfileNumberRow& row = *maxHrRow(page);
    QWidget* remove = named(row, u"health.profile.remove"_s, QAccessible::Button);
    SettingsTextField* field = maxHrField(row);
    QWidget* unitsReset = named(page, u"health.units.reset"_s, QAccessible::Button);
    ASSERT_TRUE(remove && field && unitsReset);
    EXPECT_FALSE(field->isEnabled());
    // Joins the readable display form, "188 bpm", with the name of the source.
    EXPECT_EQ(row.sourceText(), "188 bpm · from Apple Health");
    EXPECT_TRUE(remove->isHidden());
    EXPECT_TRUE(unitsReset->isHidden());
    EXPECT_EQ(page.unitPicker(UnitDimension::distance)->labels(), QStringList({u"km · min/km"_s, u"mi · min/mi"_s}));

    // Sets both the user's choice and the unit in use. The choice brings out the reset button, and
    // the picker then selects "mi".
    units.choices.distance = DistanceUnit::mi;
    units.units.distance = DistanceUnit::mi;
    backend->next("units", units);
    track(store->reloadUnits());
    EXPECT_FALSE(unitsReset->isHidden());
    EXPECT_EQ(page.unitPicker(UnitDimension::distance)->selectedId(), "mi");
}

// The page keeps its rows while the store changes: a field being typed in keeps the focus and the
// draft through a units answer and a new snapshot.
TEST_F(ProfilePageTest, AFieldBeingTypedInKeepsFocusAndDraftAcrossStoreChanges)
{
    backend->always("profile", profile(ProfileField<double>{180, ProfileSource::manual}, u"180"_s));
    track(store->reloadProfile());
    ProfileSection page(*store);
    page.show();
    QApplication::setActiveWindow(&page);
    SettingsTextField* field = maxHrField(page);
    ASSERT_TRUE(field);
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus());
    // Half a number, typed over the stored 180 and never committed, so a rebuilt or reloaded row
    // would lose it.
    field->setText(u"19"_s);

    UnitsState units;
    units.choices.distance = DistanceUnit::mi;
    units.units.distance = DistanceUnit::mi;
    backend->next("units", units);
    track(store->reloadUnits());
    loadSnapshot();
    settle();
    ASSERT_TRUE(page.unitPicker(UnitDimension::distance)->isVisibleTo(&page));
    EXPECT_EQ(page.unitPicker(UnitDimension::distance)->selectedId(), "mi");
    // The same address means the field was not made again, which is what lets the focus and the
    // typed text live on.
    EXPECT_EQ(maxHrField(page), field);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), "19");
    EXPECT_EQ(backend->count("parseProfile"), 0) << "the draft is not ended by the change";
}

TEST_F(SettingsViewTest, WhatsNewCardShowsTheNotesOfTheTextsLanguage)
{
    // The entry has notes in German only, so the card has to fall back to them.
    WhatsNewEntry entry{u"2.0"_s, {{u"de"_s, {u"Eins"_s, u"Zwei"_s}}}};
    int dismissed = 0;
    WhatsNewCard card(entry, *store, [&] { ++dismissed; });
    EXPECT_EQ(card.lines(), QStringList({u"\u2022 Eins"_s, u"\u2022 Zwei"_s})) << "no English notes: the German ones";
    // A reader meets the card as one group under its title.
    EXPECT_EQ(TestSupport::AccessibleLookup::nameOf(&card),
              store->text(u"macos.settings.whatsNew.title"_s, {{u"version"_s, u"2.0"_s}}));
    EXPECT_EQ(TestSupport::AccessibleLookup::roleOf(&card), QAccessible::Grouping);
    auto* ok = TestSupport::widgetNamed<QAbstractButton>(&card, store->text(u"macos.settings.whatsNew.ok"_s),
                                                         QAccessible::Button);
    ASSERT_TRUE(ok);
    ok->click();
    EXPECT_EQ(dismissed, 1);

    // Forty lines need more room than the card allows, which brings its height limit into play.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many.append(u"Note %1"_s.arg(i));
    WhatsNewCard tall(WhatsNewEntry{u"2.0"_s, {{u"en"_s, many}}}, *store, {});
    tall.resize(500, 400);
    tall.show();
    settle();
    // The list stops growing at the maximum. The two checks below cover the other end: an empty
    // content height of 0 becomes 1, and 64 is under the limit and passes unchanged.
    EXPECT_EQ(tall.notesHeight(), WhatsNewCard::maximumNotesHeight);
    EXPECT_EQ(WhatsNewCard::notesHeight(0), 1);
    EXPECT_EQ(WhatsNewCard::notesHeight(64), 64);
}

} // namespace
