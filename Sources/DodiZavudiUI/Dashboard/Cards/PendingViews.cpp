/*
 * Builds dashboard widgets from plain arguments, so callers need these factory declarations and
 * not the widgets' own headers. Each factory returns a new widget without a parent, which the
 * caller must place in a layout or own in another way. Most only pass their arguments on, while
 * the section header is put together here as a row.
 */
#include "DodiZavudiUI/Dashboard/Cards/PendingViews.h"

#include "DodiZavudiUI/Dashboard/Cards/ActivityHours.h"
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Charts/TypeBars.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include <QHBoxLayout>


namespace DodiZavudiUI::PendingViews {

QWidget* seriesChart(const SeriesChartArgs& args)
{
    // The arguments are const, so their values are copied into a local that can then be moved into
    // the chart.
    SeriesChartOptions options;
    options.selectedDay = args.selectedDay;
    options.height = args.height;
    options.title = args.title;
    options.onSelectDay = args.onSelectDay;
    return new SeriesChart(args.tab, std::move(options));
}

QWidget* typeBars(const QList<DodiZavudiKit::ChartTypeBar>& bars) { return new TypeBars(bars); }

QWidget* workoutHeatmap(const WorkoutHeatmapArgs& args)
{
    return new WorkoutHeatmap(args.heatmap, args.weeks, args.selectedDay, args.onSelectDay);
}

QWidget* sectionCardHeader(const SectionCardHeaderArgs& args)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Without a symbol no icon is added, so the title starts at the left edge with no gap before
    // it.
    if (!args.symbol.isEmpty())
        row->addWidget(new LineIcon(args.symbol, paletteOf(header).muted));
    row->addWidget(new CardTitle(args.title, args.titleSize));
    // The stretch takes the spare width, which keeps the title left and pushes the meta text to
    // the right edge.
    row->addStretch(1);
    if (args.meta) {
        auto* meta = new DashboardText(*args.meta, 11.84, QFont::Normal, &DashboardPalette::muted);
        meta->setWordWrap(false);
        row->addWidget(meta);
    }
    return header;
}

QWidget* activityHours(const DodiZavudiKit::DayActivityView& view) { return new ActivityHours(view); }

QWidget* nightCurves(const DodiZavudiKit::DayNightView& view) { return new NightCurves(view); }

} // namespace DodiZavudiUI::PendingViews
