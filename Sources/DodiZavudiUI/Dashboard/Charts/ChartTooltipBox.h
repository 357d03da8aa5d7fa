#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QPointF>
#include <QSizeF>

class QPainter;

namespace DodiZavudiUI {

// The readout box of one chart point as the charts paint it: the date on top, then one line per row
// with its swatch, name and value, at least 120 points wide unless told otherwise. Texts are drawn as plain text.
struct ChartTooltipBox {
    static constexpr double minWidth = 120;

    DodiZavudiKit::ChartPoint point;
    double minimumWidth = minWidth;

    QSizeF size() const;
    void paint(QPainter& painter, QPointF origin, const DashboardPalette& palette) const;
};

} // namespace DodiZavudiUI
