/*
 * Drives a board of tiles through resize drags, reorder drags, arrow keys, hide buttons and edit
 * mode, and reads back the layout, the geometry and the state of single tiles. The fixture plays
 * the owner: the board reports an edited layout, the fixture records it and sets it on the board
 * again, so the next step starts from what was stored. Resizing goes through mouse events on a
 * tile's handle, reordering through startDrag and then drag events sent to the tiles. The two
 * animation tests swap in a clock that they move by hand and must take it out again at the end.
 */
#include "BoardTestSupport.h"

#include "BramwickUI/Board/ColumnGuides.h"
#include "BramwickUI/Board/EditTile.h"
#include "BramwickUI/Board/EditTileParts.h"
#include "BramwickUI/Board/LayoutAnimation.h"
#include "BramwickUI/Board/TileBoard.h"
#include "BramwickUI/Board/TileGridLayout.h"
#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Controls/Pill.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Board/TileGridMath.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMimeData>
#include <QVBoxLayout>

using namespace BramwickUI;
using BramwickUICore::TileGridMath;
using BramwickUICore::TileLayout;
using namespace BoardTest;

namespace {

TileLabels labels()
{
    // The last entry words the span shown during a resize, such as "2 of 3" for two of three
    // columns.
    return {"Hidden", "Hide", "Show", "Drag", "Nothing to show", "Resize", [](int n, int total) {
                return QStringLiteral("%1 of %2").arg(n).arg(total);
            }};
}

QWidget* sampleContent(const QString& id)
{
    auto* card = new Card(true, QMargins(16, 14, 16, 14));
    card->contentLayout()->addWidget(
        new CSSText(id.toUpper(), {15, QFont::DemiBold, 1.5, 0}, ColorSource(BramwickUICore::BW::bone())));
    card->contentLayout()->addWidget(new CSSText(QStringLiteral("A sample tile"), {12, QFont::Normal, 1.5, 0},
                                                                ColorSource(BramwickUICore::BW::mist())));
    // The fixed minimum gives the cards a known floor; the test of growing content raises it and
    // later sets it back to this 120.
    card->setMinimumHeight(120);
    return card;
}

// A board on a ground, with an owner that counts the layouts it is handed and sets each back.
class BoardFixture : public KitTest::KitFixture {
protected:
    // The width decides the columns: at 1052, three columns with two gaps of 16 are (1052 - 32) /
    // 3 = 340 wide. With allowsHeight false a resize leaves the heights alone.
    void make(QList<TileSpec> tiles, TileLayout layout, bool editing, int width, bool allowsHeight = true)
    {
        board = new TileBoard(
            std::move(tiles), std::move(layout), editing, 330, 16, labels(), true, allowsHeight,
            [this](const QString& id) {
                // Counted so that a test can prove that moving a tile does not make its content
                // again.
                ++made[id];
                return sampleContent(id);
            },
            &ground);
        auto* column = new QVBoxLayout(&ground);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(board);
        column->addStretch();
        // This runs inside the board's own signal, so the board has the new layout set before the
        // call that edited it returns.
        QObject::connect(board, &TileBoard::tileLayoutEdited, board, [this](const TileLayout& written) {
            writes.append(written);
            board->setTileLayout(written);
        });
        ground.resize(width, 900);
        ground.show();
        settle();
    }

    // Drags the tile's resize handle by (dx, dy) from where the drag began.
    void startResize(const QString& id)
    {
        // The handle and the press point are members because the later steps of the same drag need
        // them, and because ASSERT_TRUE works just in functions that return nothing.
        handle =
            TestSupport::widgetNamed<TileResizeHandle>(board->tile(id), QStringLiteral("Resize"), QAccessible::Grip);
        ASSERT_TRUE(handle);
        // Kept in screen coordinates, since the handle moves as the tile grows.
        pressedAt = handle->mapToGlobal(QPointF(12, 12));
        mouseAtGlobal(handle, QEvent::MouseButtonPress, pressedAt, Qt::LeftButton, Qt::LeftButton);
    }
    // The offsets are totals from the press: after resizeBy(120, 0), resizeBy(60, 0) means 60 from
    // the start, not 180.
    void resizeBy(qreal dx, qreal dy)
    {
        mouseAtGlobal(handle, QEvent::MouseMove, pressedAt + QPointF(dx, dy), Qt::NoButton, Qt::LeftButton);
        settle();
    }
    void endResize(qreal dx, qreal dy)
    {
        mouseAtGlobal(handle, QEvent::MouseButtonRelease, pressedAt + QPointF(dx, dy), Qt::LeftButton, Qt::NoButton);
        settle();
    }

    // The text carried is arbitrary, as the board goes by its own record of which tile is dragged.
    // A type other than Drop is sent as a drag enter.
    static void sendDrag(QWidget* tile, QEvent::Type type)
    {
        QMimeData data;
        data.setText(QStringLiteral("anything"));
        const QPoint at = tile->rect().center();
        if (type == QEvent::Drop) {
            QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tile, &drop);
        } else {
            QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tile, &enter);
        }
    }

    Ground ground;
    TileBoard* board = nullptr;
    QList<TileLayout> writes;
    QHash<QString, int> made;
    TileResizeHandle* handle = nullptr;
    QPointF pressedAt;
};

const QList<TileSpec> threeTiles = {TileSpec::make("a", "Alpha"), TileSpec::make("b", "Beta"),
                                    TileSpec::make("c", "Gamma")};

// Follows one drag of tile a, which starts 340 wide. The preview goes along with the pointer
// freely, while the stored span and height move in steps and the tile takes the stored size.
TEST_F(BoardFixture, ResizeStoresSpansWithHysteresisAndSnapsHeights)
{
    // 3 columns of 340 with spacing 16.
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), true, 1052);
    ASSERT_EQ(board->columns(), 3);
    ASSERT_DOUBLE_EQ(board->columnWidth(), 340);
    EditTile* a = board->tile("a");
    ASSERT_EQ(a->width(), 340);
    const qreal startHeight = a->height();

    startResize("a");
    resizeBy(90, 0);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(board->tileLayout().span("a"), 1) << "the first step stores the span";
    EXPECT_EQ(board->resizing(), QString("a"));
    EXPECT_TRUE(a->resizeRunning());
    EXPECT_EQ(a->preview(), QSizeF(430, startHeight));
    // 340 + 120 = 460 is enough for two columns, although it is below 518, the middle between one
    // column (340) and two (2 × 340 + 16 = 696); the 430 of the step before was not enough.
    resizeBy(120, 0);
    EXPECT_EQ(board->tileLayout().span("a"), 2);
    EXPECT_EQ(a->previewLabel(), "2 of 3");
    EXPECT_EQ(a->width(), 340 * 2 + 16);
    // Still within the drag: back to 400 gives span 1 again.
    resizeBy(60, 0);
    EXPECT_EQ(board->tileLayout().span("a"), 1);
    // The pointer has not moved vertically, yet the height is stored too, snapped from the start
    // height.
    EXPECT_EQ(board->tileLayout().height("a"), TileGridMath::snapHeight(startHeight));

    // Subtracting the start height makes the pointer ask for a height of exactly 233, whatever the
    // content measures; it is stored as 240. The next step asks for 40 and is held at 100.
    resizeBy(60, 233 - startHeight);
    EXPECT_EQ(board->tileLayout().height("a"), 240);
    resizeBy(60, 40 - startHeight);
    EXPECT_EQ(board->tileLayout().height("a"), 100);
    EXPECT_EQ(a->height(), 100);
    EXPECT_FALSE(board->dragging().has_value()) << "resizing leaves the drag state alone";
    const qsizetype written = writes.size();
    resizeBy(60, 40 - startHeight);
    EXPECT_EQ(writes.size(), written) << "a step that changes nothing writes nothing";

    endResize(60, 40 - startHeight);
    EXPECT_FALSE(board->resizing().has_value());
    EXPECT_FALSE(a->resizeRunning());
    EXPECT_FALSE(a->preview().has_value());

    // A double click gives the tile its own size back.
    KitTest::mouse(handle, QEvent::MouseButtonDblClick, QPointF(12, 12), Qt::LeftButton);
    settle();
    // With its last override gone the whole map goes too, so the layout is as if no tile had been
    // resized.
    EXPECT_FALSE(board->tileLayout().spans.has_value());
    EXPECT_FALSE(board->tileLayout().heights.has_value());
}

TEST_F(BoardFixture, WithoutHeightsAResizeChangesOnlyTheSpan)
{
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), true, 1052, false);
    const qreal startHeight = board->tile("a")->height();
    startResize("a");
    // The 150 downwards is ignored in the preview as well, which is 340 + 120 = 460 wide at the
    // old height.
    resizeBy(120, 150);
    EXPECT_EQ(board->tileLayout().span("a"), 2);
    EXPECT_FALSE(board->tileLayout().heights.has_value());
    EXPECT_EQ(board->tile("a")->preview(), QSizeF(460, startHeight));
}

TEST_F(BoardFixture, ArrowKeysAndAssistiveActionsMoveByOnePlace)
{
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), true, 1052);
    auto* grip = TestSupport::widgetNamed<TileGrip>(board->tile("a"), "Drag", QAccessible::Slider);
    ASSERT_TRUE(grip);
    grip->setFocus();
    // Up and Left move a tile earlier, Down and Right move it later.
    KitTest::key(grip, Qt::Key_Up);
    KitTest::key(grip, Qt::Key_Left);
    EXPECT_TRUE(writes.isEmpty()) << "the first tile cannot move earlier";
    KitTest::key(grip, Qt::Key_Down);
    EXPECT_EQ(board->tileLayout().order, (QStringList{"b", "a", "c"}));
    // The first press takes the tile to the end; the second has nowhere to go and writes nothing,
    // which leaves two writes in all.
    KitTest::key(grip, Qt::Key_Right);
    KitTest::key(grip, Qt::Key_Right);
    EXPECT_EQ(board->tileLayout().order, (QStringList{"b", "c", "a"}));
    EXPECT_EQ(writes.size(), 2);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grip);
    ASSERT_NE(accessible, nullptr);
    // The name says what the grip does, and the value says which tile it moves.
    EXPECT_EQ(accessible->text(QAccessible::Name), "Drag");
    EXPECT_EQ(accessible->text(QAccessible::Value), "Alpha");
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // A slider offers decrease and increase, which stand for one place earlier and one place
    // later.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(board->tileLayout().order, (QStringList{"b", "a", "c"}));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(board->tileLayout().order, (QStringList{"b", "c", "a"}));
}

TEST_F(BoardFixture, EnteringAnotherTileReordersAndTheDropEndsTheDrag)
{
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), true, 1052);
    EditTile* a = board->tile("a");
    // A drag this board did not start changes nothing.
    sendDrag(board->tile("c"), QEvent::DragEnter);
    EXPECT_TRUE(writes.isEmpty());

    board->startDrag("a");
    EXPECT_TRUE(a->dragged());
    sendDrag(a, QEvent::DragEnter);
    EXPECT_TRUE(writes.isEmpty()) << "entering the dragged tile itself";
    // Entering a tile moves the dragged one to that tile's place: a goes to index 2 and then, as b
    // stands first by now, back to index 0.
    sendDrag(board->tile("c"), QEvent::DragEnter);
    EXPECT_EQ(board->tileLayout().order, (QStringList{"b", "c", "a"}));
    sendDrag(board->tile("b"), QEvent::DragEnter);
    EXPECT_EQ(board->tileLayout().order, (QStringList{"a", "b", "c"}));
    // The order was written as the tiles were entered, so the drop just ends the drag and the
    // count of writes stays at two.
    sendDrag(board->tile("b"), QEvent::Drop);
    EXPECT_FALSE(board->dragging().has_value());
    EXPECT_FALSE(a->dragged());
    EXPECT_EQ(writes.size(), 2);
    // The same widgets, made once per id, moved rather than rebuilt.
    EXPECT_EQ(board->tile("a"), a);
    EXPECT_EQ(made, (QHash<QString, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
}

TEST_F(BoardFixture, LeavingEditModeClearsDragAndResize)
{
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), true, 1052);
    // Drag and resize are separate states and sit on different tiles here. Neither gets its drop
    // or release, so leaving edit mode has to clear both.
    board->startDrag("b");
    startResize("a");
    resizeBy(120, 0);
    ASSERT_TRUE(board->dragging() && board->resizing());
    board->setEditing(false);
    EXPECT_FALSE(board->dragging().has_value());
    EXPECT_FALSE(board->resizing().has_value());
    EXPECT_FALSE(board->tile("a")->resizeRunning());
}

TEST_F(BoardFixture, HidingShowsThePillAndNormalModeLeavesHiddenTilesOut)
{
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), true, 1052);
    EditTile* b = board->tile("b");
    // isVisibleTo asks whether the pill is hidden within its tile, whatever the state of the
    // window.
    EXPECT_FALSE(b->findChild<Pill*>()->isVisibleTo(b));
    auto* eye = TestSupport::widgetNamed<TileEyeButton>(b, "Hide", QAccessible::Button);
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye->symbol(), "eye");
    eye->click();
    EXPECT_EQ(board->tileLayout().hidden, QStringList{"b"});
    EXPECT_TRUE(b->findChild<Pill*>()->isVisibleTo(b));
    EXPECT_EQ(eye->symbol(), "eye.slash");
    // The name tells what the next click does, so it turns to Show while the tile is hidden.
    EXPECT_EQ(TestSupport::AccessibleLookup::nameOf(eye), "Show");
    // In edit mode a hidden tile keeps its place, so that it can be shown again.
    EXPECT_EQ(board->shownIds(), (QStringList{"a", "b", "c"}));

    board->setEditing(false);
    EXPECT_EQ(board->shownIds(), (QStringList{"a", "c"}));
    EXPECT_FALSE(board->showsEmptyCard());
    // The four parts are order, hidden ids, spans and heights. Here all three tiles are hidden,
    // which brings up the empty card in normal mode.
    board->setTileLayout({{"a", "b", "c"}, {"a", "b", "c"}, {}, {}});
    EXPECT_TRUE(board->showsEmptyCard());
    // Edit mode shows hidden tiles too.
    board->setEditing(true);
    EXPECT_FALSE(board->showsEmptyCard());
}

TEST_F(BoardFixture, UnknownRepeatedAndDuplicateIds)
{
    // An id twice in order shows one tile at its first place; an id without a spec is not shown; of
    // two specs with one id the first wins.
    make({TileSpec::make("a", "First"), TileSpec::make("b", "Beta"), TileSpec::make("a", "Second")},
         {{"b", "ghost", "a", "b"}, {}, {}, {}}, true, 1052);
    EXPECT_EQ(board->shownIds(), (QStringList{"b", "a"}));
    EXPECT_EQ(board->tile("a")->spec().title, "First");
    EXPECT_EQ(board->tile("ghost"), nullptr);
}

TEST_F(BoardFixture, ColumnsFollowTheMeasuredWidthAndSpansDecideWidening)
{
    make({TileSpec::make("wide", "Wide", true), TileSpec::make("own", "Own"), TileSpec::make("sized", "Sized")},
         {{"wide", "own", "sized"}, {}, QMap<QString, qint64>{{"sized", 2}}, {}}, false, 1054);
    // (1054 - 2 × 16) / 3 = 340.67, so the sized tile is 2 × 340.67 + 16 = 697.33 wide. Widgets
    // have whole widths, hence the tolerance of 1 below.
    EXPECT_EQ(board->columns(), 3);
    EXPECT_NEAR(board->columnWidth(), 340.67, 0.01);
    // The wide tile alone in its row; the tile of its own span widens beside the sized one.
    EXPECT_EQ(board->tile("wide")->width(), 1054);
    EXPECT_NEAR(board->tile("sized")->width(), 340.67 * 2 + 16, 1);
    EXPECT_NEAR(board->tile("own")->width(), 340.67, 1);
    auto* guides = board->findChild<ColumnGuides*>();
    EXPECT_FALSE(guides->isVisible());
    board->setEditing(true);
    EXPECT_TRUE(guides->isVisible());
    // Three columns have two gaps, with one line in each.
    EXPECT_EQ(guides->lineOffsets().size(), 2);
}

// The grid remembers measured heights within a layout pass; content that grows, in either mode, must
// still grow its tile and the row.
TEST_F(BoardFixture, TilesFollowTheirContentsHeight)
{
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), false, 1054);
    for (const bool editing : {false, true}) {
        board->setEditing(editing);
        settle();
        EditTile* a = board->tile("a");
        auto* content = a->findChild<Card*>();
        // Measured anew in each mode, so the test does not depend on both modes giving the tile
        // the same height.
        const int before = a->height();
        content->setMinimumHeight(before + 150);
        settle();
        EXPECT_GE(a->height(), before + 150) << editing;
        EXPECT_EQ(board->tile("b")->height(), a->height()) << "the row takes its tallest tile's height";
        // Shrinking matters as much as growing: a height remembered too long would leave the tile
        // tall here.
        content->setMinimumHeight(120);
        settle();
        EXPECT_EQ(a->height(), before) << editing;
    }
}

// This board is neither shown nor resized, so no width has been measured; it must still answer
// with one column and no guide lines.
TEST(TileBoardBeforeLayout, WorksInOneColumnUntilTheWidthIsKnown)
{
    TileBoard board(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), false, 330, 16, labels(), true, true,
                    sampleContent);
    EXPECT_EQ(board.measuredWidth(), 0);
    EXPECT_EQ(board.columns(), 1);
    EXPECT_TRUE(board.findChild<ColumnGuides*>()->lineOffsets().isEmpty());
}

TEST(ColumnGuides, LinesRunThroughTheMiddleOfEachGap)
{
    ColumnGuides guides;
    guides.setGrid(3, 342, 16);
    // 342 + 8 = 350 is the middle of the first gap, and 2 × 342 + 16 + 8 = 708 that of the second.
    EXPECT_EQ(guides.lineOffsets(), (QList<qreal>{350, 708}));
    guides.setGrid(1, 342, 16);
    EXPECT_TRUE(guides.lineOffsets().isEmpty());
}

TEST_F(BoardFixture, LayoutEditsGlideOverAHundredAndFiftyMilliseconds)
{
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), true, 1052);
    const int startX = board->tile("a")->x();
    pin({}, false);
    Platform::ManualClock time;
    AnimationClock clock(time);
    // The clock goes in before the move, so the glide is timed by it from its start.
    LayoutAnimation::setClock(&clock);
    board->move("a", 2);
    settle();
    // After 48 of 150 milliseconds the tile is still between its start and 2 × 356 = 712; another
    // 160 make 208, which is past the end.
    time.advance(std::chrono::milliseconds(48));
    const int midX = board->tile("a")->x();
    EXPECT_GT(midX, startX);
    EXPECT_LT(midX, 2 * (340 + 16));
    time.advance(std::chrono::milliseconds(160));
    settle();
    EXPECT_EQ(board->tile("a")->x(), 2 * (340 + 16));
    // The clock is a local variable, so the pointer to it must not stay behind when the test ends.
    LayoutAnimation::setClock(nullptr);
}

// A resize step that changes span and height at once: the width glides, the height is there at once.
TEST_F(BoardFixture, AResizeStepGlidesItsSpanButNotItsHeight)
{
    make(threeTiles, TileLayout::standard({"a", "b", "c"}, {}), true, 1052);
    EditTile* a = board->tile("a");
    const qreal startHeight = a->height();
    pin({}, false);
    Platform::ManualClock time;
    AnimationClock clock(time);
    LayoutAnimation::setClock(&clock);
    startResize("a");
    resizeBy(0, 0); // the first step stores the start span
    // 340 + 400 = 740 asks for two columns, and the height asked for is exactly 260. After 40
    // milliseconds the width is still on its way to 696.
    resizeBy(400, 260 - startHeight);
    time.advance(std::chrono::milliseconds(40));
    settle();
    ASSERT_EQ(board->tileLayout().span("a"), 2);
    EXPECT_GT(a->width(), 340);
    EXPECT_LT(a->width(), 2 * 340 + 16) << "the span glides";
    EXPECT_EQ(a->height(), 260) << "the height does not";
    time.advance(std::chrono::milliseconds(200));
    settle();
    EXPECT_EQ(a->width(), 2 * 340 + 16);
    endResize(400, 260 - startHeight);
    LayoutAnimation::setClock(nullptr);
}

TEST_F(BoardFixture, Renders)
{
    for (const bool dark : {false, true}) {
        BramwickUICore::BW::setFamilyAppearance(true);
        pin({dark, false, true, false});
        const QString look = dark ? "dark" : "light";
        // One hidden tile, one that spans two columns and one wide tile, so the pictures show how
        // normal and edit mode treat each of them.
        TileLayout layout{{"a", "b", "c", "d", "e"}, {"c"}, QMap<QString, qint64>{{"d", 2}}, {}};
        make({TileSpec::make("a", "Alpha"), TileSpec::make("b", "Beta"), TileSpec::make("c", "Gamma"),
              TileSpec::make("d", "Delta"), TileSpec::make("e", "Epsilon wide", true)},
             layout, false, 1100);
        for (const qreal ratio : {1.0, 2.0})
            savePng(&ground, "board-normal-" + look, ratio);
        board->setEditing(true);
        settle();
        for (const qreal ratio : {1.0, 2.0})
            savePng(&ground, "board-editing-" + look, ratio);
        TestSupport::widgetNamed(board->tile("a"), "Drag", QAccessible::Slider)->setFocus();
        startResize("b");
        resizeBy(200, 60);
        for (const qreal ratio : {1.0, 2.0})
            savePng(&ground, "board-resizing-" + look, ratio);
        endResize(200, 60);
        // The handle found by startResize goes with its board; the next round looks up a new one.
        delete board;
        delete ground.layout();
        writes.clear();
    }
}

} // namespace
