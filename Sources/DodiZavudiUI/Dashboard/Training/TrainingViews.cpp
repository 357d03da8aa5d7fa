/*
 * Fills a table of functions through which the training page creates and refreshes the content of
 * its levels. The creating functions return a new widget without a parent, so the caller has to
 * take ownership. The refreshing ones try to hand new data to the widget on show and return
 * whether it could take it.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingViews.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Training/SportCalendarSection.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingHome.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingSportPage.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSummary.h"

namespace DodiZavudiUI {

TrainingLevelViews trainingViews()
{
    TrainingLevelViews views;
    views.home = [](DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::TrainingHomeView& home) -> QWidget* {
        return new TrainingHome(store, home);
    };
    views.sportTabs = [](DodiZavudiKit::DashboardStore& store) -> QWidget* { return new TrainingSportTabs(store); };
    views.sportPage = [](DodiZavudiKit::DashboardStore& store,
                         const DodiZavudiKit::SportCalendarView& page) -> QWidget* {
        return new TrainingSportPage(store, page);
    };
    views.workout = [](DodiZavudiKit::DashboardStore& store,
                       const std::optional<DodiZavudiKit::WorkoutSummaryView>& detail) -> QWidget* {
        // The two callbacks below keep pointers to the store and to its training part, so the
        // store must outlive the content made here.
        DodiZavudiKit::TrainingStore* training = &store.training();
        // The failure shows in the page's own line above, so the content never shows it.
        return new WorkoutPageContent(
            detail, false, [s = &store](const QString& key) { return s->text(key); },
            [training] { BramwickUI::startTask(training->retry()); });
    };
    views.refreshHome = [](QWidget* shown, const DodiZavudiKit::TrainingHomeView& home) {
        auto* view = qobject_cast<TrainingHome*>(shown);
        // False means that the shown widget is of another type, or null, and that nothing was
        // updated.
        if (view)
            view->setHome(home);
        return view != nullptr;
    };
    views.refreshSportPage = [](QWidget* shown, const DodiZavudiKit::SportCalendarView& page) {
        auto* view = qobject_cast<TrainingSportPage*>(shown);
        if (view)
            view->setPage(page);
        return view != nullptr;
    };
    views.refreshWorkout = [](QWidget* shown, const DodiZavudiKit::WorkoutSummaryView& detail) {
        // findChild searches below the shown widget and doesn't test the widget itself, which must
        // not be null here. The result is false when no summary is found.
        auto* page = shown->findChild<WorkoutSummary*>();
        if (page)
            page->setView(detail);
        return page != nullptr;
    };
    return views;
}

} // namespace DodiZavudiUI
