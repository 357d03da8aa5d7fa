/*
 * Filters a tab's series for the phone and derives the legend and sparkline from that same
 * filtered list, so a hidden or reference series affects neither. A heat map with week totals for
 * the tab takes the place of the sparkline.
 */
#include "DodiZavudiKit/Layout/PhoneChartSeries.h"

#include <algorithm>

namespace DodiZavudiKit {

QList<ChartSeries> PhoneChartSeries::phoneVisibleSeries(const ChartTab& tab)
{
    QList<ChartSeries> visible;
    for (const ChartSeries& series : tab.series)
        if (!series.hidden && !series.isReference())
            visible.append(series);
    return visible;
}

bool PhoneChartSeries::showsPhoneLegend(const ChartTab& tab)
{
    const QList<ChartSeries> visible = phoneVisibleSeries(tab);
    // Bands are not counted, so one line with its band shows no legend.
    const auto notBands = std::count_if(visible.begin(), visible.end(),
                                        [](const ChartSeries& series) { return series.kind != ChartSeriesKind::band; });
    return notBands >= 2 && !tab.legend.isEmpty();
}

QList<double> PhoneChartSeries::sparkline(const ChartTab& tab)
{
    QList<double> values;
    const QList<ChartSeries> visible = phoneVisibleSeries(tab);
    if (visible.isEmpty())
        return values;
    // Gaps are dropped, not kept as places: 3, none, 5 becomes 3, 5.
    for (const std::optional<double>& value : visible.first().values)
        if (value)
            values.append(*value);
    return values;
}

QList<double> PhoneChartSeries::phoneSparkline(const ChartView& chart, const ChartTab& tab)
{
    if (chart.heatmap) {
        const auto found = chart.heatmap->tabs.constFind(tab.id);
        // Both a missing tab and one without weeks fall back to the sparkline, which also makes
        // first() valid below.
        if (found != chart.heatmap->tabs.cend() && !found->weeksMinutes.isEmpty()) {
            double largest = found->weeksMinutes.first().value;
            for (const HeatmapView::WeekTotal& week : found->weeksMinutes)
                largest = std::max(largest, week.value);
            QList<double> scaled;
            // Totals of 30, 60 and 15 become 0.5, 1 and 0.25. If no total is above 0, each value
            // is 0, which avoids a division by zero.
            for (const HeatmapView::WeekTotal& week : found->weeksMinutes)
                scaled.append(largest > 0 ? week.value / largest : 0.0);
            return scaled;
        }
    }
    return sparkline(tab);
}

} // namespace DodiZavudiKit
