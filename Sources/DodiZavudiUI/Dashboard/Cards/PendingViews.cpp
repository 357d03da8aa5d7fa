#include "DodiZavudiUI/Dashboard/Cards/PendingViews.h"

#include "BramwickUI/Painting.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Cards/ActivityHours.h"
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Charts/TypeBars.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI::PendingViews {

namespace {

// A dashed frame with a short caption, as tall as the view it stands for.
class StandIn : public QWidget {
public:
    StandIn(QString caption, double height) : m_caption(std::move(caption))
    {
        setFixedHeight(int(std::lround(std::max(height, 24.0))));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(m_caption);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette.ink(0.18), 1, Qt::DashLine);
        painter.setPen(pen);
        painter.drawPath(BramwickUI::Shape::rounded(8).path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
        painter.setPen(palette.muted);
        painter.setFont(BramwickUICore::systemFont(11.2, QFont::Normal));
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }

private:
    QString m_caption;
};

} // namespace

QWidget* seriesChart(const SeriesChartArgs& args)
{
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
    if (!args.symbol.isEmpty())
        row->addWidget(new LineIcon(args.symbol, paletteOf(header).muted));
    row->addWidget(new CardTitle(args.title, args.titleSize));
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

QWidget* standIn(const QString& caption, double height) { return new StandIn(caption, height); }

} // namespace DodiZavudiUI::PendingViews
