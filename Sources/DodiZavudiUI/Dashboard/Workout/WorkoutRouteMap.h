#pragma once

#include "DodiZavudiKit/Layout/RouteGeometry.h"
#include "DodiZavudiKit/Models/Training/WorkoutRouteView.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

// The route of one workout: metric tabs, the map box with the coloured route over its map picture,
// the position marker with its readout tip, and the position slider between the start and end labels.
// The link runs one way: moving the marker reports the matching series x; nothing moves the marker
// from the chart, so there is no setter for it.
class WorkoutRouteMap : public QWidget {
    Q_OBJECT

public:
    explicit WorkoutRouteMap(const DodiZavudiKit::WorkoutRouteView& view, QWidget* parent = nullptr);
    ~WorkoutRouteMap() override;

    void setView(const DodiZavudiKit::WorkoutRouteView& view);
    const DodiZavudiKit::WorkoutRouteView& view() const { return m_view; }

    // The identity of the workout shown (the page passes its start key). Another id restarts the
    // marker at the start without reporting it.
    void setWorkout(const QString& workout);
    // Set by the page when no block follows the map: space under the no-data note.
    void setIsLast(bool isLast);

    const DodiZavudiKit::RouteMapState& state() const { return m_state; }
    // The series chart's x at the marker, for the page to pass to WorkoutSeriesChart::setLinkedX.
    std::optional<double> linkedX() const;

Q_SIGNALS:
    // The user moved the marker within one workout.
    void ratioChanged(double ratio);
    // The same move as a position of the series chart (none where the route has no series x).
    void linkedXChanged(std::optional<double> x);

private:
    DodiZavudiKit::WorkoutRouteView m_view;
    DodiZavudiKit::RouteMapState m_state;
    bool m_isLast = false;
};

} // namespace DodiZavudiUI
