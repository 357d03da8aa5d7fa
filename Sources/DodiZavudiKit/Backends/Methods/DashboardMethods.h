#pragma once

#include "DodiZavudiKit/Backends/CoreMethod.h"
#include "DodiZavudiKit/Backends/DashboardParams.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"
#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiKit/Models/Training/ChartFocusView.h"
#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

namespace DodiZavudiKit::CoreMethods {

using namespace std::chrono_literals;

// The page views are decoded off the GUI thread. A null answer is no view where the result is
// optional. The page's answer, 1.5 MB for all time, skips the tree.
inline constexpr CoreMethod<DashboardView, qint64, const std::optional<CompareRequest>&, bool, bool> dashboard{
    u"dashboard.view",          &DashboardParams::view, &decodeValue<DashboardView>, std::nullopt, true,
    &DashboardView::decodeBytes};
inline constexpr CoreMethod<std::optional<DayBriefView>, qint64, const QString&, std::optional<ChartTopic>> dayBrief{
    u"dashboard.dayBrief", &DashboardParams::dayBrief, &decodeNullable<DayBriefView>, std::nullopt, true};
inline constexpr CoreMethod<std::optional<ChartFocusView>, qint64, const std::optional<CompareRequest>&,
                            const ChartFocusRequest&>
    chartFocus{u"chart.focus", &DashboardParams::focus, &decodeNullable<ChartFocusView>, std::nullopt, true};
inline constexpr CoreMethod<std::optional<ChartFocusStats>, qint64, const std::optional<CompareRequest>&,
                            const ChartFocusRequest&, qint64, qint64>
    chartFocusStats{u"chart.focusStats", &DashboardParams::focusStats, &decodeNullable<ChartFocusStats>, std::nullopt,
                    true};
inline constexpr CoreMethod<std::optional<WorkoutSummaryView>, qint64, const std::optional<CompareRequest>&,
                            const QString&>
    workoutDetail{u"chart.workoutDetail", &DashboardParams::workoutDetail, &decodeNullable<WorkoutSummaryView>,
                  std::nullopt, true};
inline constexpr CoreMethod<std::optional<SportCalendarView>, qint64, const std::optional<CompareRequest>&,
                            const QString&>
    sportCalendar{u"chart.sportCalendar", &DashboardParams::sportCalendar, &decodeNullable<SportCalendarView>,
                  std::nullopt, true};
// About 0.8 MB for ten years.
inline constexpr CoreMethod<std::optional<TrainingHomeView>, qint64, const std::optional<CompareRequest>&> trainingHome{
    u"training.home", &DashboardParams::trainingHome, &decodeNullable<TrainingHomeView>, std::nullopt, true};
// Whether the workout's online extras changed.
inline constexpr CoreMethod<bool, const QString&> workoutExtras{u"workout.extras", &DashboardParams::workoutExtras,
                                                                &answerMember<bool, u"changed">};
// Either value of "ok" counts as done; the answer must only have one.
inline constexpr CoreMethod<void> startDemo{u"demo.start", &noParams, &requireMember<bool, u"ok">};
inline constexpr CoreMethod<void> stopDemo{u"demo.stop", &noParams, &requireMember<bool, u"ok">};
// The layout as the core stored it.
inline constexpr CoreMethod<WidgetLayout, const WidgetLayout&, const QString&> setWidgetLayout{
    u"widgets.layout.set", &DashboardParams::widgetLayout, &decodeValue<WidgetLayout>, 30s};

} // namespace DodiZavudiKit::CoreMethods
