#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"

namespace DodiZavudiKit {

// Which series a phone chart card draws, whether it shows a legend, and its small sparkline.
struct PhoneChartSeries {
    // The tab's series in order without the hidden ones and the reference lines and bands.
    static QList<ChartSeries> phoneVisibleSeries(const ChartTab& tab);
    // At least two visible series other than bands, and a legend to show.
    static bool showsPhoneLegend(const ChartTab& tab);
    // The present values of the first visible series.
    static QList<double> sparkline(const ChartTab& tab);
    // The week totals of the chart's heat map for this tab, scaled to the largest, when it has any;
    // else the tab's sparkline.
    static QList<double> phoneSparkline(const ChartView& chart, const ChartTab& tab);
};

} // namespace DodiZavudiKit
