/*
 * Checks the summary cards on real widgets in a test window: how the chip grid arranges its cells,
 * what the sources card lists, and how the training overview card opens, reads and takes new data.
 * Chips are built from their index alone, so a test can make the same list twice, once for the
 * grid and once to find its cells by their accessible names. Cell positions are read after the
 * grid has been shown, sized and given a turn of the event loop. The tests for updates in place
 * compare either widget pointers or rendered images.
 */
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiUI/Dashboard/Brand/LumoMark.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Summary/SourcesCard.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingCard.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingChipGrid.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingOverviewCard.h"

#include "TestSupport/AccessibleLookup.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::TrainingSection;

namespace {

class SummaryCardTest : public UITest::PageFixture {
protected:
    // Chip i gets the label "Chip i", the value "i" and the tip "Tip i", so chips(2) equals the
    // first two entries of chips(3). The tests for fewer and more chips rely on that.
    static QList<TrainingSection::Chip> chips(int count)
    {
        QList<TrainingSection::Chip> all;
        for (int i = 0; i < count; ++i)
            all.append({u"Chip %1"_qs.arg(i), u"%1"_qs.arg(i), u"Tip %1"_qs.arg(i)});
        return all;
    }
    // The grid's chips, found by what a screen reader reads for each: its label and value.
    static QList<QWidget*> cellsOf(const TrainingChipGrid& grid, const QList<TrainingSection::Chip>& shown)
    {
        QList<QWidget*> cells;
        // A chip without a widget leaves a null in its place, so the list keeps the positions of
        // shown. Check for null before using an entry.
        for (const TrainingSection::Chip& chip : shown)
            cells << TestSupport::widgetNamed(&grid, chip.label + u' ' + chip.value);
        return cells;
    }
    // Finds the columns by the cells' distinct left edges: five chips in two columns give two
    // values. A missing cell adds -1 instead of being dereferenced.
    static QSet<int> columnsAt(TrainingChipGrid& grid, const QList<TrainingSection::Chip>& shown, int width)
    {
        grid.show();
        // The height comes from the grid's own answer for this width, so its rows are not squeezed
        // when their cells are measured.
        grid.setGeometry(0, 0, width, grid.heightForWidth(width));
        QCoreApplication::processEvents();
        QSet<int> lefts;
        for (QWidget* cell : cellsOf(grid, shown))
            lefts.insert(cell ? cell->x() : -1);
        return lefts;
    }
};

} // namespace

TEST_F(SummaryCardTest, ChipGridColumnsFollowTheWidth_andARowIsEquallyTall)
{
    UITest::Host host(QSize(600, 400));
    auto* grid = new TrainingChipGrid(chips(5), &host.window);
    host.show();
    EXPECT_EQ(columnsAt(*grid, chips(5), 290).size(), 2);
    EXPECT_EQ(columnsAt(*grid, chips(5), 500).size(), 3);
    // Two chips can give two left edges at most, so 2 means that they sit side by side even at a
    // width beyond the 500 that gave three columns.
    auto* few = new TrainingChipGrid(chips(2), &host.window);
    EXPECT_EQ(columnsAt(*few, chips(2), 600).size(), 2);

    QList<TrainingSection::Chip> wrapped = chips(3);
    wrapped[1].value = u"A value long enough to wrap over several lines in its cell"_qs;
    auto* tall = new TrainingChipGrid(wrapped, &host.window);
    // Called only to show and lay out the grid; the cell heights below mean nothing before that.
    columnsAt(*tall, wrapped, 500);
    const QList<QWidget*> cells = cellsOf(*tall, wrapped);
    ASSERT_FALSE(cells.contains(nullptr));
    // Over 60 pixels shows that the long value wrapped. The next check then proves that the short
    // neighbour was stretched to the same height, since its own text would not need it.
    EXPECT_GT(cells[1]->height(), 60);
    EXPECT_EQ(cells[0]->height(), cells[1]->height());
    EXPECT_EQ(cells[0]->toolTip(), QStringLiteral("Tip 0"));
    EXPECT_TRUE(TrainingChipGrid({}).findChildren<QWidget*>().isEmpty());
}

// A new answer's chips reach the grid shown: the chips kept take the new texts and tips, fewer leave
// no stale chip behind and more are laid out beside the others.
TEST_F(SummaryCardTest, ChipGridTakesANewAnswersChipsInPlace)
{
    UITest::Host host(QSize(600, 400));
    auto* grid = new TrainingChipGrid(chips(3), &host.window);
    host.show();
    columnsAt(*grid, chips(3), 500);
    const QList<QWidget*> before = cellsOf(*grid, chips(3));
    ASSERT_FALSE(before.contains(nullptr));

    QList<TrainingSection::Chip> fewer = chips(2);
    fewer[0] = {u"Load"_qs, u"312"_qs, u"Tip load"_qs};
    grid->setChips(fewer);
    // This compares pointers: the two kept chips must be the same widgets as before, now found
    // under their new names, and not new widgets that look alike.
    EXPECT_EQ(cellsOf(*grid, fewer), before.mid(0, 2));
    EXPECT_EQ(before[0]->toolTip(), u"Tip load"_qs);
    EXPECT_TRUE(UITest::shownNamed(grid, u"Chip 2 2"_qs).isEmpty()) << "the third chip went";
    EXPECT_TRUE(UITest::shownNamed(grid, u"Chip 0"_qs).isEmpty()) << "the first chip's old label went";

    grid->setChips(chips(3));
    EXPECT_EQ(columnsAt(*grid, chips(3), 500).size(), 3) << "the chip added is laid out beside the others";
}

TEST_F(SummaryCardTest, SourcesCard_linesInOrder_selectable_endsWithTheMark)
{
    const DodiZavudiKit::SourcesSection sources{
        u"Sources"_qs, {u"Oura: 12 values"_qs, u"Withings: 3 values"_qs}, u"Rule."_qs, u""_qs};
    UITest::Host host;
    auto* card = new SourcesCard(*store, sources, &host.window);
    host.show();
    EXPECT_EQ(card->accessibleName(), QStringLiteral("Sources"));
    QStringList texts;
    for (DashboardText* text : card->findChildren<DashboardText*>()) {
        texts << text->text();
        EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse) << text->text().toStdString();
    }
    // The title is not among these texts; the card carries it as its accessible name. Comparing
    // whole lists checks the order as well, and that the empty last text keeps its own widget.
    EXPECT_EQ(texts, (QStringList{u"Oura: 12 values"_qs, u"Withings: 3 values"_qs, u"Rule."_qs, u""_qs}));
    EXPECT_NE(TestSupport::widgetNamed<LumoMark>(card, store->text(u"health.lumoMarkAria"_qs)), nullptr);
    // The empty disclaimer still takes its line.
    EXPECT_GT(card->findChildren<DashboardText*>().last()->height(), 0);
}

TEST_F(SummaryCardTest, OverviewCard_opensOnClickAndKeys_evenWithoutContent)
{
    // Declared before the host, so it outlives the window and the card whose action refers to it.
    int opened = 0;
    UITest::Host host;
    auto* empty = new TrainingOverviewCard(
        u"Training"_qs, {}, u"Latest"_qs, [&] { ++opened; }, &host.window);
    host.show();
    // Without content the card reads as its title alone.
    auto* button = TestSupport::widgetNamed<DashboardControl>(empty, u"Training"_qs, QAccessible::Button);
    ASSERT_NE(button, nullptr);
    UITest::click(button);
    EXPECT_EQ(opened, 1);
    button->setFocus();
    UITest::key(button, Qt::Key_Return);
    UITest::key(button, Qt::Key_Space);
    // The click left the count at 1, so 2 is reached as soon as one of the two keys opens the
    // card.
    EXPECT_GE(opened, 2);
    EXPECT_EQ(empty->findChildren<DashboardText*>().size(), 2); // title and chevron only

    DodiZavudiKit::WidgetTraining content;
    content.form = TrainingSection{u"Form"_qs, u"Steady"_qs, chips(2)};
    content.latest =
        DodiZavudiKit::WorkoutListEntry{u"2026-12-16T07:00"_qs, u"Dec 16"_qs, u"Run"_qs, u"5.2 km"_qs, std::nullopt};
    auto* full = new TrainingOverviewCard(
        u"Training"_qs, content, u"Latest"_qs, [] {}, &host.window);
    // The name joins the title, the form's title and state, the heading for the latest workout,
    // then its kind, date and distance. The start time is not read out.
    EXPECT_NE(TestSupport::widgetNamed<DashboardControl>(full, u"Training Form Steady Latest Run Dec 16 5.2 km"_qs,
                                                         QAccessible::Button),
              nullptr)
        << "the card reads its form and its latest workout";
    QStringList shown;
    for (DashboardText* text : full->findChildren<DashboardText*>())
        shown << text->text();
    // The form was given two chips, yet the card shows only its state.
    EXPECT_FALSE(shown.contains(u"Chip 0"_qs));
    EXPECT_TRUE(shown.contains(u"Steady"_qs));
}

// A new answer reaches the card shown, which then looks and reads as one made for the answer and opens
// with the new action; a title changed or a form or latest workout gained or lost is left to a new card.
TEST_F(SummaryCardTest, OverviewCard_takesANewAnswerInPlaceWhileItsPartsStay)
{
    DodiZavudiKit::WidgetTraining before;
    before.form = TrainingSection{u"Form"_qs, u"Steady"_qs, chips(2)};
    before.latest =
        DodiZavudiKit::WorkoutListEntry{u"2026-12-16T07:00"_qs, u"Dec 16"_qs, u"Run"_qs, u"5.2 km"_qs, u"running"_qs};
    // Differs from the first answer in its texts but also has a form and a latest workout, which
    // is what lets the card shown accept it.
    DodiZavudiKit::WidgetTraining after;
    after.form = TrainingSection{u"Form"_qs, u"Fresher than in the weeks before"_qs, chips(2)};
    after.latest =
        DodiZavudiKit::WorkoutListEntry{u"2026-12-18T18:00"_qs, u"Dec 18"_qs, u"Ride"_qs, u"41 km"_qs, u"cycling"_qs};
    UITest::Host host;
    int opened = 0;
    auto* shown = new TrainingOverviewCard(
        u"Training"_qs, before, u"Latest"_qs, [] {}, &host.window);
    // The reference: a card built from the new answer directly, against which the updated one is
    // compared pixel by pixel.
    auto* made = new TrainingOverviewCard(
        u"Training"_qs, after, u"Latest"_qs, [] {}, &host.window);
    // A card that gives no positive height for a width of 420 is made 160 high instead.
    for (TrainingOverviewCard* card : {shown, made})
        card->resize(420, card->heightForWidth(420) > 0 ? card->heightForWidth(420) : 160);
    host.show();
    ASSERT_TRUE(shown->present(u"Training"_qs, after, [&] { ++opened; }));
    QCoreApplication::processEvents();
    // The longer state can change the height the card needs, and images of different sizes never
    // compare equal.
    shown->resize(made->size());
    QCoreApplication::processEvents();
    // The first card of the window takes the focus, and with it its ring.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    EXPECT_EQ(shown->grab().toImage(), made->grab().toImage());
    auto* button = TestSupport::widgetNamed<DashboardControl>(shown,
                                                              u"Training Form Fresher than in the weeks before "
                                                              u"Latest Ride Dec 18 41 km"_qs,
                                                              QAccessible::Button);
    ASSERT_NE(button, nullptr);
    UITest::click(button);
    // The card was built with an action that does nothing, so a count of 1 proves that present()
    // replaced it.
    EXPECT_EQ(opened, 1);

    DodiZavudiKit::WidgetTraining lost = after;
    lost.latest.reset();
    EXPECT_FALSE(shown->present(u"Training"_qs, lost, {}));
    EXPECT_FALSE(shown->present(u"Training plan"_qs, after, {}));
    EXPECT_NE(TestSupport::widgetNamed<DashboardControl>(shown, button->accessibleName(), QAccessible::Button), nullptr)
        << "a card it refuses changes nothing";
}
