#include "DodiZavudiUI/Dashboard/Focus/FocusWorkoutViews.h"

#include "DodiZavudiUI/Dashboard/Cards/PendingViews.h"
#include "DodiZavudiUI/Dashboard/Training/LoadFailedLine.h"
#include "DodiZavudiUI/Dashboard/Training/LoadingLine.h"

#include <QVBoxLayout>

namespace DodiZavudiUI::FocusWorkoutViews {

QWidget* sportTabBar(QList<ChartTabBar::Item> items, std::optional<QString> selected, const QString& label,
                     ChartTabBar::Select onSelect)
{
    auto* bar = new ChartTabBar(std::move(items), std::move(selected), std::move(onSelect));
    bar->setAccessibleName(label);
    return bar;
}

QWidget* sportCalendarSection(const SportCalendarArgs& args)
{
    if (args.failed)
        return new LoadFailedLine(args.text(QStringLiteral("macos.error.generic")),
                                  args.text(QStringLiteral("macos.action.retry")), args.onRetry);
    if (!args.calendar)
        return new LoadingLine(args.text(QStringLiteral("health.loading")));
    return PendingViews::standIn(QStringLiteral("Sport calendar · %1 · %2 workouts")
                                     .arg(args.calendar->sport)
                                     .arg(args.calendar->list.size()),
                                 180);
}

QWidget* sportBlocks(const SportBlocksArgs& args)
{
    if (args.blocks.isEmpty())
        return nullptr;
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(int(args.leadingMargin), 0, 0, 0);
    layout->addWidget(PendingViews::standIn(QStringLiteral("Sport blocks · %1").arg(args.blocks.size()), 120));
    return box;
}

QWidget* workoutPageContent(const std::optional<DodiZavudiKit::WorkoutSummaryView>& detail, bool failed,
                            const TextLookup& text, std::function<void()> onRetry)
{
    if (failed)
        return new LoadFailedLine(text(QStringLiteral("macos.error.generic")), text(QStringLiteral("macos.action.retry")),
                                  std::move(onRetry));
    if (!detail)
        return new LoadingLine(text(QStringLiteral("health.loading")));
    return PendingViews::standIn(QStringLiteral("Workout · %1").arg(detail->title), 320);
}

QWidget* workoutExplore(const DodiZavudiKit::WorkoutExploreView& view)
{
    return PendingViews::standIn(QStringLiteral("Workouts · %1 · %2 in the list").arg(view.meta).arg(view.list.size()),
                                 160);
}

} // namespace DodiZavudiUI::FocusWorkoutViews
