#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardKPI.h"
#include "DodiZavudiKit/Models/Dashboard/DayActivityView.h"
#include "DodiZavudiKit/Models/Dashboard/DayNightView.h"

#include <QWidget>

#include <functional>
#include <optional>

// Views the cards place that are not built yet (series chart, type bars, workout heat map, section
// card header, night curves, activity hours). Until they land, each factory gives a stand-in that takes the same arguments and the
// same room, so the cards lay out as they will.
namespace DodiZavudiUI::PendingViews {

struct SeriesChartArgs {
    DodiZavudiKit::ChartTab tab;
    std::optional<QString> selectedDay;
    double height = 0;
    QString title;
    std::function<void(const QString& day)> onSelectDay;
};
QWidget* seriesChart(const SeriesChartArgs& args);

QWidget* typeBars(const QList<DodiZavudiKit::ChartTypeBar>& bars);

struct WorkoutHeatmapArgs {
    DodiZavudiKit::HeatmapView heatmap;
    QList<QList<std::optional<DodiZavudiKit::HeatmapCell>>> weeks;
    std::optional<QString> selectedDay;
    std::function<void(const QString& day)> onSelectDay;
};
QWidget* workoutHeatmap(const WorkoutHeatmapArgs& args);

struct SectionCardHeaderArgs {
    QString symbol;
    QString title;
    double titleSize = 14.7;
    std::optional<QString> meta;
    std::optional<DodiZavudiKit::DashboardKPI::Help> help;
    std::optional<QString> helpLabel;
};
QWidget* sectionCardHeader(const SectionCardHeaderArgs& args);

QWidget* activityHours(const DodiZavudiKit::DayActivityView& view);
QWidget* nightCurves(const DodiZavudiKit::DayNightView& view);

} // namespace DodiZavudiUI::PendingViews
