/*
 * Tests the head of a workout page, from its pure helpers to its laid-out widgets. The helpers for
 * splitting rows, composing badges and scaling a line are called directly with small inputs. The
 * widget tests build a head with a chosen number of tiles, minor figures and badges, show it in a
 * host of a given width, and read the resulting grid, geometry and child widgets. The names given
 * to the generated figures matter, since widgets are found again by those names.
 */
#include "Dashboard/Training/TrainingTestSupport.h"

#include "DodiZavudiUI/Dashboard/Workout/FittedLine.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutHead.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutStepControls.h"

#include <QGridLayout>

#include <gtest/gtest.h>

using DodiZavudiKit::WorkoutHeadView;
using DodiZavudiUI::FittedLine;
using DodiZavudiUI::WorkoutHead;
using namespace Qt::StringLiterals;
using Badge = WorkoutHeadView::Badge;
using Piece = WorkoutHead::BadgePiece;

namespace {

// The texts are also the lookup keys: the first tile reads as Tile 0 10 km and the first minor
// figure as Minor 0 0. The badges are all alike, so a search for Best 5 km counts them. Changing a
// text here means changing the searches below.
WorkoutHeadView headWith(int hero, int minor, int badges)
{
    WorkoutHeadView head;
    head.meta = u"Sun 18 Jan · 07:00"_s;
    for (int i = 0; i < hero; ++i)
        head.hero.append({u"Tile %1"_s.arg(i), u"%1"_s.arg(10 + i), u"km"_s, std::nullopt, std::nullopt});
    for (int i = 0; i < minor; ++i)
        head.minor.append({u"Minor %1"_s.arg(i), u"%1"_s.arg(i)});
    for (int i = 0; i < badges; ++i)
        head.badges.append({Badge::Icon::medal, u"Best"_s, u"5 km"_s});
    return head;
}

class WorkoutHeadTest : public UITest::TrainingFixture {
protected:
    // The head alone in a host of the given width, laid out.
    WorkoutHead* shown(const WorkoutHeadView& head, int width, bool showsMinor = true, bool inDaySection = false)
    {
        // Replacing the host destroys the previous window and the head it owns. A head returned by
        // an earlier call is dangling after the next one, so finish with each head before asking
        // for another.
        host = std::make_unique<UITest::Host>(QSize(width, 600));
        auto* made = new WorkoutHead(u"Morning run"_s, u"running"_s, head, inDaySection, showsMinor, &host->window);
        made->resize(width, 400);
        host->show();
        // Lets pending layout work run, so that callers can read widths and positions at once.
        QCoreApplication::processEvents();
        return made;
    }

    // The grid of the hero tiles, found from its first tile.
    static QGridLayout* heroGrid(const WorkoutHead* head)
    {
        QWidget* first = TestSupport::widgetNamed(head, u"Tile 0 10 km"_s);
        // Null when there is no first tile or its parent is not laid out by a grid; callers assert
        // on it before use.
        return first ? qobject_cast<QGridLayout*>(first->parentWidget()->layout()) : nullptr;
    }

    std::unique_ptr<UITest::Host> host;
};

TEST(WorkoutHeadRowsTest, SplitsIntoRowsWithTheRemainderLast)
{
    // Five items in rows of 4 leave one over, which forms the short last row. A stride larger than
    // the list gives a single row, and an empty list gives no rows at all rather than one empty
    // row.
    const QList<int> five{1, 2, 3, 4, 5};
    EXPECT_EQ(WorkoutHead::rows(five, 4), (QList<QList<int>>{{1, 2, 3, 4}, {5}}));
    EXPECT_EQ(WorkoutHead::rows(five, 6), (QList<QList<int>>{{1, 2, 3, 4, 5}}));
    EXPECT_EQ(WorkoutHead::rows(five, 0), (QList<QList<int>>{{1}, {2}, {3}, {4}, {5}})); // stride at least 1
    EXPECT_TRUE(WorkoutHead::rows(QList<int>{}, 3).isEmpty());
}

TEST(WorkoutHeadBadgeTest, PiecesSkipWhatIsMissingOrEmpty)
{
    // The flag in a piece marks the strong text. An absent icon, an absent or empty strong text
    // and an empty rest each leave out their piece, so a badge can end up with an icon alone or
    // with no pieces.
    const struct {
        const char* name;
        Badge badge;
        QList<Piece> pieces;
        QString spoken;
    } cases[] = {
        {"rest only", {std::nullopt, std::nullopt, u"5 km"_s}, {{u"5 km"_s, false}}, u"5 km"_s},
        {"bolt, strong and rest",
         {Badge::Icon::bolt, u"Fastest"_s, u"1 km"_s},
         {{u"⚡"_s, false}, {u"Fastest"_s, true}, {u"1 km"_s, false}},
         u"Fastest 1 km"_s},
        {"empty strong",
         {Badge::Icon::mountain, u""_s, u"Climb"_s},
         {{u"⛰"_s, false}, {u"Climb"_s, false}},
         u"Climb"_s},
        {"medal without texts", {Badge::Icon::medal, std::nullopt, u""_s}, {{u"🏅"_s, false}}, u""_s},
        {"nothing", {std::nullopt, std::nullopt, u""_s}, {}, u""_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorkoutHead::badgeText(c.badge), c.pieces) << c.name;
        EXPECT_EQ(c.badge.text(), c.spoken) << c.name; // the icon is never read aloud
    }
}

TEST(FittedLineTest, ShrinksToTheLeastScaleThenCuts)
{
    // The arguments are the natural width, the available width and the least scale. A line is
    // never enlarged, so 100 in 120 stays at 1; 100 in 80 gives 0.8; 100 in 50 would need 0.5 and
    // stops at 0.7. A line of no width gives 1 instead of dividing zero by zero.
    EXPECT_EQ(FittedLine::scale(100, 120, 0.7), 1);
    EXPECT_EQ(FittedLine::scale(100, 80, 0.7), 0.8);
    EXPECT_EQ(FittedLine::scale(100, 50, 0.7), 0.7);
    EXPECT_EQ(FittedLine::scale(0, 0, 0.8), 1);

    QFont font;
    font.setPointSizeF(24);
    FittedLine line({{u"12:34:56 long value"_s, font, &DodiZavudiUI::DashboardPalette::text, true, {}}}, 0.7, 3);
    const double natural = line.naturalWidth();
    // 0.85 lies above the least scale of 0.7, so the text shrinks and stays whole. The tolerance
    // below allows for the width being cut to whole pixels.
    line.resize(int(natural * 0.85), 30);
    EXPECT_NEAR(line.currentScale(), 0.85, 0.02);
    EXPECT_EQ(line.shownText(), u"12:34:56 long value"_s);
    // 0.4 lies below the least scale, so the scale stops at 0.7 and the rest of the text gives way
    // to an ellipsis.
    line.resize(int(natural * 0.4), 30);
    EXPECT_EQ(line.currentScale(), 0.7);
    EXPECT_TRUE(line.shownText().endsWith(QChar(0x2026))) << line.shownText().toStdString();
}

TEST_F(WorkoutHeadTest, ColumnsAndBadgesFollowTheMeasuredWidth)
{
    {
        // Before its first measurement the head lays out as if 700 wide.
        WorkoutHead unmeasured(u"Run"_s, std::nullopt, headWith(5, 7, 1), false, true);
        EXPECT_EQ(unmeasured.measuredWidth(), 700);
        EXPECT_EQ(unmeasured.columns(), (DodiZavudiKit::WorkoutHeadLayout::Columns{4, 6, false}));
        EXPECT_TRUE(unmeasured.badgesInTitleRow());
    }
    // Each pair straddles one limit: the tiles go from two to four columns at 560, and the badges
    // move into the title row at 700.
    const struct {
        int width;
        int heroColumns;
        bool badgesInTitleRow;
    } cases[] = {{559, 2, false}, {560, 4, false}, {699, 4, false}, {700, 4, true}};
    for (const auto& c : cases) {
        WorkoutHead* head = shown(headWith(5, 7, 2), c.width);
        EXPECT_EQ(head->measuredWidth(), c.width);
        QGridLayout* grid = heroGrid(head);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->columnCount(), c.heroColumns) << c.width;
        EXPECT_EQ(head->badgesInTitleRow(), c.badgesInTitleRow) << c.width;
        // Exactly two, one per badge: the badges must appear in one place only, whichever place
        // the width selects.
        EXPECT_EQ(UITest::shownNamed(head, u"Best 5 km"_s).size(), 2) << c.width;
    }
}

// A short last row keeps its tile in its column, as wide as the tiles above.
TEST_F(WorkoutHeadTest, FillersKeepShortRowsInTheirColumns)
{
    // 600 gives four hero columns, so the fifth tile stands alone at row 1, column 0.
    WorkoutHead* head = shown(headWith(5, 7, 0), 600);
    QGridLayout* hero = heroGrid(head);
    ASSERT_TRUE(hero);
    const QRect first = hero->itemAtPosition(0, 0)->widget()->geometry();
    const QRect lone = hero->itemAtPosition(1, 0)->widget()->geometry();
    EXPECT_EQ(lone.width(), first.width());
    EXPECT_EQ(lone.left(), first.left());
    // Position 1, 3 holds no figure, only a filler. The row needs a widget there to keep the
    // column edges of the row above.
    EXPECT_EQ(hero->itemAtPosition(1, 3)->widget()->geometry().left(),
              hero->itemAtPosition(0, 3)->widget()->geometry().left());

    // Seven minor figures in six columns: the lone figure of the second row lines up with the first.
    QList<QWidget*> figures;
    for (int i = 0; i < 7; ++i)
        figures.append(TestSupport::widgetNamed(head, u"Minor %1 %1"_s.arg(i)));
    ASSERT_FALSE(figures.contains(nullptr));
    EXPECT_EQ(figures[6]->geometry().left(), figures[0]->geometry().left());
    EXPECT_NEAR(figures[6]->width(), figures[0]->width(), 1);
    // QRect::right() is the left edge plus the width minus 1, so this difference is one more than
    // the pixels between the two figures; the tolerance of 1 covers that.
    EXPECT_NEAR(figures[1]->geometry().left() - figures[0]->geometry().right(), 22, 1); // the separator between
}

TEST_F(WorkoutHeadTest, MinorFiguresOnlyWhenAskedAndPresent)
{
    // Title, hero tiles, and the rule and minor figures only when asked and present.
    const auto parts = [](const QWidget* head) {
        return head->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size();
    };
    // The first call has minor figures but does not ask for them, the second asks but has none.
    // Both must leave only the title and the hero tiles.
    EXPECT_EQ(parts(shown(headWith(2, 3, 0), 800, false)), 2);
    EXPECT_EQ(parts(shown(headWith(2, 0, 0), 800, true)), 2);
    WorkoutHead* withMinor = shown(headWith(2, 3, 0), 800, true);
    EXPECT_EQ(parts(withMinor), 4);
    EXPECT_NE(TestSupport::widgetNamed(withMinor, u"Minor 0 0"_s), nullptr);
    // Nothing but the title: no empty grid or badge row beside or below it.
    WorkoutHead* empty = shown(headWith(0, 0, 0), 800);
    const QList<QWidget*> rows = empty->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 2) << "symbol and title";
}

TEST_F(WorkoutHeadTest, StepBarOnlyOutsideDaySections)
{
    openHome({18, 12});
    auto opening = training().openWorkout(start(18), std::nullopt);
    for (const bool inDaySection : {false, true}) {
        // A separate host for each pass, so the first head is gone before the second is built; the
        // fixture's own host stays unset in this test.
        UITest::Host page(QSize(800, 400));
        // Both passes get step controls, set before the head is built, so the day section flag
        // alone decides whether the bar shows.
        page.environment().set(DodiZavudiUI::workoutStepControls,
                               std::optional(DodiZavudiUI::WorkoutStepControls(*store)));
        auto* head = new WorkoutHead(u"Run"_s, std::nullopt, headWith(1, 0, 0), inDaySection, true, &page.window);
        page.show();
        EXPECT_EQ(head->showsStepBar(), !inDaySection);
    }
}

} // namespace
