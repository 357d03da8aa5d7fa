#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QPointF>
#include <QSizeF>

class QPainter;

namespace DodiZavudiUI {

struct ChartTooltipBoxStyle {
    static constexpr double minWidth = 120;
    static constexpr double padding = 8;
    static constexpr double radius = 8;
    static constexpr double borderWidth = 1;
    static constexpr double dateSize = 11;
    static constexpr double rowSize = 12;
    // Above each row.
    static constexpr double lineGap = 3;
    static constexpr double swatch = 7;
    // Between the swatch and the name, and the least between the name and the value.
    static constexpr double swatchGap = 6;
    static constexpr double valueGap = 12;
};

// The readout box of one chart point as the charts paint it: the date on top, then one line per row
// with its swatch, name and value, at least 120 points wide unless told otherwise. Texts are drawn as plain text.
struct ChartTooltipBox {
    DodiZavudiKit::ChartPoint point;
    double minimumWidth = ChartTooltipBoxStyle::minWidth;

    QSizeF size() const;
    void paint(QPainter& painter, QPointF origin, const DashboardPalette& palette) const;
};

} // namespace DodiZavudiUI
