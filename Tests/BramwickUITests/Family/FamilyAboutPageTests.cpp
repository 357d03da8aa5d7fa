#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyAboutPage.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyNote.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"

#include <QDialog>
#include <QLabel>
#include <QTimeZone>

#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

class FamilyAboutPageTest : public KitTest::KitFixture {
protected:
    // Only the update settings and the save action vary between tests. Without a save argument the
    // page gets an empty action.
    std::unique_ptr<FamilyAboutPage> page(FamilyAboutUpdates updates, FamilyAboutPage::SaveDiagnostics save = {})
    {
        return std::make_unique<FamilyAboutPage>(QStringLiteral("Lumo Health"),
            QStringLiteral("1.4"), QStringLiteral("212"), std::nullopt, std::move(updates),
                                       QStringList{QStringLiteral("A"), QStringLiteral("B")},
                                                   QStringLiteral("Lizenztext"),
                                                       QUrl(QStringLiteral("https://example.org/terms")),
                                                            QUrl(QStringLiteral("https://example.org/privacy")),
                                                                 std::move(save), std::nullopt,
                                                                 FamilyAboutStrings::german(), nullptr, nullptr, time);
    }

    // Pages are locals of the tests, so they are destroyed before this clock.
    Platform::ManualClock time;
};

// All three flags of the state need an updater that is both configured and running. The middle one
// also needs canCheck, so the third row still has the other two on while a check is not possible.
TEST_F(FamilyAboutPageTest, UpdateControlsNeedAConfiguredRunningUpdater)
{
    struct Case {
        bool configured, running, canCheck;
        FamilyAboutPage::UpdatesState state;
    };
    const Case cases[] = {
        {false, true, true, {false, false, false}},
        {true, false, true, {false, false, false}},
        {true, true, false, {true, false, true}},
        {true, true, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        FamilyAboutUpdates updates;
        updates.isConfigured = c.configured;
        updates.isRunning = c.running;
        updates.canCheck = c.canCheck;
        // The streamed flags tell which row failed, for example 110 for the third.
        EXPECT_EQ(FamilyAboutPage::updatesState(updates), c.state) << c.configured << c.running << c.canCheck;
    }
    // Default settings stand for an app without updates: both controls are still there but
    // disabled, and a note gives the reason.
    auto off = page({});
    auto* autoCheck = TestSupport::widgetNamed<FamilyToggleStyle>(
        off.get(), QStringLiteral("Automatisch nach Updates suchen"), QAccessible::CheckBox);
    auto* checkNow = TestSupport::widgetNamed<CapsuleButtonStyle>(
        off.get(), QStringLiteral("Jetzt nach Updates suchen …"), QAccessible::Button);
    ASSERT_TRUE(autoCheck && checkNow);
    EXPECT_FALSE(autoCheck->isEnabled());
    EXPECT_FALSE(checkNow->isEnabled());
    EXPECT_TRUE(TestSupport::widgetNamed<FamilyNote>(
        off.get(), QStringLiteral("In dieser Version sind Updates nicht eingerichtet.")));
}

TEST_F(FamilyAboutPageTest, TheCopyrightIsTheGregorianYearAndTheMakerLineBoldsOnlyItsMarkers)
{
    // Compares only the last nine characters, a space and the eight letters of the name. Late on
    // 31 December the year can differ between time zones, so this line leaves it out.
    EXPECT_EQ(FamilyAboutPage::copyright(QDateTime(QDate(2026, 12, 31), QTime(23, 0), Qt::UTC)).right(9),
              QStringLiteral(" Bramwick"));
    EXPECT_TRUE(FamilyAboutPage::copyright(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)).startsWith(u"© 2026"));
    // The placeholder %@ becomes the app name, and a pair of ** in the template becomes bold tags.
    EXPECT_EQ(FamilyAboutPage::madeByMarkup(QStringLiteral("%@ ist eine App von **Bramwick**"), QStringLiteral("Lumo")),
                                            QStringLiteral("Lumo ist eine App von <b>Bramwick</b>"));
    // The template's markers have to be told apart from stars in the name. If the name went in
    // first, its ** would pair with the template's opening ** and turn "y von" bold.
    EXPECT_EQ(FamilyAboutPage::madeByMarkup(QStringLiteral("%@ von **Bramwick**"), QStringLiteral("<i>x</i> & **y")),
                                            QStringLiteral("&lt;i&gt;x&lt;/i&gt; &amp; **y von <b>Bramwick</b>"))
                                            << "the app name is plain text: escaped, and its stars stay stars";
    // A single ** has no partner and stays as text, so no tag is left open.
    EXPECT_EQ(FamilyAboutPage::madeByMarkup(QStringLiteral("ein ** einzelner"), QString()),
                                            QStringLiteral("ein ** einzelner"));
}

TEST_F(FamilyAboutPageTest, TheConfirmationFollowsOnlySuccessfulSavesAndLastsTwoSecondsFromTheLast)
{
    bool succeeds = false;
    // Captures the flag by reference, so one page can fail first and succeed later. The coroutine
    // never suspends, which lets the result be checked right after the click.
    auto about = page({}, [&]() -> QCoro::Task<bool> { co_return succeeds; });
    auto* save = TestSupport::widgetNamed<CapsuleButtonStyle>(about.get(), QStringLiteral("Diagnose sichern …"),
                                                                                          QAccessible::Button);
    ASSERT_TRUE(save);
    save->click();
    EXPECT_FALSE(about->showsCopied()) << "a failed save confirms nothing";

    succeeds = true;
    save->click();
    EXPECT_TRUE(about->showsCopied());
    time.advance(1500ms);
    save->click();
    // Now 2.5 s after the first save but only 1 s after the second. A timer still counting from
    // the first save would have ended the confirmation at 2 s.
    time.advance(1000ms);
    EXPECT_TRUE(about->showsCopied()) << "2 s from the second save";
    // Brings the time since the second save to exactly 2 s, where the confirmation must be gone.
    time.advance(1000ms);
    EXPECT_FALSE(about->showsCopied());
}

TEST_F(FamilyAboutPageTest, TheLicensesSheetOpensOnceAndClosesWithReturn)
{
    auto about = page({});
    about->show();
    auto* licenses =
        TestSupport::widgetNamed<CapsuleButtonStyle>(about.get(), QStringLiteral("Lizenzen …"), QAccessible::Button);
    ASSERT_TRUE(licenses);
    licenses->click();
    licenses->click();
    // Named after the row that opens it.
    const QList<QDialog*> sheets =
        TestSupport::AccessibleLookup::all<QDialog>(about.get(), QStringLiteral("Fremdsoftware"), QAccessible::Dialog);
    ASSERT_EQ(sheets.size(), 1) << "the second click raises the open sheet";
    // Searches by type alone as well, so an extra dialog under another name would also be noticed.
    EXPECT_EQ(about->findChildren<QDialog*>(), sheets);
    QDialog* sheet = sheets.front();
    EXPECT_TRUE(sheet->isVisible());
    KitTest::key(sheet, Qt::Key_Return);
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(FamilyAboutPageTest, RendersInBothSchemes)
{
    for (bool dark : {false, true}) {
        Platform::AppearanceState state;
        state.dark = dark;
        // Pinned before any widget exists, so the page is built under the scheme it is drawn in.
        pin(state);
        QWidget surface;
        std::unique_ptr<FamilyAboutPage> owned =
            page({true, true, true, [] { return true; }, {}, {}}, []() -> QCoro::Task<bool> { co_return true; });
        // Ownership passes from the smart pointer to the surface, which deletes the page at the
        // end of the round. If both kept it, it would be deleted twice.
        FamilyAboutPage* about = owned.release();
        about->setParent(&surface);
        // Lets the surface fill its background with the palette's Window colour, which is set
        // below to the token for the current scheme.
        surface.setAutoFillBackground(true);
        QPalette palette = surface.palette();
        palette.setColor(QPalette::Window,
                         BramwickTokens::FamilyTokens::surface.color(dark ? BramwickTokens::ColorScheme::dark
                                                                          : BramwickTokens::ColorScheme::light));
        surface.setPalette(palette);
        about->resize(560, 720);
        surface.resize(560, 720);
        FamilyGallery::save(QStringLiteral("about-%1").arg(dark ? u"dark" : u"light"), &surface, QSize(), 1);
    }
}

} // namespace
