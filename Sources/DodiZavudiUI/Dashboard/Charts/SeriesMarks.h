#pragma once

#include "DodiZavudiUI/Dashboard/Charts/ChartMarks.h"

#include <QPainterPath>
#include <set>

#include <optional>

class QPainter;

namespace DodiZavudiUI {

using DodiZavudiKit::ChartBarSegment;
using DodiZavudiKit::ChartSeries;
using DodiZavudiKit::ChartSeriesKind;
using DodiZavudiKit::ChartTab;
using DodiZavudiKit::FocusRange;

// The shared scales of the backdrop, the series layers and the dots: the x domain over the plot's
// width and the tab's y domain over its height, edge to edge.
ChartScales seriesChartScales(const ChartTab& tab, DodiZavudiKit::ChartDomain domain, QSizeF plot);

// The tab's series of some kinds drawn into the plot. Two layers with equal inputs draw the same
// pixels, which is what lets the chart keep a layer's pixmap until one of them changes.
struct SeriesLayer {
    ChartTab tab;
    std::set<ChartSeriesKind> kinds;
    std::optional<FocusRange> window;
    double plotWidth = 0;
    double plotHeight = 0;
    QColor muted; // the fallback colour of a series whose colour does not parse
    double barProgress = 1;

    // Scalars first, the tab last.
    bool operator==(const SeriesLayer& other) const;

    // The window's x domain over the plot's width and the tab's y domain over its height.
    ChartScales scales() const;
    // The marks of the points in drawn (all without it) placed by the scales; what lies beyond the
    // painter's device or clip is cut there.
    void paint(QPainter& painter, const ChartScales& scales, const std::optional<FocusRange>& drawn) const;
};

// The bar layer at an intermediate growth.
inline SeriesLayer growingBars(SeriesLayer layer, double progress)
{
    layer.barProgress = progress;
    return layer;
}

struct SeriesMarksStyle {
    // Of the dots on the points of a line.
    static constexpr double dotDiameter = 4.4;
    // A dashed line: on, then off.
    static constexpr qreal dashOn = 4;
    static constexpr qreal dashOff = 3;
    // An area's gradient starts at this share of the series' fill opacity.
    static constexpr double areaFillShare = 0.38;
    static constexpr double bandOpacity = 0.16;
    static constexpr double referenceLineMinWidth = 1;
    // Bars without a slot of their group.
    static constexpr double barWidth = 14;
    static constexpr double stackedBarWidth = 12;
    // An unstacked bar's corners: half its height, at most this.
    static constexpr double cornerLimit = 3;
};

// The marks of one series by kind.
namespace SeriesMarks {

// The bar's y span after growth from the base.
struct GrownSpan {
    double start = 0;
    double end = 0;
};
GrownSpan grown(const ChartBarSegment& segment, double base, double progress);

// Corner radius in points of an opaque unstacked bar: half its height, at most 3.
double cornerRadius(const GrownSpan& span, double pointsPerUnit);
// The y length of 3 points that squares the bar's base end, never more than half the bar, signed like it.
double patch(const GrownSpan& span, double pointsPerUnit);

// A translucent bar that is not stacked is drawn as one end-rounded shape so nothing overlaps.
bool drawnEndRounded(const ChartBarSegment& segment, double fillOpacity);

void paint(QPainter& painter, const ChartSeries& item, const QColor& color, const QList<ChartBarSegment>& segments,
           const QHash<QString, DodiZavudiKit::ChartBarSlot>& slots, const ChartScales& scales, QSizeF plot,
           const std::optional<FocusRange>& drawn, double base, double progress);

} // namespace SeriesMarks

// A rectangle rounded only at its far end: the top when up, the bottom otherwise.
QPainterPath endRoundedBar(const QRectF& rect, double radius, bool up);

// A reference band across the domain or a reference line across the plot; nothing without bounds.
void paintReferenceMarks(QPainter& painter, const ChartSeries& item, const QColor& color, const ChartScales& scales,
                         QSizeF plot);

} // namespace DodiZavudiUI
