/*
 * Checks that reloading an open workout updates the summary widget already on screen. A workout is
 * opened and answered, the training page is shown, and then a retry is answered with a changed
 * title. The same widget must afterwards hold the new view.
 */
#include "Dashboard/Training/TrainingTestSupport.h"

#include "DodiZavudiUI/Dashboard/Training/TrainingPage.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingViews.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSummary.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The texts go into the JSON unescaped, so they must not contain quotes or backslashes.
QString detail(const QString& start, const QString& title)
{
    return uR"({"start":"%1","title":"%2","line":"5 km"})"_s.arg(start, title);
}

class WorkoutPageContentTest : public UITest::TrainingFixture {
protected:
    UITest::Host host{QSize(900, 700)};
};

// The training page hands a reload of the open workout to the page it shows, so the page keeps its
// state; another workout is a new page.
TEST_F(WorkoutPageContentTest, AReloadOfTheOpenWorkoutKeepsItsPage)
{
    openHome({18, 12});
    auto opening = training().openWorkout(start(12), std::nullopt);
    answer(u"chart.workoutDetail"_s, detail(start(12), u"Run"_s));
    auto* page = new DodiZavudiUI::TrainingPage(*store, DodiZavudiUI::trainingViews(), &host.window);
    page->resize(host.window.size());
    host.show();
    // A QPointer turns null when its widget is deleted, so the assertion after the reload fails
    // cleanly instead of reading a dead object.
    QPointer<DodiZavudiUI::WorkoutSummary> shown = page->findChild<DodiZavudiUI::WorkoutSummary*>();
    ASSERT_TRUE(shown);

    auto reloading = training().retry();
    // The retry is answered in two steps, first the home list and then the detail. The list still
    // contains the open workout.
    answer(u"training.home"_s, TrainingFixtures::home({start(18), start(12)}, QString(), {u"running"_s}));
    answer(u"chart.workoutDetail"_s, detail(start(12), u"Run with weather"_s));
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown);
    EXPECT_EQ(page->findChild<DodiZavudiUI::WorkoutSummary*>(), shown.data());
    EXPECT_EQ(shown->view().title, u"Run with weather"_s);
}

} // namespace
