#pragma once

#include "DodiZavudiKit/Chart/HeatmapKeyboard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QPixmap>

#include <functional>
#include <optional>

class QPainter;

namespace DodiZavudiUI {

// The cells of a workout heat map as a value: equal grids draw the same, whatever the callback, so a
// grid is painted once into a cache and hover, tip and cursor draw over it.
struct HeatmapGrid {
    static constexpr double gap = 3;
    // A row per weekday.
    static constexpr qint64 weekdays = 7;
    static constexpr qreal cellRadius = 2;
    // An empty day of the period: a hairline around the cell.
    static constexpr double hairlineOpacity = 0.08;
    static constexpr qreal hairlineWidth = 1;
    // The period's weeks stand on a band reaching past their cells.
    static constexpr double bandOutset = 1.5;
    // The selected day's ring.
    static constexpr double selectedOpacity = 0.7;
    static constexpr qreal selectedWidth = 1;
    static constexpr double selectedOutset = 1.5;
    static constexpr qreal selectedRadius = 4;
    // Days outside the period: desaturated and faint, fainter without workouts.
    static constexpr double pastSaturation = 0.35;
    static constexpr double pastOpacity = 0.25;
    static constexpr double pastEmptyOpacity = 0.18;
    // How far the grid's picture reaches beyond the cells, for the bands and the rings.
    static constexpr double overhang = 2;

    DodiZavudiKit::HeatmapWeeks weeks;
    QString tone;
    double cell = 11;
    std::optional<QString> selectedDay;
    DashboardPalette palette;
    std::function<void(const QString& day)> onSelectDay;

    double step() const { return cell + gap; }
    QSizeF size() const;
    QRectF cellRect(DodiZavudiKit::HeatmapPosition at) const;
    // The cell under a point of the grid: on the cell itself, not in a gap, and holding a day.
    std::optional<DodiZavudiKit::HeatmapPosition> position(QPointF at) const;
    void paint(QPainter& painter) const;
    // The grid drawn at a device pixel ratio.
    QPixmap render(qreal ratio) const;

    bool operator==(const HeatmapGrid& other) const
    {
        return cell == other.cell && tone == other.tone && selectedDay == other.selectedDay &&
               palette == other.palette && weeks == other.weeks;
    }
};

// The colour of a cell by level and period, before its opacity.
struct HeatmapCellLook {
    QColor fill;
    bool hairline = false;
    double opacity = 1;

    static HeatmapCellLook of(const std::optional<DodiZavudiKit::HeatmapCell>& cell, const QString& tone,
                              const DashboardPalette& palette);
};

} // namespace DodiZavudiUI
