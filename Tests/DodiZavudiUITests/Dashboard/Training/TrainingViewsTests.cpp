// The training views over the real stores and the fake backend: the home's parts and the state they
// keep across answers, the choices of the time-by-sport card and of a sport page, the sport tabs, and
// the painted workout list.
#include "Dashboard/Training/TrainingTestSupport.h"

#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingChipGrid.h"
#include "DodiZavudiUI/Dashboard/Training/ContentButton.h"
#include "DodiZavudiUI/Dashboard/Training/SportCalendarSection.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingFormStrip.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingHome.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingLatestCard.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPage.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingSportPage.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingTimeBySport.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingViews.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingWorkoutList.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::TrainingHomePart;

namespace {

// The block starts on time, so a test that picks distance can tell a kept choice from one that
// fell back to the initial option.
const QString choiceBlock = QStringLiteral(R"({"kind":"choice","id":"measure","label":"Measure","initial":"time",
    "options":[{"id":"time","label":"Time"},{"id":"distance","label":"Distance"}],
    "variants":{"time":[{"kind":"line","text":"by time"}],"distance":[{"kind":"line","text":"by distance"}]}})");

// Handling one event can post another, such as a layout after a rebuild, so several turns are run.
// It does not wait for timers that are not yet due.
void settleViews()
{
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
}

// Triggers the first capsule with this option id among all the tab bars below the given widget;
// bars without that option return null and are passed over. It returns straight after the click
// because the click may rebuild the bars, which would leave the rest of the list dangling. Without
// a match the test is marked failed but goes on.
void pick(QWidget* around, const QString& option)
{
    for (auto* bar : around->findChildren<ChartTabBar*>())
        if (DashboardButton* capsule = bar->capsule(option)) {
            capsule->trigger();
            settleViews();
            return;
        }
    ADD_FAILURE() << "no capsule " << option.toStdString();
}

class TrainingViewsTest : public UITest::TrainingFixture {
protected:
    // May run before or after the backend's answer: the page has to pick up what the store already
    // holds as well as what arrives later.
    void show()
    {
        page = new TrainingPage(*store, trainingViews(), &host.window);
        page->resize(host.window.size());
        host.show();
        settleViews();
    }
    // Searches anew on every call, so comparing its result with an earlier pointer shows whether
    // the page kept its home widget or built another.
    TrainingHome* home() const { return page->findChild<TrainingHome*>(); }

    UITest::Host host{QSize(900, 700)};
    TrainingPage* page = nullptr;
};

TEST_F(TrainingViewsTest, TheHomeKeepsItsCalendarMeasureAndCardAcrossAnswers)
{
    openHome({18, 12});
    show();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(home()->parts(), (QList<TrainingHomePart>{TrainingHomePart::latest, TrainingHomePart::sportTabs,
                                                        TrainingHomePart::list, TrainingHomePart::calendar}));
    TrainingHome* first = home();
    pick(first->part(TrainingHomePart::calendar), QStringLiteral("count"));
    EXPECT_EQ(first->heatmapTab(), QStringLiteral("count"));

    // A retry asks for the home again, and the second answer differs from the first in its
    // workouts, days 19 and 18 instead of 18 and 12.
    auto retrying = training().retry();
    answer(QStringLiteral("training.home"),
                          TrainingFixtures::home({start(19), start(18)}, QString(), {QStringLiteral("running")}));
    settleViews();
    // The new answer must go into the existing widget. The count measure picked above is read from
    // that widget, so it has to survive the update.
    EXPECT_EQ(home(), first);
    EXPECT_EQ(home()->home().list.size(), 2);
    EXPECT_EQ(home()->heatmapTab(), QStringLiteral("count"));
}

TEST_F(TrainingViewsTest, AnEmptyListShowsTheNoteAloneWhateverElseTheAnswerCarries)
{
    auto going = training().go(Level::home());
    // The answer names the running sport as well as its empty text, so a lone note shows that the
    // empty list overrules the tabs.
    answer(QStringLiteral("training.home"), TrainingFixtures::home({}, QStringLiteral(R"(,"empty":"Nothing yet")"),
                                                                                      {QStringLiteral("running")}));
    show();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(home()->parts(), QList<TrainingHomePart>{TrainingHomePart::empty});
    auto* note = home()->part(TrainingHomePart::empty)->findChild<EmptyNote*>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->plainText(), QStringLiteral("Nothing yet"));
}

TEST_F(TrainingViewsTest, TimeBySportKeepsItsChoicesWhenItCloses)
{
    auto going = training().go(Level::home());
    answer(QStringLiteral("training.home"),
        TrainingFixtures::home(
            {start(18)},
            QStringLiteral(R"(,"all":{"kpis":[{"label":"Workouts","value":"3"}],"typeBars":[],"blocks":[%1]})").arg(
                choiceBlock)));
    show();
    auto* card = page->findChild<TrainingTimeBySport*>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isOpen());
    // The closed card sums up its figures as label and value, so "Workouts" and "3" become
    // "Workouts 3".
    EXPECT_EQ(TrainingTimeBySport::summary(home()->home().all->kpis), QStringLiteral("Workouts 3"));
    card->header()->trigger();
    settleViews();
    ASSERT_TRUE(card->isOpen());
    pick(card, QStringLiteral("distance"));
    card->header()->trigger();
    settleViews();
    // Closing removes the tab bars, so the choice cannot live in them; the card itself has to
    // remember it.
    EXPECT_TRUE(card->findChildren<ChartTabBar*>().isEmpty());
    card->header()->trigger();
    settleViews();
    EXPECT_EQ(card->choices().value(QStringLiteral("measure")), QStringLiteral("distance"));
    ASSERT_NE(card->findChild<ChartTabBar*>(), nullptr);
    // The reopened card builds a new tab bar, which must start from the remembered distance and
    // not from the block's initial time.
    EXPECT_EQ(card->findChild<ChartTabBar*>()->selected(), QStringLiteral("distance"));
}

// Builds a sport page with one workout, whose start also stands in firstByDay, so a click on 5
// January leads to a workout that is in the list. All the values go into one arg call, which fills
// the markers in a single pass; a percent sign inside the inserted JSON is therefore not mistaken
// for a marker.
QString sportAnswer(const QString& sport)
{
    return QStringLiteral(R"({"sport":"%1","heatmap":%2,"dayOf":{},"firstByDay":{"2026-01-05":"%3"},"list":[%4],"blocks":[%5]})")
            .arg(sport, TrainingFixtures::heatmap(),
                 QStringLiteral("2026-01-05T07:00"), TrainingFixtures::entry(QStringLiteral("2026-01-05T07:00"), sport),
                                                                             choiceBlock);
}

TEST_F(TrainingViewsTest, ASportPageForgetsItsChoicesForAnotherSportAndOpensItsDays)
{
    openHome({18});
    show();
    auto going = training().go(Level::sportPage(QStringLiteral("running")));
    answer(QStringLiteral("chart.sportCalendar"), sportAnswer(QStringLiteral("running")));
    settleViews();
    auto* sportPage = page->findChild<TrainingSportPage*>();
    ASSERT_NE(sportPage, nullptr);
    // The sport tabs lead here: the running tab is the selected one.
    auto* tabs = sportPage->findChild<SportTabBar*>();
    ASSERT_NE(tabs, nullptr);
    const QString running = store->text(DodiZavudiKit::TrainingPageLayout::sportLabelKey(QStringLiteral("running")));
    // The tab is found by the name it is read out with, which must equal the sport's label from
    // the texts.
    auto* runningTab = TestSupport::widgetNamed<DashboardButton>(tabs, running, QAccessible::Button);
    ASSERT_NE(runningTab, nullptr);
    EXPECT_TRUE(runningTab->isAccessibleSelected());
    pick(sportPage, QStringLiteral("distance"));
    EXPECT_EQ(sportPage->choices().value(QStringLiteral("measure")), QStringLiteral("distance"));

    // Hands the page new data directly, past the store. The changed amount makes it a different
    // answer for the same sport, so the one choice, measure, has to outlast a real update.
    sportPage->setPage(DodiZavudiKit::SportCalendarView::decode(
        TrainingFixtures::parsed(sportAnswer(QStringLiteral("running")).replace(u"5 km"_qs, u"6 km"_qs))));
    EXPECT_EQ(sportPage->choices().size(), 1);
    // Another sport clears the choices, even though its blocks carry the same measure id.
    sportPage->setPage(
        DodiZavudiKit::SportCalendarView::decode(TrainingFixtures::parsed(sportAnswer(QStringLiteral("cycling")))));
    EXPECT_TRUE(sportPage->choices().isEmpty());

    // A day of the calendar opens that day's first workout of the sport.
    auto* calendar =
        TestSupport::widgetNamed<WorkoutHeatmap>(sportPage, store->text(QStringLiteral("health.workouts.title")));
    ASSERT_NE(calendar, nullptr);
    // Counted before the click, so that only the request caused by the click is measured.
    const int before = backend.count(QStringLiteral("chart.workoutDetail"));
    // The answer's firstByDay holds 2026-01-05 alone, so this click has to land on that day to ask
    // for a workout's details.
    calendar->clickAt({1, 1});
    settleViews();
    EXPECT_EQ(backend.count(QStringLiteral("chart.workoutDetail")), before + 1);
}

TEST_F(TrainingViewsTest, TheFormStripShowsItsChipsBehindTheDetailsButton)
{
    DodiZavudiKit::TrainingSection form{QStringLiteral("Form"), QStringLiteral("Steady."), {{QStringLiteral("Load"), QStringLiteral("High"), QStringLiteral("tip")}}};
    TrainingFormStrip strip(form, QStringLiteral("Details"));
    // A widget counts as visible only when its ancestors are shown too, so the strip must be shown
    // before the chip's state means anything.
    strip.show();
    // The button is read out as its label, without the arrow; the chip by its label and value.
    const auto details = [](const QWidget* shown) {
        // Looks the button up by its accessible name, which stays the same while the arrow in the
        // painted label changes, so the same call finds it open or closed.
        return TestSupport::AccessibleLookup::all<DashboardButton>(shown, QStringLiteral("Details"));
    };
    ASSERT_EQ(details(&strip).size(), 1);
    DashboardButton* button = details(&strip).front();
    QWidget* chip = TestSupport::widgetNamed(&strip, QStringLiteral("Load High"));
    ASSERT_NE(chip, nullptr);
    // The arrow is part of the label's text: it points down while the chips are hidden and up once
    // they show.
    EXPECT_EQ(button->label().text, QStringLiteral("Details \u25BE"));
    EXPECT_FALSE(chip->isVisible());
    button->trigger();
    EXPECT_TRUE(chip->isVisible());
    EXPECT_EQ(button->label().text, QStringLiteral("Details \u25B4"));
    EXPECT_EQ(details(&strip), QList{button});
    button->trigger();
    EXPECT_FALSE(strip.isOpen());
    EXPECT_FALSE(chip->isVisible());

    // Without chips there is nothing to unfold, so the button is left out altogether.
    form.chips.clear();
    TrainingFormStrip bare(form, QStringLiteral("Details"));
    EXPECT_TRUE(details(&bare).isEmpty());
}

TEST_F(TrainingViewsTest, TheLatestCardOpensItsWorkoutFromAnywhereInIt)
{
    openHome({18, 12});
    show();
    auto* card = page->findChild<TrainingLatestCard*>();
    ASSERT_NE(card, nullptr);
    const int before = backend.count(QStringLiteral("chart.workoutDetail"));
    // The click lands 4 points from the right edge at half height, so the button has to cover the
    // card's full width.
    QTest::mouseClick(card->button(), Qt::LeftButton, {},
                      QPoint(card->button()->width() - 4, card->button()->height() / 2));
    settleViews();
    EXPECT_EQ(training().level().kind, Level::Kind::workout);
    // The list runs from newest to oldest, so of days 18 and 12 the latest card stands for 18. The
    // level changes without waiting for the details to be answered.
    EXPECT_EQ(training().level().id, start(18));
    EXPECT_EQ(backend.count(QStringLiteral("chart.workoutDetail")), before + 1);
}

// The rows widget takes its entries and its callback directly, so these tests need neither a
// training store nor a backend answer.
class TrainingWorkoutRowsTest : public UITest::DashboardFixture {
protected:
    // Without a repeated start each entry gets its own, s0, s1 and so on; with one, all share it.
    // Date and amount carry the index either way, so "2 km" is always the third entry made.
    static QList<DodiZavudiKit::WorkoutListEntry> entries(int count, const QString& repeated = QString())
    {
        QList<DodiZavudiKit::WorkoutListEntry> list;
        for (int i = 0; i < count; ++i) {
            const QString start = repeated.isEmpty() ? QStringLiteral("s%1").arg(i) : repeated;
            list.append({start, QStringLiteral("Day %1").arg(i), QStringLiteral("Run"), QStringLiteral("%1 km").arg(i),
                                                                                                       std::nullopt});
        }
        return list;
    }
    UITest::Host host{QSize(600, 400)};
    QStringList opened;
};

TEST_F(TrainingWorkoutRowsTest, TwoWorkoutsWithOneStartStayApartAndFocusFollowsItsRow)
{
    auto* rows = new TrainingWorkoutRows(
        entries(3, QStringLiteral("same")), true, [this](const auto& entry) { opened.append(entry.amount); },
                &host.window);
    // Keys must be unique for focus to follow a workout, so a repeated start gets a number from
    // its second occurrence on.
    EXPECT_EQ(rows->keys(),
              (QList<QString>{QStringLiteral("same"), QStringLiteral("same#2"), QStringLiteral("same#3")}));
    rows->resize(500, rows->sizeHint().height());
    host.show();
    rows->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(rows->focusedRow(), 0);
    // The arrows walk the rows and stop at the ends, Return opens the focused one.
    QTest::keyClick(rows, Qt::Key_Up);
    EXPECT_EQ(rows->focusedRow(), 0);
    QTest::keyClick(rows, Qt::Key_End);
    EXPECT_EQ(rows->focusedRow(), 2);
    QTest::keyClick(rows, Qt::Key_Down);
    EXPECT_EQ(rows->focusedRow(), 2);
    QTest::keyClick(rows, Qt::Key_Up);
    EXPECT_EQ(rows->focusedRow(), 1);
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QStringLiteral("1 km")});
    // A new list with a workout in front: the focus stays on the same workout.
    auto changed = entries(3, QStringLiteral("same"));
    // The focus was on row 1 with key same#2. With "newer" in front the keys are newer, same,
    // same#2, same#3, which puts that key at row 2.
    changed.prepend({QStringLiteral("newer"), QStringLiteral("Day new"), QStringLiteral("Run"), QStringLiteral("9 km"), std::nullopt});
    rows->setEntries(changed);
    EXPECT_EQ(rows->focusedRow(), 2);
    // A click opens the row under the pointer.
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->rowRect(3).center());
    EXPECT_EQ(opened.last(), QStringLiteral("2 km"));
}

// The list is one Tab stop: Tab leaves it from any row, and coming back it is entered at the row left.
TEST_F(TrainingWorkoutRowsTest, TheListIsOneTabStopEnteredAtTheRowLeft)
{
    // Qt's default Tab order follows the order of creation, so the three widgets must be made in
    // this sequence.
    auto* before = new QPushButton(QStringLiteral("Before"), &host.window);
    auto* rows = new TrainingWorkoutRows(
        entries(99), true, [](const auto&) {}, &host.window);
    auto* after = new QPushButton(QStringLiteral("After"), &host.window);
    rows->setGeometry(0, 40, 500, 300);
    host.show();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(rows->hasFocus());
    EXPECT_EQ(rows->focusedRow(), 0);
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    // Qt reports Shift+Tab as the key Backtab, so that is what has to be sent to walk backwards.
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(rows->hasFocus());
    // Two presses of Down had moved the focus from row 0 to row 2, and entering from behind must
    // neither reset it nor jump to the last row.
    EXPECT_EQ(rows->focusedRow(), 2);
}

// A row is its line, 7 points above and below and the 1 point separator, without rounding: the
// separators are painted on fractional points, row after row, where that sum puts them.
TEST_F(TrainingWorkoutRowsTest, SeparatorsSitOnTheRowsFractionalHeights)
{
    auto* rows = new TrainingWorkoutRows(
        entries(4), false, [](const auto&) {}, &host.window);
    rows->resize(500, rows->sizeHint().height());
    host.show();
    rows->clearFocus(); // no focus ring beside the separators
    const double h = rows->rowHeight();
    // The check below only works with a fractional height. At 31.4 points the third separator
    // belongs at 94.2, while rows rounded to 31 would put it at 93; with whole heights both would
    // agree.
    ASSERT_GT(std::abs(h - std::round(h)), 0.1) << "a row of whole points: its line was rounded";
    QImage image(rows->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Drawing without the window background leaves the image transparent wherever the rows paint
    // nothing, so the alpha below measures their ink alone.
    rows->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const int x = rows->width() / 2; // between the date and the amount: only the separators
    for (int separator = 1; separator < 4; ++separator) {
        SCOPED_TRACE(separator);
        // The middle of the ink around the separator's place, weighted by coverage.
        double ink = 0;
        double weighted = 0;
        for (int y = int(h * separator) - 3; y <= int(h * separator) + 3; ++y) {
            const double alpha = qAlpha(image.pixel(x, y));
            ink += alpha;
            // Adding 0.5 takes the middle of the pixel line and not its upper edge.
            weighted += alpha * (y + 0.5);
        }
        // Fails when no separator was painted at all, and keeps the division below from running on
        // zero.
        ASSERT_GT(ink, 0);
        EXPECT_NEAR(weighted / ink, h * separator + 0.5, 0.15);
    }
}

TEST_F(TrainingWorkoutRowsTest, ALongListPaintsOnlyTheRowsInView)
{
    auto* area = new QScrollArea(&host.window);
    area->setGeometry(0, 0, 600, 400);
    area->setWidgetResizable(true);
    // Made without a parent, because setWidget hands the rows over to the scroll area, which then
    // owns them.
    auto* rows = new TrainingWorkoutRows(entries(1500), false, [](const auto&) {});
    area->setWidget(rows);
    host.show();
    // Grabbing just the viewport's rectangle triggers a paint limited to it, and paintedRows then
    // tells which rows that paint went through.
    rows->grab(QRect(0, 0, 600, 400));
    const auto [first, last] = rows->paintedRows();
    EXPECT_EQ(first, 0);
    // Padding and separator alone take 15 points a row, so no more than 27 rows can show in 400
    // points; the bound of 40 leaves slack for any font.
    EXPECT_LT(last, 40);
    EXPECT_EQ(rows->rowCount(), 1500);
    // Skipping rows while painting must not hide them from assistive tools, so each row still
    // counts as an accessible child.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rows)->childCount(), 1500);
}

} // namespace
