// The layout editor over a real store editing the recorded layout; the fake core answers the saves.
#include "CardsTestSupport.h"
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiUI/Dashboard/Cards/DashboardEditGrid.h"
#include "DodiZavudiUI/Dashboard/Cards/EditCard.h"
#include "DodiZavudiUI/Dashboard/Cards/EditCardControls.h"
#include "TestSupport/AccessibleLookup.h"

#include <QDropEvent>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::DashboardSectionID;

namespace {

// Puts the store into layout editing before each test. The tests then act on the grid and compare
// two orders, the store's and the cards' on screen, so a change that reaches only one of them is
// noticed.
class EditGridTest : public UITest::PageFixture {
protected:
    // The order matters: the page must be loaded before editing starts, and starting it sends a
    // new view request that is then answered with the recorded editing layout. Without that answer
    // there is no edit block.
    void SetUp() override
    {
        PageFixture::SetUp();
        welcomeHidden();
        loadWith(recorded());
        auto editing = store->startEditing();
        Fake::answerJSON(last(QStringLiteral("dashboard.view")),
                              UITest::fixture(QStringLiteral("overview-14-editing.json")));
        // The helpers and tests read the edit block without checking for it, so setup stops here
        // if it is absent.
        ASSERT_TRUE(store->view() && store->view()->edit);
    }
    // Reads the order from the cards themselves, while editOrder() below reads it from the store.
    QList<DashboardSectionID> shownOrder(const DashboardEditGrid& grid) const
    {
        QList<DashboardSectionID> order;
        for (const EditCard* card : grid.cards())
            order.append(card->entry().id);
        return order;
    }
    QList<DashboardSectionID> editOrder() const
    {
        QList<DashboardSectionID> order;
        for (const auto& entry : store->view()->edit->sections)
            order.append(entry.id);
        return order;
    }
    // Handling one queued event can queue another, so a single pass might stop halfway. Four
    // passes let a change travel from the store to the cards before the test looks.
    static void settle()
    {
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(EditGridTest, ShowsEveryEntryInOrderAndTogglesThroughTheStore)
{
    UITest::Host host(QSize(1100, 900));
    DashboardEditGrid grid(*store, false, nullptr, &host.window);
    grid.resize(1060, 860);
    host.show();
    grid.show();
    EXPECT_EQ(shownOrder(grid), editOrder());

    EditCard* sleep = grid.card(DashboardSectionID::sleep);
    ASSERT_NE(sleep, nullptr);
    // The eye is named for what it does next: hide the section, then show it.
    EyeButton* eye = TestSupport::widgetNamed<EyeButton>(sleep, sleep->entry().toggleLabel, QAccessible::Button);
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->sectionHidden());
    // Taken before the click, so the check below can require exactly one save for one toggle.
    const qsizetype saves = backend.count(QStringLiteral("layout.set"));
    KitTest::click(eye);
    settle();
    EXPECT_TRUE(sleep->entry().hidden) << "the store's new edit block shows at once";
    // The button is looked up under the entry's new label and has to be the same object: it is
    // renamed in place and not replaced.
    EXPECT_EQ(TestSupport::widgetNamed<EyeButton>(sleep, sleep->entry().toggleLabel), eye);
    EXPECT_TRUE(eye->sectionHidden());
    EXPECT_EQ(backend.count(QStringLiteral("layout.set")), saves + 1);
    EXPECT_EQ(grid.card(DashboardSectionID::sleep), sleep) << "the card is kept";
}

// Calls the grid's drag steps directly, without a window or a real mouse drag.
TEST_F(EditGridTest, DraggingAGripOntoAnotherCardTakesItsPlace)
{
    DashboardEditGrid grid(*store, false, nullptr);
    QList<DashboardSectionID> expected = editOrder();
    // The target's position is read before the dragged section is removed. In the order a, sleep,
    // b, body it is 3; removing sleep leaves a, b, body, and inserting at 3 puts sleep after body.
    // A section moved down therefore lands behind its target, and one moved up lands in front of
    // it.
    const qsizetype bodyAt = expected.indexOf(DashboardSectionID::body);
    expected.removeAll(DashboardSectionID::sleep);
    expected.insert(bodyAt, DashboardSectionID::sleep);

    grid.beginDrag(DashboardSectionID::sleep);
    grid.enterDropTarget(DashboardSectionID::body);
    EXPECT_TRUE(grid.card(DashboardSectionID::body)->isDropTarget());
    grid.enterDropTarget(DashboardSectionID::sleep);
    EXPECT_FALSE(grid.card(DashboardSectionID::sleep)->isDropTarget()) << "the dragged card is never a target";
    grid.leaveDropTarget(DashboardSectionID::sleep);
    // Makes body the target again, so the drop below has a highlight to clear.
    grid.enterDropTarget(DashboardSectionID::body);

    // The text names another section on purpose. While a drag started in this grid is under way,
    // its section counts and the text is ignored.
    QMimeData foreign;
    foreign.setText(QStringLiteral("vitals"));
    EXPECT_EQ(grid.droppedSection(&foreign), DashboardSectionID::sleep) << "this editor's own drag wins";
    grid.drop(grid.droppedSection(&foreign), DashboardSectionID::body);
    settle();
    // A drop has to end the drag completely. A section left over here would take precedence over
    // the text of the next foreign drop.
    EXPECT_EQ(grid.dragging(), std::nullopt);
    EXPECT_EQ(grid.dropTarget(), std::nullopt);
    EXPECT_FALSE(grid.card(DashboardSectionID::body)->isDropTarget());
    EXPECT_EQ(editOrder(), expected);
    EXPECT_EQ(shownOrder(grid), expected);
}

// No drag was begun in this grid, so the dropped text alone decides. It must match a section's id
// exactly, and Sleep with a capital letter is no match.
TEST_F(EditGridTest, TextDroppedFromElsewhereMovesOnlyAKnownSection)
{
    DashboardEditGrid grid(*store, false, nullptr);
    const QList<DashboardSectionID> before = editOrder();
    struct Case {
        QString text;
        std::optional<DashboardSectionID> section;
    };
    const Case cases[] = {{QStringLiteral("weather"), std::nullopt},
                           {QStringLiteral("Sleep"), std::nullopt},
                            {QStringLiteral("sleep"), DashboardSectionID::sleep}};
    for (const Case& c : cases) {
        QMimeData data;
        data.setText(c.text);
        EXPECT_EQ(grid.droppedSection(&data), c.section) << c.text.toStdString();
    }
    grid.drop(std::nullopt, DashboardSectionID::body);
    grid.drop(DashboardSectionID::vitals, DashboardSectionID::vitals);
    settle();
    EXPECT_EQ(editOrder(), before) << "no section, or a drop onto itself, changes nothing";
    QMimeData sleep;
    sleep.setText(QStringLiteral("sleep"));
    // Dropping on the last card gives sleep the last position, which also shows that plain text is
    // enough to move a section.
    grid.drop(grid.droppedSection(&sleep), before.last());
    settle();
    EXPECT_EQ(editOrder().last(), DashboardSectionID::sleep);
}

// Another application's drag: taken only as a copy, so that application keeps what it dragged.
TEST_F(EditGridTest, AForeignDragLandsOnlyAsACopyOfAListedSection)
{
    DashboardEditGrid grid(*store, false, nullptr);
    // The same card receives the events of all three rows, so it must survive the reordering that
    // the first row causes.
    EditCard* target = grid.card(editOrder().last());
    // A row without a taken action expects both the drag and the drop to be refused.
    struct Case {
        const char* name;
        QString text;
        Qt::DropActions offered;
        std::optional<Qt::DropAction> taken;
    };
    const Case cases[] = {
        {"a listed section, copy offered", QStringLiteral("sleep"), Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
         {"a listed section, only a move offered", QStringLiteral("sleep"), Qt::MoveAction, std::nullopt},
          {"text that names no section", QStringLiteral("weather"), Qt::CopyAction | Qt::MoveAction, std::nullopt},
         };
    for (const Case& c : cases) {
        QMimeData data;
        data.setText(c.text);
        // Enter and drop are sent as separate events because each must apply the rule by itself:
        // the first controls the highlight, the second the move.
        QDragEnterEvent enter(QPoint(10, 10), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken.has_value()) << c.name;
        EXPECT_EQ(target->isDropTarget(), c.taken.has_value()) << c.name;
        QDropEvent drop(QPointF(10, 10), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        EXPECT_EQ(drop.isAccepted(), c.taken.has_value()) << c.name;
        if (c.taken) {
            // Copy is chosen although a move was offered as well. Reporting a move would tell the
            // source to remove its data.
            EXPECT_EQ(drop.dropAction(), *c.taken) << c.name;
        }
        settle();
    }
    EXPECT_EQ(editOrder().last(), DashboardSectionID::sleep) << "the copied section took the target's place";
}

// Keys and the accessible adjustment share one path of positions: Up at 0 stays, Down goes to 1,
// Right to 2, and an adjustment of -1 returns to 1.
TEST_F(EditGridTest, ArrowKeysAndAdjustMoveAlongTheOrderKeepingFocus)
{
    UITest::Host host(QSize(1100, 900));
    DashboardEditGrid grid(*store, false, nullptr, &host.window);
    grid.resize(1060, 860);
    host.show();
    grid.show();
    const DashboardSectionID first = editOrder().first();
    // Held through all the moves, so the grid has to reposition the existing card. A rebuilt card
    // would leave this pointer dangling and drop the focus.
    EditGrip* grip = grid.card(first)->grip();
    grip->setFocus(Qt::TabFocusReason);
    settle();
    KitTest::key(grip, Qt::Key_Up);
    settle();
    EXPECT_EQ(editOrder().first(), first) << "past the start nothing moves";

    KitTest::key(grip, Qt::Key_Down);
    settle();
    EXPECT_EQ(editOrder().indexOf(first), 1);
    EXPECT_EQ(shownOrder(grid).indexOf(first), 1);
    EXPECT_TRUE(grip->hasFocus()) << "the moved grip keeps the focus";
    KitTest::key(grip, Qt::Key_Right);
    settle();
    EXPECT_EQ(editOrder().indexOf(first), 2);

    grip->accessibleAdjust(-1);
    settle();
    EXPECT_EQ(editOrder().indexOf(first), 1);
    EXPECT_TRUE(grip->accessibleAdjustable());
}

// The first picture combines a toggled section, a card being dragged and a highlighted target. The
// second uses a narrower width and passes true for the flag that the other grids leave false.
TEST_F(EditGridTest, Renders)
{
    UITest::renderView(QStringLiteral("edit-grid"), 1000, [&] {
        auto* grid = new DashboardEditGrid(*store, false, nullptr);
        grid->toggle(DashboardSectionID::vitals);
        grid->beginDrag(DashboardSectionID::sleep);
        grid->enterDropTarget(DashboardSectionID::activity);
        return grid;
    });
    UITest::renderView(QStringLiteral("edit-grid-single"), 560,
                                      [&] { return new DashboardEditGrid(*store, true, nullptr); });
}
