/*
 * Creates the workout panel's views on the heap and returns each as a plain QWidget, so callers
 * need not know the concrete classes. No parent is passed to any of them: the caller owns the
 * result until it puts it in a layout or gives it a parent.
 */
#include "DodiZavudiUI/Dashboard/Focus/FocusWorkoutViews.h"

#include "DodiZavudiUI/Dashboard/Sport/SportBlocks.h"
#include "DodiZavudiUI/Dashboard/Training/SportCalendarSection.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutExplore.h"

namespace DodiZavudiUI::FocusWorkoutViews {

QWidget* sportTabBar(QList<ChartTabBar::Item> items, std::optional<QString> selected, const QString& label,
                     ChartTabBar::Select onSelect)
{
    return new SportTabBar(items, selected, label, std::move(onSelect));
}

QWidget* sportCalendarSection(const SportCalendarArgs& args)
{
    // The fields go in by position. Two of them, tabID and label, are both plain strings, so
    // swapping them could still compile.
    return new SportCalendarSection(args.calendar, args.failed, args.tabs, args.tabID, args.onSelectTab,
                                    args.selectedDay, args.label, args.text, args.onPickDay, args.onRetry);
}

QWidget* sportBlocks(const SportBlocksArgs& args)
{
    return new SportBlocksView(args.blocks, args.leadingMargin, args.choice, args.select);
}

QWidget* workoutPageContent(const std::optional<DodiZavudiKit::WorkoutSummaryView>& detail, bool failed,
                            const TextLookup& text, std::function<void()> onRetry)
{
    return new WorkoutPageContent(detail, failed, text, std::move(onRetry));
}

QWidget* workoutExplore(const DodiZavudiKit::WorkoutExploreView& view) { return new WorkoutExplore(view); }

} // namespace DodiZavudiUI::FocusWorkoutViews
