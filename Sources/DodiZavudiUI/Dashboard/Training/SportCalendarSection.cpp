/*
 * Builds the widgets for a sport's calendar, a row of sport tabs and a workout page, each from the
 * data given to its constructor. The calendar and the page choose between content, failure and
 * loading in the same order: data first, then the failed flag, then loading. Nothing is stored for
 * a later update, so a change of state needs a new widget. Clicks leave through the callbacks
 * passed in.
 */
#include "DodiZavudiUI/Dashboard/Training/SportCalendarSection.h"

#include "BramwickUI/Layout/WholePoints.h"

#include "DodiZavudiUI/Dashboard/Training/LoadFailedLine.h"
#include "DodiZavudiUI/Dashboard/Training/LoadingLine.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSummary.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace {

// Margins are zeroed because these widgets sit inside other layouts, where Qt's default margins
// would add an unwanted inset.
QVBoxLayout* columnOf(QWidget* owner, int spacing)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// Both texts are looked up right away, so the lookup function is not needed once the line exists;
// the retry callback moves on into the line.
QWidget* failureLine(const TrainingText& text, std::function<void()> retry)
{
    return new LoadFailedLine(text(QStringLiteral("macos.error.generic")), text(QStringLiteral("macos.action.retry")),
                                                                                std::move(retry));
}

} // namespace

SportCalendarSection::SportCalendarSection(const std::optional<DodiZavudiKit::SportCalendarView>& calendar, bool failed,
                                           const QList<ChartTabBar::Item>& tabs, const QString& tabID,
                                           std::function<void(const QString&)> onSelectTab,
                                           const std::optional<QString>& selectedDay, const QString& label,
                                           const TrainingText& text, std::function<void(const QString&)> onPickDay,
                                           std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* column = columnOf(this, 0);
    // Existing data wins over the failed flag: with a calendar present and failed true, the
    // calendar is shown and no retry link appears.
    if (calendar) {
        // A single tab offers no choice, so the bar starts at two.
        if (tabs.size() >= 2) {
            column->addWidget(new ChartTabBar(tabs, tabID, std::move(onSelectTab)));
        }
        const auto tab = calendar->heatmap.tabs.constFind(tabID);
        // A tab ID the heat map doesn't know, or a tab without weeks, leaves out the map but keeps
        // the tab bar, so another tab can still be picked.
        if (tab != calendar->heatmap.tabs.constEnd() && !tab->weeks.isEmpty()) {
            auto* heatmap = new WorkoutHeatmap(calendar->heatmap, tab->weeks, selectedDay, std::move(onPickDay));
            heatmap->setAccessibleName(label);
            column->addWidget(heatmap);
        }
    } else if (failed) {
        column->addWidget(failureLine(text, std::move(onRetry)));
    } else {
        column->addWidget(new LoadingLine(text(QStringLiteral("health.loading"))));
    }
}

SportTabBar::SportTabBar(const QList<ChartTabBar::Item>& items, const std::optional<QString>& selected,
                         const QString& label, std::function<void(const QString&)> onSelect, QWidget* parent)
    : QWidget(parent)
{
    columnOf(this, 0)->addWidget(new ChartTabBar(items, selected, std::move(onSelect)));
    setAccessibleName(label);
}

WorkoutPageContent::WorkoutPageContent(const std::optional<DodiZavudiKit::WorkoutSummaryView>& detail, bool failed,
                                       const TrainingText& text, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* column = columnOf(this, BramwickUI::wholePoints(WorkoutPageContentStyle::spacing));
    if (detail)
        column->addWidget(new WorkoutSummary(*detail, false, false, true));
    else if (failed)
        column->addWidget(failureLine(text, std::move(onRetry)));
    else
        column->addWidget(new LoadingLine(text(QStringLiteral("health.loading"))));
}

} // namespace DodiZavudiUI
