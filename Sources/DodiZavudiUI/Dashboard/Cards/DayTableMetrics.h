#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QHash>

namespace DodiZavudiUI {

// Which day table columns fit a width and how wide each is. The day column is 99.2 points, the
// workouts column 12 % of the width but at least 96, metric columns share the rest at least 54.4 each;
// trailing metric columns are dropped first.
namespace DayTableMetrics {

constexpr double dayWidth = 99.2;
constexpr double metricMinimum = 54.4;
constexpr double workoutsMinimum = 96;
constexpr double workoutsShare = 0.12;
constexpr double linePitch = 29;
constexpr double cellHeight = 28;
constexpr double rowAreaLimit = 231;

enum class Kind { day, workouts, metric };
Kind kind(const DodiZavudiKit::DayTableSection::Column& column);

QList<DodiZavudiKit::DayTableSection::Column>
visibleColumns(const QList<DodiZavudiKit::DayTableSection::Column>& columns, double available);
QHash<QString, double> fittingWidths(const QList<DodiZavudiKit::DayTableSection::Column>& columns, double available);
// The rows' area: up to seven rows without scrolling, from eight on 231 points that scroll.
double rowAreaHeight(qint64 rows);

} // namespace DayTableMetrics

} // namespace DodiZavudiUI
