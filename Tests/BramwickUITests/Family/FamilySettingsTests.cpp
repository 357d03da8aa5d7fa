/*
 * Tests the parts of a family settings window: the login and appearance sections, the window
 * frame, the page sidebar, the scheme picker and the handling of updater windows. Widgets are
 * found by accessible name and role, then driven by clicks, by state pushed in from the caller or
 * by writes to the shared family suite. Timed behaviour mostly runs on a manual clock that the
 * test advances itself. The fixture undoes changes to process-wide preferences and prefixes after
 * each test.
 */
#include "BramwickUI/Family/FamilyAppearanceSection.h"
#include "BramwickUI/Family/FamilyColorSchemePicker.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyFrameKeeper.h"
#include "BramwickUI/Family/FamilyLoginSection.h"
#include "BramwickUI/Family/FamilyNote.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Family/FamilySettingsWindow.h"
#include "BramwickUI/Family/FamilyUpdateFront.h"
#include "KitTestSupport.h"
#include "Platform/Defaults.h"
#include "Platform/WindowFront.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RecordingWindowFront.h"

#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include <limits>
#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

class FamilySettingsTest : public KitTest::KitFixture {
protected:
    // The family suite and the prefix list are shared by the whole process. A day band left at
    // "off" would break the appearance test, which expects the slim band at its start. Clearing
    // here also covers tests that stop early at a failed ASSERT.
    void TearDown() override
    {
        for (const QString& key :
             {FamilyPreferences::livingLightKey, FamilyPreferences::dayBandKey, FamilyPreferences::orbitArrangementKey})
            FamilyPreferences::suite().remove(key);
        FamilyUpdateFront::updaterClassPrefixes().clear();
        KitFixture::TearDown();
    }

    // Sets only the arrangement texts; the appearance test uses the title to find the picker and
    // the circle text to check its choice.
    static FamilyOrbitStrings orbitStrings()
    {
        FamilyOrbitStrings strings;
        strings.arrangementTitle = QStringLiteral("Anordnung");
        strings.arrangementCircle = QStringLiteral("Kreis");
        strings.arrangementAttentionInside = QStringLiteral("Wichtiges innen");
        return strings;
    }

    // The login section's switch, as a reader finds it.
    static FamilyToggleStyle* loginSwitch(const FamilyLoginSection& section)
    {
        // The lookup uses the German toggle text, so a section built with other strings would not
        // be found. Callers assert the result before using it.
        return TestSupport::widgetNamed<FamilyToggleStyle>(&section, FamilyLoginStrings::german().toggle,
                                                           QAccessible::CheckBox);
    }
};

// A click only passes the wanted value to set. The section stays busy until the returned task
// finishes, and the switch keeps showing off because nothing here calls setLoginState. That
// separation keeps a refused registration from looking like a successful one.
TEST_F(FamilySettingsTest, TheLoginSwitchIsLockedUntilSetReturnsAndShowsOnlyTheCallersState)
{
    // The clock and the captured variables are declared before the section, so they outlive the
    // callbacks it holds.
    Platform::ManualClock time;
    QList<bool> asked;
    int refreshes = 0;
    FamilyLoginSection section(
        FamilyLoginState::off, std::nullopt, std::nullopt, FamilyLoginStrings::german(),
        [&](bool on) -> QCoro::Task<> {
            asked.append(on);
            co_await Platform::sleepFor(time, 1s);
        },
        [&] { ++refreshes; });
    section.resize(420, 120);
    FamilyToggleStyle* toggle = loginSwitch(section);
    ASSERT_TRUE(toggle);
    KitTest::click(toggle);
    EXPECT_EQ(asked, QList<bool>({true}));
    EXPECT_TRUE(section.isBusy());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isOn()) << "the switch shows the caller's state";
    KitTest::click(toggle);
    EXPECT_EQ(asked.size(), 1) << "no second flip while the first runs";

    // Advancing by the full second ends the sleep and resumes the task within this call, so no
    // event loop is needed before the checks.
    time.advance(1s);
    EXPECT_FALSE(section.isBusy());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_EQ(refreshes, 0) << "neither showing nor set asks for a refresh";

    // The signal is emitted by hand, as the test has no real activation to rely on. Of the three
    // changes only the two to active count, which gives two refreshes.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(refreshes, 2) << "one per activation";
}

TEST_F(FamilySettingsTest, ALoginSetThatThrowsUnlocksTheSwitch)
{
    Platform::ManualClock time;
    // The two functions fail at different moments: the first after a suspension, the second before
    // it has suspended at all. The section must release its lock in both cases, or the switch
    // would stay disabled for good.
    const std::function<QCoro::Task<>(bool)> throwing[] = {
        [&](bool) -> QCoro::Task<> {
            co_await Platform::sleepFor(time, 1s);
            throw std::runtime_error("registration failed");
        },
        [](bool) -> QCoro::Task<> { throw std::runtime_error("refused before it began"); },
    };
    for (const auto& set : throwing) {
        FamilyLoginSection section(FamilyLoginState::off, std::nullopt, std::nullopt, FamilyLoginStrings::german(), set,
                                   {});
        FamilyToggleStyle* toggle = loginSwitch(section);
        ASSERT_TRUE(toggle);
        KitTest::click(toggle);
        // The second function has already failed by now, so the advance matters only to the first.
        time.advance(1s);
        EXPECT_FALSE(section.isBusy());
        EXPECT_TRUE(toggle->isEnabled());
    }
}

TEST_F(FamilySettingsTest, TheLoginNotesFollowTheStateUnavailabilityAndError)
{
    const QString approval = FamilyLoginStrings::german().needsApproval;
    struct Case {
        FamilyLoginState state;
        std::optional<QString> unavailable, error;
        bool switchOn, switchEnabled;
        // The notes shown, in order; the button to the login items stands beside the approval note.
        QStringList notes;
    };
    // An unavailable text takes precedence over the approval note: it replaces it and disables the
    // switch, while the switch still shows on for needsApproval. An error does not replace
    // anything; it is added after the approval note and leaves the switch enabled.
    const Case cases[] = {
        {FamilyLoginState::needsApproval, std::nullopt, std::nullopt, true, true, {approval}},
        {FamilyLoginState::needsApproval,
         QStringLiteral("Nicht installiert"), std::nullopt, true, false, {QStringLiteral("Nicht installiert")}},
         {FamilyLoginState::off, QString(), std::nullopt, false, false, {QString()}},
         {FamilyLoginState::needsApproval,
          std::nullopt,
          QStringLiteral("Ging nicht"), true, true, {approval, QStringLiteral("Ging nicht")}},
          {FamilyLoginState::on, std::nullopt, std::nullopt, true, true, {}},
         };
    int opened = 0;
    FamilyLoginSection section(FamilyLoginState::off, std::nullopt, std::nullopt, FamilyLoginStrings::german(), {}, {},
                               [&] { ++opened; });
    FamilyToggleStyle* toggle = loginSwitch(section);
    auto* open = TestSupport::widgetNamed<CapsuleButtonStyle>(&section, QStringLiteral("Anmeldeobjekte öffnen …"),
                                                                                       QAccessible::Button);
    ASSERT_TRUE(toggle && open);
    for (const Case& c : cases) {
        // The error comes before the unavailable text here, the reverse of their order in Case.
        // Both have the same type, so swapping them would still compile.
        section.setLoginState(c.state, c.error, c.unavailable);
        EXPECT_EQ(toggle->isOn(), c.switchOn);
        EXPECT_EQ(toggle->isEnabled(), c.switchEnabled);
        EXPECT_EQ(TestSupport::AccessibleLookup::shownNames<FamilyNote>(&section), c.notes);
        // The section is never shown, so isVisible would be false throughout; isVisibleTo asks
        // whether the button would appear along with the section.
        EXPECT_EQ(open->isVisibleTo(&section), c.notes.contains(approval));
    }
    // The last case has no approval note and so leaves the button hidden, yet a click from code
    // still reaches the callback.
    open->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(FamilySettingsTest, FittedKeepsLargerFiniteSidesAndTheWindowRemembersItsFrameUnderV2)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        QSizeF size, fitted;
    };
    // Each side is fitted on its own: a finite side is raised to the minimum if smaller and kept
    // if larger, and a side that is not finite becomes the minimum. So 600 by 500 gives 640 by
    // 500, and 900 by 300 gives 900 by 420.
    const Case cases[] = {
        {{600, 500}, {640, 500}}, {{900, 300}, {900, 420}}, {{nan, 500}, {640, 500}},
        {{inf, inf}, {640, 420}}, {{640, 420}, {640, 420}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilySettingsWindow::fitted(c.size, QSizeF(640, 420)), c.fitted) << c.size.width();
    EXPECT_EQ(FamilySettingsWindow::autosaveName(QStringLiteral("settings")), QStringLiteral("settings.v2"));

    std::unique_ptr<QWidget> first(FamilySettingsWindow::make(new QLabel(
        QStringLiteral("Seite")), QStringLiteral("Einstellungen"), QStringLiteral("test.settings"), QSize(640, 420)));
    // With no frame to restore, the window opens larger than the 640 by 420 minimum passed in.
    EXPECT_EQ(first->size(), QSize(720, 560));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Einstellungen"));
    first->show();
    first->resize(600, 700);
    EXPECT_EQ(first->size(), QSize(640, 700)) << "never below the minimum";
    first->close();
    // The unique_ptr owns the window, so closing must not delete it as well.
    EXPECT_FALSE(first->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(Platform::Defaults::standard().contains(QStringLiteral("frame.test.settings.v2")));

    std::unique_ptr<QWidget> again(FamilySettingsWindow::make(new QLabel(
        QStringLiteral("Seite")), QStringLiteral("Einstellungen"), QStringLiteral("test.settings"), QSize(800, 600)));
    // The stored frame is 640 by 700 and the new minimum 800 by 600, so the width grows to 800 and
    // the height stays at 700.
    EXPECT_EQ(again->size(), QSize(800, 700)) << "a restored frame is enlarged to the minimum side by side";
}

// A move or resize only marks the frame as pending, and the write follows once the settle time has
// passed without another. Hiding writes a pending frame at once, so closing a window straight
// after a resize does not lose its size.
TEST_F(FamilySettingsTest, TheFrameIsWrittenOnceAMoveHasSettledAndWhenTheWindowHides)
{
    Platform::ManualClock time;
    Platform::Defaults& defaults = Platform::Defaults::suite(QStringLiteral("test.frames"));
    defaults.remove(QStringLiteral("frame"));
    QWidget window;
    window.resize(400, 300);
    new FamilyFrameKeeper(&window, QStringLiteral("frame"), defaults, time);
    window.show();
    QCoreApplication::processEvents();
    // The spy starts after the window is shown, so changes signalled during opening are not
    // counted.
    QSignalSpy written(&defaults, &Platform::Defaults::valueChanged);
    for (int step = 1; step <= 5; ++step) {
        window.move(100 + 10 * step, 100);
        QCoreApplication::processEvents();
        // The steps are 100 ms apart, so the test relies on settle being longer than that and on
        // each move starting the wait again.
        time.advance(100ms);
    }
    EXPECT_EQ(written.count(), 0) << "nothing while it moves";
    time.advance(FamilyFrameKeeper::settle);
    EXPECT_EQ(written.count(), 1);
    ASSERT_TRUE(defaults.data(QStringLiteral("frame")));
    EXPECT_EQ(*defaults.data(QStringLiteral("frame")), window.saveGeometry());

    window.resize(500, 400);
    QCoreApplication::processEvents();
    window.hide();
    EXPECT_EQ(written.count(), 2) << "hiding saves what was pending";
    // A full settle time after hiding adds no third write, so the pending one is not repeated.
    time.advance(FamilyFrameKeeper::settle);
    EXPECT_EQ(written.count(), 2);
    defaults.remove(QStringLiteral("frame"));
}

TEST_F(FamilySettingsTest, TheSettingsSidebarHasARowForEveryPageOfItsGroups)
{
    using Group = FamilySettingsGroup<QString>;
    const QList<Group> groups = {{QStringLiteral("main"), QStringLiteral("Allgemein"), {QStringLiteral("general")}},
                                                 {QStringLiteral("more"), std::nullopt, {QStringLiteral("about")}}};
    std::unique_ptr<FamilySidebarList> list(familySettingsSidebarList<QString>(
        groups, [](const QString& page) { return page; }, [](const QString& page) { return page.toUpper(); },
        [](const QString&) { return QStringLiteral("gearshape"); }));
    EXPECT_TRUE(list->rowFor(QStringLiteral("general")));
    EXPECT_TRUE(list->rowFor(QStringLiteral("about")));
    // Without any pages, flat still returns one untitled group with the id "pages", so callers can
    // rely on a first group.
    const auto flat = Group::flat({});
    ASSERT_EQ(flat.size(), 1);
    EXPECT_EQ(flat.first().id, QStringLiteral("pages"));
    EXPECT_FALSE(flat.first().title);
    EXPECT_TRUE(flat.first().pages.isEmpty());
}

TEST_F(FamilySettingsTest, ColourSchemesReadOnlyTheirExactRawValues)
{
    EXPECT_EQ(familyColorSchemeFromRaw(QStringLiteral("dark")), FamilyColorScheme::dark);
    EXPECT_EQ(familyColorSchemeFromRaw(QStringLiteral("Dark")), std::nullopt);
    EXPECT_EQ(familyColorSchemeFromRaw(QString()), std::nullopt);
    // The system choice maps to no fixed scheme, which is why appearance returns an optional.
    EXPECT_EQ(appearance(FamilyColorScheme::system), std::nullopt);
    EXPECT_EQ(appearance(FamilyColorScheme::dark), BramwickTokens::ColorScheme::dark);

    FamilyColorSchemePicker picker(FamilyColorScheme::dark, FamilyColorSchemeStrings::english(), false);
    ASSERT_EQ(picker.count(), 3);
    EXPECT_EQ(picker.itemText(0), QStringLiteral("Same as Mac"));
    EXPECT_EQ(picker.itemText(2), QStringLiteral("Dark"));
    EXPECT_EQ(picker.selection(), FamilyColorScheme::dark);
    FamilyColorSchemePicker disabled(FamilyColorScheme::system, FamilyColorSchemeStrings::german(), true);
    EXPECT_FALSE(disabled.isEnabled());
}

TEST_F(FamilySettingsTest, UpdaterWindowsAreKnownByTheLastPartOfTheirClassName)
{
    FamilyUpdateFront::updaterClassPrefixes() = {QStringLiteral("SPU"), QStringLiteral("SUUpdate")};
    struct Case {
        const char* name;
        bool matches;
    };
    // The part after the last dot must begin with a prefix, and case counts.
    // "Updater.UI.SUUpdateAlert" is reduced to "SUUpdateAlert" and matches "SUUpdate", while
    // "MySPUWindow" only contains "SPU" and fails. A trailing dot does not hide the name before
    // it, so "SPU." matches.
    const Case cases[] = {
        {"SPUStandardUserDriver", true},
        {"Updater.UI.SUUpdateAlert", true},
        {"Updater.UI.MySPUWindow", false},
        {"spuWindow", false},
        {"SPU.", true},
        {"", false},
        {"Main.Window", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilyUpdateFront::isUpdaterClassName(QString::fromLatin1(c.name)), c.matches) << c.name;
    // With an empty prefix list no class name matches, not even one accepted above.
    FamilyUpdateFront::updaterClassPrefixes().clear();
    EXPECT_FALSE(FamilyUpdateFront::isUpdaterClassName(QStringLiteral("SPUStandardUserDriver"))) << "no framework here";
}

TEST_F(FamilySettingsTest, BringModalForwardWithoutAModalWindowRaisesNothing)
{
    Platform::RecordingWindowFront front;
    bool shown = false;
    FamilyUpdateFront::bringModalForward([&] { shown = true; }, front);
    EXPECT_TRUE(shown);
    // The callback has run by now, but a raise could still come later from the event loop. Running
    // it for 200 ms of real time gives such a raise the chance to be recorded before its absence
    // is checked.
    QEventLoop wait;
    QTimer::singleShot(200ms, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_FALSE(front.names().contains(QStringLiteral("raise")));
}

TEST_F(FamilySettingsTest, TheAppearanceSectionReadsWritesAndFollowsTheFamilySuite)
{
    const FamilyAppearanceStrings strings = FamilyAppearanceStrings::german();
    FamilyAppearanceSection section(strings, orbitStrings());
    auto* light = TestSupport::widgetNamed<FamilyToggleStyle>(&section, strings.livingLight, QAccessible::CheckBox);
    auto* dayBand = TestSupport::widgetNamed<FamilySuitePicker>(&section, strings.dayBandTitle);
    auto* orbit = TestSupport::widgetNamed<FamilySuitePicker>(&section, orbitStrings().arrangementTitle);
    ASSERT_TRUE(light && dayBand && orbit);
    const auto notes = [&section] { return TestSupport::AccessibleLookup::shownNames<FamilyNote>(&section); };
    EXPECT_TRUE(light->isOn());
    EXPECT_EQ(dayBand->currentText(), QStringLiteral("Feine Linie"));
    EXPECT_EQ(orbit->currentText(), QStringLiteral("Kreis"));
    EXPECT_TRUE(notes().isEmpty());

    // Writing "OFF" changes the stored value but not the mode, since only the exact "off" switches
    // the band off. The picker therefore stays on the slim entry until the setter writes the exact
    // value.
    FamilyPreferences::suite().setString(FamilyPreferences::dayBandKey, QStringLiteral("OFF"));
    EXPECT_EQ(dayBand->currentText(), QStringLiteral("Feine Linie"));
    FamilyPreferences::setDayBand(DayBandMode::off);
    EXPECT_EQ(dayBand->currentText(), QStringLiteral("Aus"));

    KitTest::click(light);
    EXPECT_FALSE(FamilyPreferences::livingLight());
    FamilyPreferences::setLivingLight(true);
    EXPECT_TRUE(light->isOn()) << "follows a write made elsewhere";

    Platform::AppearanceState contrast;
    contrast.highContrast = true;
    // Pinned after the section was built, so the note must appear in response to the change and
    // not just at construction.
    pin(contrast);
    EXPECT_EQ(notes(), QStringList{*strings.livingLightSystemOff});
    EXPECT_TRUE(light->isEnabled()) << "the note only explains";

    FamilyAppearanceStrings noNote = FamilyAppearanceStrings::german();
    // Without a text there is nothing to show, so the answer is false even with both flags true.
    noNote.livingLightSystemOff.reset();
    EXPECT_FALSE(FamilyAppearanceSection::showsSystemNote(noNote, true, true));
}

} // namespace
