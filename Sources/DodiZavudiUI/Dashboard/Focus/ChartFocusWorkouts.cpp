// The chart focus content's workout panel: all sports, one sport's calendar and blocks.
#include "DodiZavudiUI/Dashboard/Focus/FocusWorkoutPanel.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Charts/TypeBars.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

namespace DodiZavudiUI {

using DodiZavudiKit::ChartFocusStore;
using DodiZavudiKit::SportBlock;

// Builds two columns in one panel, one for all sports and one for a single sport; a refresh shows
// at most one of them. The chart column is made by the caller and goes straight into the layout,
// outside the slots, so it survives when slot contents are replaced.
ChartFocusContent::WorkoutSlots::WorkoutSlots(FocusChartColumn* column) : chartColumn(column)
{
    panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    all = new QWidget;
    auto* allColumn = new QVBoxLayout(all);
    allColumn->setContentsMargins(0, 0, 0, 0);
    allColumn->setSpacing(0);
    allColumn->addWidget(allTop.box());
    allColumn->addWidget(chartColumn);
    explore.box()->layout()->setContentsMargins(0, BramwickUI::wholePoints(ChartFocusContentStyle::exploreTop), 0, 0);
    allColumn->addWidget(explore.box());
    allColumn->addWidget(allBlocks.box());
    layout->addWidget(all);
    sport = new QWidget;
    auto* sportColumn = new QVBoxLayout(sport);
    sportColumn->setContentsMargins(0, 0, 0, 0);
    sportColumn->setSpacing(0);
    calendar.box()->layout()->setContentsMargins(0, 0, 0,
                                                 BramwickUI::wholePoints(ChartFocusContentStyle::calendarBottom));
    sportColumn->addWidget(calendar.box());
    sportColumn->addWidget(sportBlocks.box());
    layout->addWidget(sport);
}

// The slots must exist before the panel is refreshed, since the refresh dereferences them
// unchecked. The chart reports its focus through this content, which can pass it on to the modal's
// arrow handling.
QWidget* ChartFocusContent::makeWorkoutPanel()
{
    m_workout = std::make_unique<WorkoutSlots>(
        new FocusChartColumn(m_store, false, [this](bool focused) { chartFocusChanged(focused); }));
    return m_workout->panel;
}

void ChartFocusContent::refreshWorkoutPanel()
{
    // Precondition: the focus store has a view. It is dereferenced without a check, so callers
    // must not come here while it is empty.
    const DodiZavudiKit::ChartFocusView& view = *m_focus.view();
    WorkoutSlots& slots = *m_workout;
    const std::optional<DodiZavudiKit::ChartView> chart = chartModel();
    const std::optional<ChartTab> tab = headTab();
    const std::optional<DodiZavudiKit::SportFocusView>& sport = view.sport;
    const bool allSports = m_focus.sportTab() == ChartFocusStore::allSportsTab;
    // The two callbacks below are handed to the blocks and may be called long after this refresh,
    // so they hold a guarded pointer by value instead of a reference to the store.
    QPointer<ChartFocusStore> focus(&m_focus);
    const auto choice = [focus](const QString& id) { return focus ? focus->sportChoice(id) : std::nullopt; };
    const auto select = [focus](const QString& id, const QString& option) {
        if (focus)
            focus->selectSportChoice(id, option);
    };

    slots.all->setVisible(allSports);
    // With a sport tab chosen but no sport data, both columns are hidden and neither branch below
    // runs, so the slots keep their previous contents out of sight.
    slots.sport->setVisible(!allSports && sport);
    if (allSports) {
        // Matches where a picked day goes: to the workout focus when it has a workouts block,
        // otherwise to the dashboard. Reading the other store would mark the wrong day.
        const std::optional<QString> heatDay = view.workouts ? m_focus.markedHeatDay() : m_store.markedDay();
        // The key carries the chart, tab, marked day and title that the builder reads; a new input
        // to the builder belongs in the key too. The builder captures locals by reference, so it
        // has to run before this call returns, while callbacks kept by the widgets capture the
        // content itself.
        slots.allTop.show({chart, tab, heatDay, title()}, [&] {
            auto* top = new QWidget;
            auto* column = new QVBoxLayout(top);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            if (chart && chart->showsTabBar())
                column->addWidget(new ChartTabBar(chart->tabs, tab ? std::optional(tab->id) : std::nullopt,
                                                  [this](const QString& id) { m_store.selectTab(id, m_section); }));
            // Points into the local chart copy, so it is good only while the builder runs. It
            // stays null when the chart, its heatmap, the tab or the tab's entry is missing; that
            // case and an empty week list both end in the empty note.
            const DodiZavudiKit::HeatmapView::Tab* weeks = nullptr;
            if (chart && chart->heatmap && tab)
                if (const auto found = chart->heatmap->tabs.find(tab->id); found != chart->heatmap->tabs.end())
                    weeks = &found.value();
            if (weeks && !weeks->weeks.isEmpty()) {
                auto* heatmap = new WorkoutHeatmap(*chart->heatmap, weeks->weeks, heatDay,
                                                   [this](const QString& day) { pickHeatDay(day); });
                heatmap->setAccessibleName(title());
                column->addWidget(heatmap);
            } else {
                column->addWidget(new EmptyNote(m_store.text(QStringLiteral("health.chart.emptyDays")),
                                                             ChartFocusContentStyle::emptyNoteSize));
            }
            if (tab && tab->typeBars && !tab->typeBars->isEmpty())
                column->addWidget(new TypeBars(*tab->typeBars));
            return top;
        });
        const bool hasSeries = !view.tab.series.isEmpty();
        // The column is hidden, not destroyed, when the tab has no series. Its refresh is skipped
        // then, so it holds its last chart until series return.
        slots.chartColumn->setVisible(hasSeries);
        if (hasSeries)
            slots.chartColumn->refresh(view.tab, view.zoomable, title());
        // The builder dereferences the workouts, so the slot is cleared instead when there are
        // none; otherwise figures from an earlier view would remain.
        if (view.workouts)
            slots.explore.show(view.workouts, [&] { return FocusWorkoutViews::workoutExplore(*view.workouts); });
        else
            slots.explore.clear();
        // Missing sport data becomes an empty list, so the slot is still updated and old blocks
        // don't linger. These blocks get a leading margin of 0, a single sport's get 12.8.
        const QList<SportBlock> blocks = sport ? sport->all : QList<SportBlock>{};
        slots.allBlocks.show(blocks, [&] { return FocusWorkoutViews::sportBlocks({blocks, 0, choice, select}); });
    } else if (sport) {
        // Stays empty when the chart wants no tab bar, so the calendar section is given no tabs to
        // offer.
        QList<ChartTabBar::Item> tabs;
        if (chart && chart->showsTabBar())
            for (const auto& entry : chart->tabs)
                tabs.append({entry.id, entry.label});
        // Without a head tab the calendar still needs an id, so it falls back to minutes.
        const QString tabID = tab ? tab->id : QStringLiteral("minutes");
        const std::optional<DodiZavudiKit::SportCalendarView> calendar = m_focus.currentCalendar();
        const bool failed = m_focus.sportCalendarFailed();
        const std::optional<QString> marked = m_focus.markedHeatDay();
        // The failure flag is part of the key because a failed load can leave the calendar value
        // itself unchanged, and the section must still switch to its failed state.
        slots.calendar.show({calendar, failed, tabs, tabID, marked, title()}, [&] {
            FocusWorkoutViews::SportCalendarArgs args;
            args.calendar = calendar;
            args.failed = failed;
            args.tabs = tabs;
            args.tabID = tabID;
            // Switches the dashboard section's tab, not the sport tab, which the focus store holds
            // separately.
            args.onSelectTab = [this](const QString& id) { m_store.selectTab(id, m_section); };
            args.selectedDay = marked;
            args.label = title();
            args.text = [this](const QString& key) { return m_store.text(key); };
            args.onPickDay = [this](const QString& day) { pickHeatDay(day); };
            args.onRetry = [focus] {
                if (focus)
                    BramwickUI::startTask(focus->retrySportCalendar());
            };
            return FocusWorkoutViews::sportCalendarSection(args);
        });
        // Looks up the blocks by the chosen sport tab, so moving from one sport to another changes
        // the list used as the key.
        const QList<SportBlock> blocks = sport->blocks(m_focus.sportTab());
        slots.sportBlocks.show(blocks, [&] {
            return FocusWorkoutViews::sportBlocks({blocks, ChartFocusContentStyle::blocksLeading, choice, select});
        });
    }
}

} // namespace DodiZavudiUI
