/*
 * Checks what a phone shows of a chart tab: a one-line readout, the series it draws, whether a
 * legend appears, and a small sparkline. The readout starts from a selected point and falls back
 * to the tab's headline. The series rules start from a filter that drops hidden and reference
 * series, and the legend applies a stricter one. A heat map's week totals can replace the series
 * values in the sparkline when the chart has them for that tab.
 */
#include "DodiZavudiKit/Layout/PhoneChartReadout.h"
#include "DodiZavudiKit/Layout/PhoneChartSeries.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

// Without values the series still counts for visibility and legends, which depend on its kind and
// hidden flag.
ChartSeries phoneSeries(const QString& key, ChartSeriesKind kind, QList<std::optional<double>> values = {},
                        bool hidden = false)
{
    ChartSeries s;
    s.key = key;
    s.kind = kind;
    s.values = std::move(values);
    s.hidden = hidden;
    return s;
}

ChartPoint point(const QString& day, QList<QString> texts)
{
    ChartPoint p;
    p.day = day;
    p.date = u"Day "_s + day;
    for (const QString& text : texts)
        p.rows.append({u"n"_s, u"#fff"_s, text});
    return p;
}

QList<QString> keys(const QList<ChartSeries>& list)
{
    QList<QString> result;
    for (const ChartSeries& s : list)
        result.append(s.key);
    return result;
}

} // namespace

// A selected point gives its date and its first two row texts, joined as "7 h · 62 bpm"; a third
// row is left out. An index outside the points is not an error and leads to the headline, as does
// a point without rows.
TEST(PhoneChartReadoutTest, TheSelectedDayWithRowsElseTheHeadline)
{
    ChartTab tab;
    tab.points = {point(u"2024-03-01"_s, {u"7 h"_s, u"62 bpm"_s, u"ignored"_s}), point(u"2024-03-02"_s, {u"6 h"_s}),
                  point(u"2024-03-03"_s, {})};
    tab.headline = ChartHeadline{u"Average"_s, u"6.5 h"_s};
    // The last field is empty because the headline belongs to no single day.
    const PhoneChartReadout headline{u"Average"_s, u"6.5 h"_s, std::nullopt};
    const struct {
        std::optional<qint64> selected;
        std::optional<PhoneChartReadout> readout;
    } cases[] = {
        {0, PhoneChartReadout{u"Day 2024-03-01"_s, u"7 h · 62 bpm"_s, u"2024-03-01"_s}},
        {1, PhoneChartReadout{u"Day 2024-03-02"_s, u"6 h"_s, u"2024-03-02"_s}},
        {2, headline}, // a point without rows
        {3, headline},
        {-1, headline},
        {std::nullopt, headline},
    };
    // -99 stands for no selection in the message, so it can't be confused with the tested index
    // -1.
    for (const auto& c : cases)
        EXPECT_EQ(PhoneChartReadout::of(tab, c.selected), c.readout) << c.selected.value_or(-99);

    // With neither rows nor a headline there is nothing to show, and the result is empty.
    tab.headline.reset();
    EXPECT_EQ(PhoneChartReadout::of(tab, 2), std::nullopt);
}

TEST(PhoneChartSeriesTest, ThePhoneDrawsNeitherHiddenNorReferenceSeries)
{
    ChartTab tab;
    tab.series = {phoneSeries(u"ref"_s, ChartSeriesKind::refBand),
                  phoneSeries(u"band"_s, ChartSeriesKind::band, {2.0, std::nullopt}),
                  phoneSeries(u"hidden"_s, ChartSeriesKind::line, {}, true),
                  phoneSeries(u"line"_s, ChartSeriesKind::line), phoneSeries(u"goal"_s, ChartSeriesKind::refLine)};
    EXPECT_EQ(keys(PhoneChartSeries::phoneVisibleSeries(tab)), (QList<QString>{u"band"_s, u"line"_s}));
    EXPECT_EQ(PhoneChartSeries::sparkline(tab), QList<double>{2.0}) << "missing values are left out";
    EXPECT_TRUE(PhoneChartSeries::sparkline(ChartTab()).isEmpty());
}

// A band is drawn on the phone but doesn't count towards the two series a legend needs, so a line
// with a band gets none. Hidden and reference series don't count either.
TEST(PhoneChartSeriesTest, ALegendNeedsTwoVisibleSeriesBesideBandsAndSomethingToShow)
{
    const ChartLegendItem item{u"a"_s, u"#fff"_s, ChartMarkKind::line};
    const struct {
        const char* name;
        QList<ChartSeries> series;
        bool legend;
        bool shows;
    } cases[] = {
        {"two lines",
         {phoneSeries(u"a"_s, ChartSeriesKind::line), phoneSeries(u"b"_s, ChartSeriesKind::area)},
         true,
         true},
        {"without legend",
         {phoneSeries(u"a"_s, ChartSeriesKind::line), phoneSeries(u"b"_s, ChartSeriesKind::bar)},
         false,
         false},
        {"a line and a band",
         {phoneSeries(u"a"_s, ChartSeriesKind::line), phoneSeries(u"b"_s, ChartSeriesKind::band)},
         true,
         false},
        {"one hidden",
         {phoneSeries(u"a"_s, ChartSeriesKind::line), phoneSeries(u"b"_s, ChartSeriesKind::line, {}, true)},
         true,
         false},
        {"a reference line",
         {phoneSeries(u"a"_s, ChartSeriesKind::line), phoneSeries(u"b"_s, ChartSeriesKind::refLine)},
         true,
         false},
    };
    for (const auto& c : cases) {
        ChartTab tab;
        tab.series = c.series;
        // The row without a legend has two countable series, so the empty legend alone decides it.
        if (c.legend)
            tab.legend = {item};
        EXPECT_EQ(PhoneChartSeries::showsPhoneLegend(tab), c.shows) << c.name;
    }
}

// Each total is divided by the largest: 30, 120 and 60 become 0.25, 1.0 and 0.5. If no total is
// above 0 there is no usable divisor, and all become 0, the negative one included. Without totals
// under the tab's own id, the unscaled series values 1.0 and 3.0 are used.
TEST(PhoneChartSeriesTest, AHeatMapsWeekTotalsMakeTheSparklineScaledToTheLargest)
{
    ChartTab tab;
    tab.id = u"minutes"_s;
    tab.series = {phoneSeries(u"a"_s, ChartSeriesKind::bar, {1.0, 3.0})};
    const auto totals = [](QList<double> values) {
        HeatmapView::Tab heat;
        for (const double value : values)
            heat.weeksMinutes.append({u"2024-03-04"_s, value, u"t"_s});
        return heat;
    };
    const struct {
        const char* name;
        std::optional<QHash<QString, HeatmapView::Tab>> heatTabs;
        QList<double> sparkline;
    } cases[] = {
        {"scaled", QHash<QString, HeatmapView::Tab>{{u"minutes"_s, totals({30, 120, 60})}}, {0.25, 1.0, 0.5}},
        {"nothing above 0", QHash<QString, HeatmapView::Tab>{{u"minutes"_s, totals({0, -5})}}, {0.0, 0.0}},
        {"no week totals", QHash<QString, HeatmapView::Tab>{{u"minutes"_s, totals({})}}, {1.0, 3.0}},
        {"another tab's heat map", QHash<QString, HeatmapView::Tab>{{u"other"_s, totals({5})}}, {1.0, 3.0}},
        {"no heat map", std::nullopt, {1.0, 3.0}},
    };
    for (const auto& c : cases) {
        ChartView chart;
        // The heat map must hold a value before its tabs are set through it; the last case leaves
        // it empty on purpose.
        if (c.heatTabs) {
            chart.heatmap = HeatmapView();
            chart.heatmap->tabs = *c.heatTabs;
        }
        EXPECT_EQ(PhoneChartSeries::phoneSparkline(chart, tab), c.sparkline) << c.name;
    }
}
