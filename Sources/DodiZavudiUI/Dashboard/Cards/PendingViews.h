#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardKPI.h"
#include "DodiZavudiKit/Models/Dashboard/DayActivityView.h"
#include "DodiZavudiKit/Models/Dashboard/DayNightView.h"

#include <QWidget>

#include <functional>
#include <optional>

// The views the cards place that other areas build, one factory each. The series chart, type bars, night
// curves, activity hours and the workout heat map are the real views; the section card header is a
// stand-in that takes the same arguments and the same room until that view lands.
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
