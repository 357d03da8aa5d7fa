#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutRouteView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QPointF>
#include <QSizeF>
#include <QStringList>

class QPainter;

namespace DodiZavudiUI {

// The readout beside the route's marker: the time in bold, then one muted line for each figure the
// readout has (distance, pace, heart rate, elevation, energy). Texts are drawn as plain text.
struct RouteTip {
    static constexpr double minWidth = 120;

    const DodiZavudiKit::WorkoutRouteView::Readout& readout;

    // The lines under the time, in order.
    QStringList figures() const;
    QSizeF size() const;
    void paint(QPainter& painter, QPointF origin, const DashboardPalette& palette) const;
};

} // namespace DodiZavudiUI
