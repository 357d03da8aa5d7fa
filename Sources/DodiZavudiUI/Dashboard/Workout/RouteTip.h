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
    static constexpr qreal timeSize = 13.12;
    static constexpr qreal figureSize = 11.52;
    static constexpr double lineGap = 1.92;
    static constexpr double padVertical = 7.2;
    static constexpr double padHorizontal = 8.8;
    static constexpr double cornerRadius = 8;
    static constexpr qreal borderWidth = 1;

    const DodiZavudiKit::WorkoutRouteView::Readout& readout;

    // The lines under the time, in order.
    QStringList figures() const;
    QSizeF size() const;
    void paint(QPainter& painter, QPointF origin, const DashboardPalette& palette) const;
};

} // namespace DodiZavudiUI
