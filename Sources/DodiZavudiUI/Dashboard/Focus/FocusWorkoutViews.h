/*
 * Declares functions that turn values and callbacks into ready widgets: what to show goes in
 * through the arguments, and what the user does comes back through the callbacks. The calendar and
 * the blocks take a struct, whose fields can be set by name; the others take plain parameters.
 */
#pragma once

#include "DodiZavudiKit/Models/Training/SportBlock.h"
#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"

#include <QWidget>

#include <functional>
#include <optional>

// The training and workout views the focus view's workout panel places, one factory each, with the
// arguments of those views.
namespace DodiZavudiUI::FocusWorkoutViews {

using TextLookup = std::function<QString(const QString& key)>;

QWidget* sportTabBar(QList<ChartTabBar::Item> items, std::optional<QString> selected, const QString& label,
                     ChartTabBar::Select onSelect);

struct SportCalendarArgs {
    std::optional<DodiZavudiKit::SportCalendarView> calendar;
    // Kept apart from calendar, so an empty calendar alone need not mean a failure.
    bool failed = false;
    QList<ChartTabBar::Item> tabs;
    QString tabID;
    std::function<void(const QString& id)> onSelectTab;
    std::optional<QString> selectedDay;
    QString label;
    TextLookup text;
    std::function<void(const QString& day)> onPickDay;
    std::function<void()> onRetry;
};
QWidget* sportCalendarSection(const SportCalendarArgs& args);

struct SportBlocksArgs {
    QList<DodiZavudiKit::SportBlock> blocks;
    double leadingMargin = 0;
    // The reading half of a pair: it may answer with no option, while select takes the choice
    // first and the option second, both as strings.
    std::function<std::optional<QString>(const QString& choice)> choice;
    std::function<void(const QString& choice, const QString& option)> select;
};
QWidget* sportBlocks(const SportBlocksArgs& args);

QWidget* workoutPageContent(const std::optional<DodiZavudiKit::WorkoutSummaryView>& detail, bool failed,
                            const TextLookup& text, std::function<void()> onRetry);

QWidget* workoutExplore(const DodiZavudiKit::WorkoutExploreView& view);

} // namespace DodiZavudiUI::FocusWorkoutViews
