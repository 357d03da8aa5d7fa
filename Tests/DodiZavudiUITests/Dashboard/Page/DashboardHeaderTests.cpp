/*
 * Checks the header's row of controls and the banners against a store with a fake backend. Each
 * test loads an answer, builds the widgets on it, then changes the store or presses a button and
 * expects the existing widgets to follow. Requests are counted and inspected at the backend, which
 * shows both that an action asked for something and that it asked for nothing more. The row gets
 * its view through setView, while the banners are given only the store.
 */
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiUI/Components/DashboardHeaderControls.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardBanners.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"

#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"

#include <QPushButton>

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::DashboardView;

namespace {

class HeaderControlsTest : public UITest::PageFixture {
protected:
    // Each call loads its answer and adds another row to the same window; earlier rows stay. This
    // is why the lookups below start from a given row and not from the window.
    DashboardHeaderControls* controls(const QString& answer = DashboardFixtures::answer())
    {
        // Must come first: the view is dereferenced further down and exists only once an answer
        // has been loaded.
        loadWith(answer);
        auto* made = new DashboardHeaderControls(
            *store, [this](auto) { ++settingsOpened; }, [this] { ++compareOpened; }, &host.window);
        made->setView(*store->view());
        return made;
    }

    // The row's button a screen reader reads by this name.
    static DashboardButton* buttonNamed(const QWidget* row, const QString& name)
    {
        return TestSupport::widgetNamed<DashboardButton>(row, name, QAccessible::Button);
    }
    DashboardButton* buttonTitled(const QWidget* row, const char* key) const
    {
        // Goes from the text's key to the wording the store currently has, so the tests do not
        // spell out the labels. The result is null when the row has no such button.
        return buttonNamed(row, store->text(QString::fromLatin1(key)));
    }
    bool offers(const QWidget* row, const char* key) const
    {
        // Looks for the wording in any role, so it also notices a control that is present but is
        // not a button.
        return !TestSupport::AccessibleLookup::all(row, store->text(QString::fromLatin1(key))).isEmpty();
    }
    // The open reset confirmation, an alert named by its question.
    QMessageBox* resetConfirmation(const QWidget* row) const
    {
        return TestSupport::widgetNamed<QMessageBox>(row, store->text(QStringLiteral("health.layout.resetConfirm")),
                                                                      QAccessible::AlertMessage);
    }

    UITest::Host host;
    int settingsOpened = 0;
    int compareOpened = 0;
};

// Has a dialog but no active comparison, so the row offers to open one. The text below adds an
// active comparison, which turns the control into a chip that can be cleared.
const QString headerCompareOffer =
    QStringLiteral(
    R"(,"compare":{"dialog":{"live":"l","liveFrom":"a","liveTo":"b","locale":"en","options":[]}})");
const QString compareActive = QStringLiteral(
    R"(,"compare":{"active":{"kind":"previous","fromDay":"2025-01-01","toDay":"2025-01-14","chip":"vs Jan"},)"
    R"("dialog":{"live":"l","liveFrom":"a","liveTo":"b","locale":"en","options":[]}})");

void choose(QMessageBox* box, const QString& title)
{
    // Returns right after the click, since the click may close the box and its buttons should not
    // be touched afterwards. A title that is not found fails the test instead of passing as if
    // nothing had to be pressed.
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title)
            return button->click();
    ADD_FAILURE() << "no button " << title.toStdString();
}

} // namespace

TEST_F(HeaderControlsTest, TheActiveCapsuleFollowsTheStoresDays_notTheAnswersFlag)
{
    DashboardHeaderControls* row = controls();
    const QList<DashboardButton*> periods = periodButtons(row);
    // The lambda below pairs buttons and ranges by position, so the count and the absence of null
    // pointers are settled first.
    ASSERT_EQ(periods.size(), 3);
    ASSERT_FALSE(periods.contains(nullptr));
    const auto active = [&] {
        QList<qint64> days;
        for (qsizetype i = 0; i < periods.size(); ++i)
            if (std::get<CapsuleButtonStyle>(periods[i]->style()).active)
                days << store->view()->ranges[i].days;
        return days;
    };
    EXPECT_EQ(active(), QList<qint64>{14});
    // Changes the store's days without a new answer. The answer still marks 14, so only a row that
    // follows the store moves its active capsule to 7.
    store->preselect(7);
    EXPECT_EQ(store->days(), 7);
    EXPECT_EQ(active(), QList<qint64>{7});
    EXPECT_NE(buttonNamed(row, store->text(QStringLiteral("macos.dashboard.range")) + QStringLiteral(": 7 T")),
                               nullptr);
}

TEST_F(HeaderControlsTest, WhileLoadingThePeriodsAndTheComparisonAreDisabled_layoutControlsStayEnabled)
{
    DashboardHeaderControls* row = controls(DashboardFixtures::answer(QString(), headerCompareOffer));
    // The load is left open so that the row can be examined in the middle of it.
    auto task = store->load();
    ASSERT_TRUE(store->loading());
    const QList<DashboardButton*> periods = periodButtons(row);
    DashboardButton* compare = buttonTitled(row, "health.compare.open");
    DashboardButton* customize = buttonTitled(row, "health.layout.customize");
    ASSERT_FALSE(periods.isEmpty() || periods.contains(nullptr) || !compare || !customize);
    for (DashboardButton* period : periods)
        EXPECT_FALSE(period->controlEnabled());
    EXPECT_FALSE(compare->controlEnabled());
    EXPECT_TRUE(customize->controlEnabled());
    Fake::answerJSON(last(QStringLiteral("dashboard.view")), DashboardFixtures::answer(QString(), headerCompareOffer));
    // Read through the pointers taken before the answer: the row enables the buttons it has rather
    // than making new ones.
    EXPECT_TRUE(periods[0]->controlEnabled());
    EXPECT_TRUE(compare->controlEnabled());
}

TEST_F(HeaderControlsTest, TheComparisonControlByTheAnswersCompare)
{
    EXPECT_FALSE(offers(controls(), "health.compare.open"));
    const QString clearLabel = store->text(QStringLiteral("health.compare.clear"));
    EXPECT_TRUE(TestSupport::AccessibleLookup::all(controls(), clearLabel).isEmpty()) << "no chip to clear";
    DashboardHeaderControls* open = controls(DashboardFixtures::answer(QString(), headerCompareOffer));
    UITest::click(buttonTitled(open, "health.compare.open"));
    EXPECT_EQ(compareOpened, 1);
    DashboardHeaderControls* chip = controls(DashboardFixtures::answer(QString(), compareActive));
    auto* active = TestSupport::widgetNamed<DashboardButton>(chip, QStringLiteral("vs Jan"), QAccessible::Button);
    auto* clear = TestSupport::widgetNamed<DashboardButton>(chip, clearLabel, QAccessible::Button);
    ASSERT_TRUE(active && clear);
    // The arrow belongs to the visible label only; the name a screen reader gets is "vs Jan", as
    // the lookup above shows.
    EXPECT_EQ(active->label().text, QStringLiteral("⇄ vs Jan"));
    // Every row built so far has loaded once, so the number is noted here and only the difference
    // is checked.
    const qsizetype loads = backend.count(QStringLiteral("dashboard.view"));
    UITest::click(clear);
    ASSERT_EQ(backend.count(QStringLiteral("dashboard.view")), loads + 1);
    // Clearing the comparison is a new view request with a null compare, not just a change to the
    // row.
    EXPECT_TRUE(last(QStringLiteral("dashboard.view"))->params.ifObject()->value(QStringLiteral("compare")).isNull());
}

TEST_F(HeaderControlsTest, ResetAsksFirst_cancelCallsNothing_confirmResetsOnce)
{
    DashboardHeaderControls* row = controls();
    // Starting to edit sends a view request of its own, which is left open for now. The row
    // therefore has to label its buttons without an edit model.
    auto editing = store->startEditing();
    ASSERT_TRUE(store->editingLayout());
    // Without the answer's edit model the labels come from the texts.
    EXPECT_NE(buttonTitled(row, "health.layout.reset"), nullptr);
    EXPECT_NE(buttonTitled(row, "health.layout.done"), nullptr);
    const QString hiddenSleep = QStringLiteral(
        R"({"id":"sleep","name":"Sleep","hidden":true,"halfWidth":false,"moveLabel":"m","toggleLabel":"show","hiddenTag":"tag","empty":"e"})");
    Fake::answerJSON(
        last(QStringLiteral("dashboard.view")),
             DashboardFixtures::answer(
                 QString(),
                 QStringLiteral(R"(,"edit":{"hint":"h","reset":"R","done":"D","sections":[%1]})").arg(hiddenSleep)));
    // The row is given the new view by hand, and only then do its buttons carry the answer's
    // labels "R" and "D".
    row->setView(*store->view());
    DashboardButton* reset = buttonNamed(row, QStringLiteral("R"));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->label().text, QStringLiteral("R"));
    EXPECT_NE(buttonNamed(row, QStringLiteral("D")), nullptr);
    // Noted after the edit request has been answered, so from here on the count grows only by what
    // the reset sends.
    const qsizetype before = backend.calls().size();

    UITest::click(reset);
    QMessageBox* box = resetConfirmation(row);
    ASSERT_NE(box, nullptr);
    choose(box, store->text(QStringLiteral("health.import.cancel")));
    // Gives a call that was merely queued the chance to be made, so that an unchanged count really
    // means cancel sent nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.calls().size(), before);

    UITest::click(reset);
    // Looked up again after the second click, because the box that was cancelled may be gone by
    // now.
    box = resetConfirmation(row);
    ASSERT_NE(box, nullptr);
    choose(box, store->text(QStringLiteral("health.layout.resetDo")));
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.calls().size(), before + 1);
    EXPECT_EQ(backend.calls().last()->method, QStringLiteral("layout.set"));
}

TEST_F(HeaderControlsTest, HooksReplaceCustomise_orTheWholeRow)
{
    int customized = 0;
    auto hooks = std::make_shared<DashboardSurfaceHooks>(
        true, std::nullopt, std::nullopt, nullptr, nullptr, [&] { ++customized; }, nullptr, nullptr,
        [](QWidget* c, const std::optional<QColor>&, double) { return c; });
    // Set before the row is built. The environment shares the same hooks object with this test, so
    // the change made to it further down reaches the next row without being set again.
    host.environment().set(DashboardKeys::dashboardSurfaceHooks, SurfaceHooksRef(hooks));
    DashboardHeaderControls* row = controls();
    UITest::click(buttonTitled(row, "health.layout.customize"));
    EXPECT_EQ(customized, 1);
    EXPECT_FALSE(store->editingLayout());
    // The one request is the load that built the row. Store editing would have sent a second one,
    // so the hook took its place completely.
    EXPECT_EQ(backend.count(QStringLiteral("dashboard.view")), 1);

    hooks->headerControls = [](DodiZavudiKit::DashboardStore&, const DashboardView&, std::function<void()>) {
        // Created without a parent: the row takes the widget in, which the search among its
        // children confirms below.
        auto* own = new QWidget;
        own->setObjectName(QStringLiteral("hostControls"));
        return own;
    };
    DashboardHeaderControls* replaced = controls();
    EXPECT_TRUE(replaced->findChildren<DashboardButton*>().isEmpty()) << "none of its own controls";
    EXPECT_NE(replaced->findChild<QWidget*>(QStringLiteral("hostControls")), nullptr);
}

TEST_F(HeaderControlsTest, WhileTheAssistantWritesSyncIsPausedWithItsTooltip)
{
    DashboardHeaderControls* row = controls();
    DashboardButton* sync = buttonTitled(row, "health.sync");
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(sync->controlEnabled());
    // The row was built before this change and must react to it in place, by disabling the button
    // and explaining why in its tooltip.
    store->setLumoWrites(true);
    EXPECT_FALSE(sync->controlEnabled());
    EXPECT_EQ(sync->toolTip(), store->text(QStringLiteral("macos.link.syncPausedHelp")));
    // Only the sync is paused; the settings can still be opened meanwhile.
    UITest::click(buttonTitled(row, "health.settings.open"));
    EXPECT_EQ(settingsOpened, 1);
}

namespace {

// Has no window of its own, because some tests must build the banners before, or outside, the
// window they are shown in.
class BannersTest : public UITest::PageFixture {};

// The title holds markup and the causes an ampersand, so that a missing escape would show. The
// dismiss key is what a later answer changes to bring the banner back.
const QString gapBanner = QStringLiteral(
    R"(,"sourceGap":{"dismissKey":"g1","title":"<b>Gap</b>","lines":[],"causes":"Oura & co","detailsLabel":"Details","dismissLabel":"Hide"})");
const QString tensionBanner = QStringLiteral(
    R"(,"eveningTension":{"dismissKey":"t1","title":"Tense","body":"Evenings","nights":[{"label":"Mon","value":"62","detail":"high"}],"note":"Note","dismissLabel":"Hide"})");

} // namespace

TEST_F(BannersTest, TheWriterNoticeWinsOverTheConfirmation)
{
    UITest::Host host;
    loadWith(DashboardFixtures::answer());
    auto* banners = new DashboardBanners(*store, &host.window);
    EXPECT_TRUE(banners->shown().isEmpty());
    // With no banner to show, the container hides itself as well and takes no room in the header.
    EXPECT_TRUE(banners->isHidden());
    store->takeOver().setConfirmationShown(true);
    EXPECT_EQ(banners->shown(), QStringList{QStringLiteral("tookOver")});
    store->setLumoWrites(true);
    // The confirmation is still set at this point; it is left out only because the writer notice
    // comes first.
    EXPECT_EQ(banners->shown(), QStringList{QStringLiteral("lumoWrites")});
}

TEST_F(BannersTest, SourceGapTextsAreEscaped_andOnlyTheDetailsLinkActs)
{
    loadWith(DashboardFixtures::answer(QString(), gapBanner));
    const DodiZavudiKit::SourceGapBanner gap = *store->visibleSourceGap();
    // The announcement is plain text for a screen reader, so the characters stay as they are.
    EXPECT_EQ(SourceGapTexts::announcement(gap), QStringLiteral("<b>Gap</b> Oura & co"));
    const QString paragraph = SourceGapTexts::paragraph(gap, Qt::black);
    // In the rich text the outer bold tags are formatting, while those of the title become
    // &lt;b&gt; and the ampersand becomes &amp;. The answer's text can therefore add no markup,
    // and the single link counted below is the banner's own.
    EXPECT_TRUE(paragraph.startsWith(QStringLiteral("<b>&lt;b&gt;Gap&lt;/b&gt;</b> Oura &amp; co <a href=")));
    EXPECT_EQ(paragraph.count(QStringLiteral("<a ")), 1);
    // A foreign address is reported as not handled and leaves the scroll target alone.
    EXPECT_FALSE(SourceGapTexts::handleLink(QUrl(QStringLiteral("https://example.org")), *store));
    EXPECT_EQ(store->scrollTarget(), std::nullopt);
}

// Banners built outside the page they are shown in draw their details link in that page's colours.
TEST_F(BannersTest, TheDetailsLinkTakesItsColourFromWhereTheBannersAreShown)
{
    loadWith(DashboardFixtures::answer(QString(), gapBanner));
    QWidget elsewhere;
    auto* banners = new DashboardBanners(*store, &elsewhere);
    UITest::Host host;
    pin({.dark = true});
    // Changing the parent hides a widget in Qt, so it has to be shown again explicitly. From here
    // on the host's window owns the banners.
    banners->setParent(&host.window);
    banners->show();
    host.show();
    // Fetches the label's text anew at each call. The colour is written into the link's markup, so
    // a change of appearance has to produce a new text.
    const auto linkShown = [banners] {
        for (const QLabel* label : banners->banner(QStringLiteral("sourceGap"))->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("<a ")))
                return label->text();
        return QString();
    };
    EXPECT_TRUE(linkShown().contains(DashboardPalette::dark().warnText.name())) << linkShown().toStdString();
    pin({.dark = false});
    EXPECT_TRUE(linkShown().contains(DashboardPalette::light().warnText.name())) << linkShown().toStdString();
}

TEST_F(BannersTest, TheDetailsLinkAsksForTheDayTable)
{
    loadWith(DashboardFixtures::answer(DashboardFixtures::dayTableSection(QString()), gapBanner));
    EXPECT_TRUE(SourceGapTexts::handleLink(SourceGapTexts::detailsURL(), *store));
    // No page is built in this test, so nothing carries out the request and the target is still
    // there to be read.
    EXPECT_EQ(store->scrollTarget(), QStringLiteral("dayTable"));
}

TEST_F(BannersTest, DismissingOneBannerLeavesTheOther_andANewKeyBringsItBack)
{
    UITest::Host host;
    loadWith(DashboardFixtures::answer(QString(), gapBanner + tensionBanner));
    auto* banners = new DashboardBanners(*store, &host.window);
    EXPECT_EQ(banners->shown(), (QStringList{QStringLiteral("sourceGap"), QStringLiteral("eveningTension")}));
    // The parts are joined by spaces: title, body, then each night as label, value, a dot and
    // detail, and the note last.
    EXPECT_EQ(EveningTensionTexts::announcement(*store->visibleEveningTension()),
              QStringLiteral("Tense Evenings Mon 62 · high Note"));
    auto* close =
        banners->banner(QStringLiteral("sourceGap"))->findChild<DashboardButton*>(QStringLiteral("bannerClose"));
    ASSERT_NE(close, nullptr);
    UITest::click(close);
    EXPECT_EQ(banners->shown(), QStringList{QStringLiteral("eveningTension")});
    // The dismissal holds for the key g1, so the same gap under g2 shows again. The replacement
    // works on a copy because it changes the string in place. This answer has no evening tension,
    // which is why only one banner is left.
    loadWith(
        DashboardFixtures::answer(QString(), QString(gapBanner).replace(QStringLiteral("g1"), QStringLiteral("g2"))));
    EXPECT_EQ(banners->shown(), QStringList{QStringLiteral("sourceGap")});
}

// Built before the header is in a window, the banners wait for it rather than open as a window of their
// own; once shown, they hide when the last banner goes and come back with the next.
TEST_F(BannersTest, BuiltOutsideAWindowTheyShowWithTheirPage)
{
    loadWith(DashboardFixtures::answer(QString(), gapBanner));
    // Without a parent a widget would open as its own window when shown. The list of banners is
    // already filled at this point, so it cannot stand for visibility.
    auto* banners = new DashboardBanners(*store);
    EXPECT_FALSE(banners->isVisible());
    EXPECT_EQ(banners->shown(), QStringList{QStringLiteral("sourceGap")});
    UITest::Host host;
    (new QVBoxLayout(&host.window))->addWidget(banners);
    host.show();
    EXPECT_TRUE(banners->isVisible());
    store->dismiss(DodiZavudiKit::DashboardBanner::sourceGap);
    // The dismissed gap was the only banner, so the whole container goes, not just its content.
    EXPECT_FALSE(banners->isVisible());
    loadWith(
        DashboardFixtures::answer(QString(), QString(gapBanner).replace(QStringLiteral("g1"), QStringLiteral("g2"))));
    EXPECT_TRUE(banners->isVisible());
}

// The evening-tension texts can be selected, and their lines stand 3.6 points further apart.
TEST_F(BannersTest, TheEveningTensionTextsAreSelectableAndSpaced)
{
    UITest::Host host;
    loadWith(DashboardFixtures::answer(QString(), tensionBanner));
    auto* banners = new DashboardBanners(*store, &host.window);
    QWidget* banner = banners->banner(QStringLiteral("eveningTension"));
    ASSERT_NE(banner, nullptr);
    // Counts the labels that were checked. Without it the loop would also pass if it found none of
    // the texts.
    int selectable = 0;
    for (const QLabel* text : banner->findChildren<QLabel*>()) {
        if (text->text().contains(QStringLiteral("Evenings")) || text->text().contains(QStringLiteral("Note"))) {
            EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse) << text->text().toStdString();
            EXPECT_TRUE(text->text().contains(QStringLiteral("line-height"))) << text->text().toStdString();
            ++selectable;
        }
    }
    EXPECT_EQ(selectable, 2) << "the title with its body, and the note";
}

TEST_F(BannersTest, TakeOverShowsTheConfirmationForFiveSeconds)
{
    Platform::ManualClock clock;
    int performed = 0;
    // Stands in for the real take-over: it finishes at once and reports success, so the run
    // reaches the confirmation without any waiting.
    store->takeOver().setPerform([&]() -> QCoro::Task<bool> {
        ++performed;
        co_return true;
    });
    // The task stays open while the confirmation is shown, waiting on the manual clock. It is
    // hidden only when 4999 + 1 = 5000 ms have passed.
    auto run = store->takeOver().run(clock);
    EXPECT_EQ(performed, 1);
    EXPECT_TRUE(store->takeOver().confirmationShown());
    clock.advance(std::chrono::milliseconds(4999));
    EXPECT_TRUE(store->takeOver().confirmationShown());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(store->takeOver().confirmationShown());
}
