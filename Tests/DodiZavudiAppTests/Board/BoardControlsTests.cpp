/*
 * Operates the controls around the widget board: the customise row with its reset question, the
 * header row and the catalogue sheet. The tests click or type into real widgets, then read the
 * effect from the board, from the layouts handed to the saver, or from the last request sent to
 * the fake core. Most widgets are looked up by their visible text through the store, so the
 * lookups follow the texts in use.
 */
#include "BoardTestSupport.h"

#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/RunTask.h"

#include "DodiZavudiApp/Board/FamilyHeaderControls.h"
#include "DodiZavudiApp/Board/WidgetCatalogSheet.h"
#include "DodiZavudiApp/Board/WidgetCustomizeControls.h"

#include "BramwickUI/Controls/BWSearchField.h"
#include "BramwickUI/Controls/BWToggle.h"
#include "BramwickUI/Controls/CockpitButton.h"
#include "BramwickUI/Controls/Segmented.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace BoardTest;
using DodiZavudiApp::FamilyHeaderControls;
using DodiZavudiApp::WidgetCatalogSheet;
using DodiZavudiApp::WidgetCustomizeControls;
using Page = DashboardPageID;

namespace {

class BoardControlsTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        WidgetView steps = small(u"kpi.steps"_s, u"activity"_s, ChartSectionID::activity);
        steps.group = u"Activity"_s;
        steps.title = u"Steps"_s;
        WidgetView sleep = small(u"kpi.sleep"_s, u"sleep"_s);
        sleep.group = u"Sleep"_s;
        sleep.title = u"Sleep"_s;
        WidgetView oxygen = empty(u"kpi.bloodOxygen"_s, u"vitals"_s);
        oxygen.group = u"Vitals"_s;
        oxygen.title = u"Blood oxygen"_s;
        // The second list of a page layout names its hidden widgets. The overview therefore shows
        // sleep and hides steps, the sleep page hides its only widget, and blood oxygen, which has
        // no data, is in neither layout.
        apply({sleep, steps, oxygen}, {{u"overview"_s, pageLayout({u"kpi.sleep"_s, u"kpi.steps"_s}, {u"kpi.steps"_s})},
                                       {u"sleep"_s, pageLayout({u"kpi.sleep"_s}, {u"kpi.sleep"_s})}});
    }

    // The reset's question, named by its title as a reader hears it.
    QMessageBox* confirmation(const WidgetCustomizeControls& controls) const
    {
        return TestSupport::widgetNamed<QMessageBox>(&controls, store->text(u"health.layout.resetConfirm"_s));
    }
    // The catalogue sheet over the window, named by its title.
    QDialog* catalogue() const
    {
        return TestSupport::widgetNamed<QDialog>(&host.window, store->text(u"macos.widgets.catalogTitle"_s));
    }
    // A header control as a reader finds it: its name is the text of its key.
    template <typename T = BramwickUI::CockpitButton>
    T* headerControl(const FamilyHeaderControls& header, const QString& key) const
    {
        return TestSupport::widgetNamed<T>(&header, store->text(key));
    }

    UITest::Host host;
};

// Answers a message box by clicking the button with this text. If no button carries it, nothing is
// clicked and the checks after the call fail.
void press(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            button->click();
}

// Lists the buttons on offer in the current mode. Pending events run first so that a change of
// mode has reached the buttons, and hidden ones are left out. The callers compare the order as
// well.
QStringList names(const WidgetCustomizeControls& controls)
{
    QCoreApplication::processEvents();
    QStringList result;
    for (auto* button : controls.findChildren<BramwickUI::CockpitButton*>())
        if (button->isVisible())
            result << button->objectName();
    return result;
}

} // namespace

TEST_F(BoardControlsTest, CustomiseStartsEditingAndDoneOrReturnEndsIt)
{
    Page page = Page::sleep;
    auto* controls = new WidgetCustomizeControls(
        board, *store, [&page] { return page; }, &host.window);
    host.show();
    EXPECT_EQ(names(*controls), QStringList{u"customize"_s});
    EXPECT_EQ(controls->button(u"customize"_s)->symbol(), u"slider.horizontal.3"_s);
    UITest::click(controls->button(u"customize"_s));
    EXPECT_TRUE(board.editing());
    EXPECT_EQ(names(*controls), (QStringList{u"reset"_s, u"add"_s, u"done"_s}));
    EXPECT_EQ(controls->button(u"done"_s)->style().kind, BramwickUI::ButtonKind::solid);

    // Return is sent to the reset button on purpose: it must still end editing and not open the
    // reset question. Editing ends a little later, hence the wait.
    UITest::key(controls->button(u"reset"_s), Qt::Key_Return);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !board.editing(); }, std::chrono::seconds(2)))
        << "Return runs the done button";
    UITest::click(controls->button(u"customize"_s));
    UITest::click(controls->button(u"done"_s));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !board.editing(); }, std::chrono::seconds(2)));
}

// The controls ask a callback for the page each time. Changing the local variable between the two
// resets shows that the second one acts on the page then on screen, not on the page the controls
// were created with.
TEST_F(BoardControlsTest, ResetAsksFirstAndResetsThePageThatIsShownWhenConfirmed)
{
    Page page = Page::overview;
    auto* controls = new WidgetCustomizeControls(
        board, *store, [&page] { return page; }, &host.window);
    host.show();
    board.setEditing(true);
    UITest::click(controls->button(u"reset"_s));
    QMessageBox* box = confirmation(*controls);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), store->text(u"health.layout.resetConfirm"_s));
    // Cancelling must neither save a layout nor drop a page from the one in memory.
    press(box, store->text(u"health.import.cancel"_s));
    EXPECT_TRUE(saver.saves.isEmpty()) << "cancelled";
    EXPECT_TRUE(board.layout()->pages.contains(u"sleep"_s));

    page = Page::sleep;
    UITest::click(controls->button(u"reset"_s));
    box = confirmation(*controls);
    ASSERT_NE(box, nullptr);
    press(box, store->text(u"health.layout.resetDo"_s));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !saver.saves.isEmpty(); }, std::chrono::seconds(2)));
    // A reset removes the page's own entry from the saved layout and leaves the other pages as
    // they were.
    EXPECT_FALSE(saver.saves.last().pages.contains(u"sleep"_s));
    EXPECT_TRUE(saver.saves.last().pages.contains(u"overview"_s));
}

TEST_F(BoardControlsTest, AddOpensTheCatalogueOnce)
{
    auto* controls = new WidgetCustomizeControls(
        board, *store, [] { return Page::overview; }, &host.window);
    host.show();
    board.setEditing(true);
    UITest::click(controls->button(u"add"_s));
    // The guarded pointer turns null when the dialog is destroyed, which the check for closing
    // below relies on.
    QPointer<QDialog> first = catalogue();
    ASSERT_NE(first, nullptr);
    UITest::click(controls->button(u"add"_s));
    EXPECT_EQ(catalogue(), first) << "one sheet";
    // Emitting the sheet's signal by hand takes the place of closing it through its own controls.
    first->findChild<WidgetCatalogSheet*>()->dismissed();
    // A deferred deletion waits for the event loop, which is not running here, so it has to be
    // delivered explicitly before the pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!first) << "closing the sheet only ends it";
    UITest::click(controls->button(u"add"_s));
    EXPECT_NE(catalogue(), nullptr) << "and it opens again";
}

TEST_F(BoardControlsTest, TheHeaderRowFollowsLoadingSyncingAndTheWriter)
{
    loadWith(recorded());
    // The rest of the test needs recorded data that offers a comparison which is not switched on.
    ASSERT_TRUE(store->view()->compare && !store->view()->compare->active);
    auto* header = new FamilyHeaderControls(
        *store, *store->view(), [] {}, nullptr, &host.window);
    host.show();
    auto* periods = headerControl<BramwickUI::Segmented>(*header, u"macos.dashboard.range"_s);
    auto* compare = headerControl(*header, u"health.compare.open"_s);
    auto* sync = headerControl(*header, u"health.sync"_s);
    ASSERT_TRUE(periods && compare && sync);
    EXPECT_EQ(periods->segments().size(), store->view()->ranges.size());
    EXPECT_EQ(periods->selection().toLongLong(), store->days());
    EXPECT_TRUE(periods->isEnabled());
    EXPECT_TRUE(compare->isEnabled());

    // The load stays open until the fake core answers the request further down, so the three
    // checks between see the header in its loading state.
    auto loading = store->load();
    EXPECT_FALSE(periods->isEnabled()) << "no period while a load runs";
    EXPECT_FALSE(compare->isEnabled());
    EXPECT_FALSE(sync->isEnabled());
    Fake::answerJSON(last(u"dashboard.view"_s), recorded());

    // While the other writer is at work, the sync button is disabled and its tooltip gives the
    // reason. The tooltip must go again when the writer stops.
    store->setLumoWrites(true);
    EXPECT_EQ(sync->toolTip(), store->text(u"macos.link.syncPausedHelp"_s));
    EXPECT_FALSE(sync->isEnabled());
    store->setLumoWrites(false);
    EXPECT_TRUE(sync->toolTip().isEmpty());

    UITest::click(periods->segments().first());
    // The request must carry the number of days of the range that was clicked. JSON numbers are
    // doubles, so the count is converted before comparing.
    EXPECT_EQ(last(u"dashboard.view"_s)->params.ifObject()->value(u"days"_s).ifNumber(),
              double(store->view()->ranges.first().days))
        << "a period reloads the dashboard";
}

TEST_F(BoardControlsTest, WithoutComparisonThereIsNeitherChipNorButton)
{
    // A view built by hand with one range and no comparison; the header is given this view and not
    // the one in the store.
    DashboardView view;
    view.ranges = {{7, u"7 days"_s, true}};
    auto* header = new FamilyHeaderControls(
        *store, view, [] {}, new QWidget, &host.window);
    EXPECT_TRUE(TestSupport::AccessibleLookup::all(header, store->text(u"health.compare.open"_s)).isEmpty());
    EXPECT_EQ(header->findChild<DodiZavudiUI::CompareChip*>(), nullptr);
}

TEST_F(BoardControlsTest, TheCatalogueSearchesTitlesAndTicksPutWidgetsOnTheOverview)
{
    auto* sheet = new WidgetCatalogSheet(board, *store, &host.window);
    host.show();
    EXPECT_EQ(sheet->size(), QSize(460, 560));
    // Groups appear in the order in which their widgets were applied: sleep, steps, blood oxygen.
    EXPECT_EQ(sheet->groups(), (QStringList{u"Sleep"_s, u"Activity"_s, u"Vitals"_s}));
    auto* search = TestSupport::widgetNamed<QLineEdit>(sheet, store->text(u"macos.widgets.search"_s));
    ASSERT_TRUE(search);
    struct Case {
        QString query;
        QStringList groups;
    };
    // Blanks count as no search. "steps" matches the title Steps and leaves only its group, while
    // "Vitals" finds nothing, because it is the name of a group and no title contains it.
    for (const Case& c : QList<Case>{{u"   "_s, {u"Sleep"_s, u"Activity"_s, u"Vitals"_s}},
                                     {u"steps"_s, {u"Activity"_s}},
                                     {u"Vitals"_s, {}},
                                     {u"nothing"_s, {}}}) {
        search->setText(c.query);
        EXPECT_EQ(sheet->groups(), c.groups) << c.query.toStdString();
    }
    // The last query left no rows, so the search is cleared before the rows are used.
    search->setText(QString());

    // A tick means shown on the overview. Steps is in the overview's order but hidden, so its row
    // starts off.
    EXPECT_TRUE(sheet->row(u"kpi.sleep"_s)->isOn());
    EXPECT_FALSE(sheet->row(u"kpi.steps"_s)->isOn());
    UITest::click(sheet->row(u"kpi.steps"_s));
    // Ticking takes the widget out of the hidden list and leaves the order alone. Unticking,
    // below, puts the id into the hidden list and keeps its place in the order.
    EXPECT_EQ(board.pageLayout(Page::overview), pageLayout({u"kpi.sleep"_s, u"kpi.steps"_s}));
    UITest::click(sheet->row(u"kpi.sleep"_s));
    EXPECT_EQ(board.pageLayout(Page::overview), pageLayout({u"kpi.sleep"_s, u"kpi.steps"_s}, {u"kpi.sleep"_s}));
    EXPECT_FALSE(sheet->row(u"kpi.sleep"_s)->isOn());

    BramwickUI::BWToggle* oxygen = sheet->row(u"kpi.bloodOxygen"_s);
    // The dimming sits on the widget around the toggle, so the effect is read from the parent.
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(oxygen->parentWidget()->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.55);
    EXPECT_EQ(sheet->row(u"kpi.sleep"_s)->parentWidget()->graphicsEffect(), nullptr);
    UITest::click(oxygen);
    EXPECT_TRUE(board.isOnOverview(u"kpi.bloodOxygen"_s)) << "a widget without data can be ticked";
    // Blood oxygen was not in the overview's order at all, so ticking it appends it at the end.
    EXPECT_EQ(board.pageLayout(Page::overview).order.last(), u"kpi.bloodOxygen"_s);

    // Escape, Return and the done button must each emit the signal once. The sheet stands directly
    // in the host window here, with no dialog around it to close, so one sheet serves for all
    // three.
    QSignalSpy dismissed(sheet, &WidgetCatalogSheet::dismissed);
    UITest::key(sheet, Qt::Key_Escape);
    UITest::key(sheet, Qt::Key_Return);
    UITest::click(TestSupport::widgetNamed<BramwickUI::CockpitButton>(sheet, store->text(u"macos.widgets.done"_s),
                                                                      QAccessible::Button));
    EXPECT_EQ(dismissed.count(), 3);
}
