#include "DodiZavudiUI/Dashboard/Focus/FocusWorkoutViews.h"

#include "BramwickUI/Painting.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Training/SportBlocks.h"
#include "DodiZavudiUI/Dashboard/Training/SportCalendarSection.h"

#include <QPainter>

#include <cmath>

namespace DodiZavudiUI::FocusWorkoutViews {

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
        painter.setPen(QPen(palette.ink(0.18), 1, Qt::DashLine));
        painter.drawPath(BramwickUI::Shape::rounded(8).path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
        painter.setPen(palette.muted);
        painter.setFont(BramwickUICore::systemFont(11.2, QFont::Normal));
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }

private:
    QString m_caption;
};

} // namespace

QWidget* sportTabBar(QList<ChartTabBar::Item> items, std::optional<QString> selected, const QString& label,
                     ChartTabBar::Select onSelect)
{
    return new SportTabBar(items, selected, label, std::move(onSelect));
}

QWidget* sportCalendarSection(const SportCalendarArgs& args)
{
    return new SportCalendarSection(args.calendar, args.failed, args.tabs, args.tabID, args.onSelectTab,
                                    args.selectedDay, args.label, args.text, args.onPickDay, args.onRetry);
}

QWidget* sportBlocks(const SportBlocksArgs& args)
{
    return new SportBlocksView(args.blocks, args.leadingMargin, args.choice, args.select);
}

QWidget* workoutPageContent(const std::optional<DodiZavudiKit::WorkoutSummaryView>& detail, bool failed,
                            const TextLookup& text, std::function<void()> onRetry)
{
    return new WorkoutPageContent(detail, failed, text, std::move(onRetry));
}

QWidget* workoutExplore(const DodiZavudiKit::WorkoutExploreView& view)
{
    return new StandIn(QStringLiteral("Workouts · %1 · %2 in the list").arg(view.meta).arg(view.list.size()), 160);
}

} // namespace DodiZavudiUI::FocusWorkoutViews
