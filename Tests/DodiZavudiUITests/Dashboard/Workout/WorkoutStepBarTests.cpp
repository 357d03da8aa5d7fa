/*
 * Checks the bar that steps from one workout to the next newer or older one, from the values it
 * shows to the store it drives. A WorkoutStepControls is read from the store at one moment and
 * handed to a WorkoutStepBar, which picks one of three forms by its width. Clicks go back to the
 * store's training level, so a test opens a workout first, then takes the controls, then builds
 * the bar. Since the controls are a snapshot, a changed level needs a new one. The last test draws
 * the bar to pictures.
 */
#include "Dashboard/Training/TrainingTestSupport.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutStepBar.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using DodiZavudiUI::DashboardButton;
using DodiZavudiUI::WorkoutStepBar;
using DodiZavudiUI::WorkoutStepControls;

namespace {

class WorkoutStepBarTest : public UITest::TrainingFixture {
protected:
    // Opens the workout at `index` of a home of three workouts (newest first).
    void openWorkoutAt(int index)
    {
        openHome({18, 12, 5});
        // The index counts from the newest: 0 opens the workout of 18 and 1 that of 12, from the
        // same list the home was given.
        auto opening = training().openWorkout(start(QList<int>{18, 12, 5}[index]), std::nullopt);
    }

    static QString labelOf(DashboardButton* button) { return button->label().text; }
    // The bar's newer and older buttons of the form shown, named for what they do.
    static DashboardButton* newer(const WorkoutStepBar* bar, const WorkoutStepControls& controls)
    {
        return UITest::oneShownNamed<DashboardButton>(bar, controls.newerHelp);
    }
    static DashboardButton* older(const WorkoutStepBar* bar, const WorkoutStepControls& controls)
    {
        return UITest::oneShownNamed<DashboardButton>(bar, controls.olderHelp);
    }
};

TEST_F(WorkoutStepBarTest, ControlsSnapshotPositionLabelsAndDirections)
{
    openWorkoutAt(0);
    // The newest of three can only go to older ones. The two help texts must differ because the
    // helpers above tell the buttons apart by them.
    const WorkoutStepControls newest(*store);
    EXPECT_EQ(newest.position, QStringLiteral("1 of 3"));
    EXPECT_FALSE(newest.canNewer);
    EXPECT_TRUE(newest.canOlder);
    EXPECT_FALSE(newest.newerShort.isEmpty());
    EXPECT_NE(newest.newerHelp, newest.olderHelp);

    // On the home level there is no workout to count from, so controls read afresh have neither a
    // position nor an older step.
    auto going = training().go(DodiZavudiKit::TrainingLevel::home());
    EXPECT_EQ(WorkoutStepControls(*store).position, std::nullopt);
    EXPECT_FALSE(WorkoutStepControls(*store).canOlder);
}

// Widest first; a narrow head drops the labels, then the position.
TEST_F(WorkoutStepBarTest, NarrowWidthsDropLabelsThenPosition)
{
    // The middle workout is used because both directions are open there, and its position reads 2
    // of 3.
    openWorkoutAt(1);
    const WorkoutStepControls controls(*store);
    UITest::Host host(QSize(600, 60));
    auto* bar = new WorkoutStepBar(controls, &host.window);
    host.show();

    struct FormCase {
        int form;
        QString newer;
        QString older;
        bool position;
    };
    const QList<FormCase> cases{
        {0, QStringLiteral("↑ ") + controls.newerShort, controls.olderShort + QStringLiteral(" ↓"), true},
         {1, QStringLiteral("↑"), QStringLiteral("↓"), true}, {2, QStringLiteral("↑"), QStringLiteral("↓"), false}};
    // Starts far wider than the bar needs. Each round then measures the form it finds, so the
    // limits follow the font: if the first form wants 300, the next round uses 299.
    int width = 2000;
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.form);
        bar->resize(width, 40);
        QCoreApplication::processEvents();
        ASSERT_EQ(bar->form(), c.form);
        ASSERT_TRUE(newer(bar, controls) && older(bar, controls));
        EXPECT_EQ(labelOf(newer(bar, controls)), c.newer);
        EXPECT_EQ(labelOf(older(bar, controls)), c.older);
        const QList<QLabel*> texts = bar->findChildren<QLabel*>();
        // Labels of forms not shown may still exist as children of the bar, so a matching text
        // counts only when it is visible within the bar.
        const bool shownPosition = std::any_of(texts.begin(), texts.end(), [&](QLabel* label) {
            return label->isVisibleTo(bar) && label->text() == QStringLiteral("2 of 3");
        });
        EXPECT_EQ(shownPosition, c.position);
        // one pixel less than this form's ideal width hands over to the next
        width = newer(bar, controls)->parentWidget()->sizeHint().width() - 1;
    }
}

TEST_F(WorkoutStepBarTest, StepsGoToTheStoreAndTheNewestCannotGoNewer)
{
    openWorkoutAt(0);
    UITest::Host host;
    const WorkoutStepControls controls(*store);
    auto* bar = new WorkoutStepBar(controls, &host.window);
    bar->resize(500, 40);
    host.show();

    DashboardButton* newest = newer(bar, controls);
    ASSERT_NE(newest, nullptr);
    EXPECT_FALSE(newest->controlEnabled());
    EXPECT_EQ(newest->toolTip(), store->text(QStringLiteral("macos.training.newer")));
    // The disabled button is tried by a direct trigger and by the space key, as either could step
    // past the end. The level must still be the workout of 18 afterwards.
    newest->trigger();
    newest->setFocus(Qt::TabFocusReason);
    QTest::keyClick(newest, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(training().level(), DodiZavudiKit::TrainingLevel::workout(start(18)));

    DashboardButton* step = older(bar, controls);
    ASSERT_NE(step, nullptr);
    // A real mouse click on the older button must reach the store and open the next workout in the
    // list, that of 12.
    QTest::mouseClick(step, Qt::LeftButton, {}, step->rect().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(training().level().id, start(12));
}

} // namespace

namespace {

TEST_F(WorkoutStepBarTest, RendersItsThreeFormsLightAndDark)
{
    openWorkoutAt(1);
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        UITest::Host host(QSize(320, 40));
        // The surface choice is set along with the pinned appearance, so the bar and the window
        // behind it agree.
        host.environment().set(DodiZavudiUI::DashboardKeys::surfaceChoice,
                               dark ? DodiZavudiUI::SurfaceChoice::dark : DodiZavudiUI::SurfaceChoice::light);
        const WorkoutStepControls controls(*store);
        auto* bar = new WorkoutStepBar(controls, &host.window);
        host.show();
        // The middle width is one less than the ideal width of the form shown at first. The list
        // is complete before the loop resizes the bar, so later forms don't affect it.
        const QList<int> widths{320, newer(bar, controls)->parentWidget()->sizeHint().width() - 1, 60};
        for (int form = 0; form < 3; ++form) {
            bar->setGeometry(0, 0, widths[form], 40);
            QCoreApplication::processEvents();
            // The whole window is saved, not just the bar, so narrow forms are seen against the
            // same 320 point background.
            EXPECT_TRUE(UITest::saveRenders(host.window,
                                            QStringLiteral("stepbar-%1-%2").arg(form).arg(dark ? "dark" : "light")));
        }
    }
}

} // namespace
