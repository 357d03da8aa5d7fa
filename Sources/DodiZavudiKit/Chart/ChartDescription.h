#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

namespace DodiZavudiKit {

// What assistive technology says about a chart beside its title, from the chart's own texts only: the
// shown series, the period from the first to the last point, the last point's values and the
// footer's figures (average, lowest, highest), each part left out when the chart has none.
struct ChartDescription {
    static QString of(const ChartTab& tab);
    static QString of(const WorkoutSeriesView& view);

private:
    static QString compose(const QStringList& series, const QString& first, const QString& last,
                           const std::optional<ChartPoint>& lastValues, const QStringList& figures);
};

} // namespace DodiZavudiKit
