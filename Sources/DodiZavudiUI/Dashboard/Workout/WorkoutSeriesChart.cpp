#include "DodiZavudiUI/Dashboard/Workout/WorkoutSeriesChart.h"

namespace DodiZavudiUI {

WorkoutSeriesChart::WorkoutSeriesChart(const DodiZavudiKit::WorkoutSeriesView& view, QWidget* parent)
    : QWidget(parent), m_view(view)
{
}

WorkoutSeriesChart::~WorkoutSeriesChart() = default;

void WorkoutSeriesChart::setView(const DodiZavudiKit::WorkoutSeriesView& view)
{
    if (view == m_view)
        return;
    m_view = view;
    update();
}

void WorkoutSeriesChart::setLinkedX(std::optional<double> x)
{
    if (x == m_linkedX)
        return;
    m_linkedX = x;
    update();
    Q_EMIT linkedXChanged(x);
}

void WorkoutSeriesChart::setTopMargin(qreal margin)
{
    m_topMargin = margin;
    update();
}

void WorkoutSeriesChart::setShowsTitle(bool shows)
{
    m_showsTitle = shows;
    update();
}

} // namespace DodiZavudiUI
