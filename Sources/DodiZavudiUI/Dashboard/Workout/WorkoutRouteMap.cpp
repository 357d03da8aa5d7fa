#include "DodiZavudiUI/Dashboard/Workout/WorkoutRouteMap.h"

namespace DodiZavudiUI {

WorkoutRouteMap::WorkoutRouteMap(const DodiZavudiKit::WorkoutRouteView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_state{view.defaultMetric, 0, {}}
{
}

WorkoutRouteMap::~WorkoutRouteMap() = default;

void WorkoutRouteMap::setView(const DodiZavudiKit::WorkoutRouteView& view)
{
    m_view = view;
    update();
}

void WorkoutRouteMap::setWorkout(const QString& workout)
{
    m_state.show(workout);
    update();
}

void WorkoutRouteMap::setIsLast(bool isLast)
{
    m_isLast = isLast;
    updateGeometry();
}

std::optional<double> WorkoutRouteMap::linkedX() const
{
    return DodiZavudiKit::RouteGeometry::seriesX(m_state.ratio, m_view);
}

} // namespace DodiZavudiUI
