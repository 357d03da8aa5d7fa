#pragma once

#include "BramwickUI/Resolve.h"
#include "DodiZavudiKit/Models/Widgets/WidgetSpark.h"
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkRuns.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace DodiZavudiUI {

class HeatmapTooltip;

struct WidgetSparkChartStyle {
    // A line's y domain reaches this far beyond 0...1, so its stroke stays inside the plot.
    static constexpr double lineLower = -0.08;
    static constexpr double lineUpper = 1.08;
    static constexpr double lineWidth = 2;
    // The soft area starts at this opacity under the line; a run of one point is a dot.
    static constexpr double areaOpacity = 0.38;
    static constexpr double lonePoint = 7;
    // Bars: their share of a slot, opacity, corner, and the least height as a share of the plot.
    static constexpr double barShare = 0.7;
    static constexpr double barOpacity = 0.85;
    static constexpr double barRadius = 1.5;
    static constexpr double minBarShare = 0.02;
    static constexpr double baselineWidth = 1;
    static constexpr double baselineOpacity = 0.35;
    // The hover cursor and how far the tip stands beside it.
    static constexpr double cursorWidth = 1;
    static constexpr double cursorOpacity = 0.55;
    static constexpr double tipGap = 8;
    static constexpr int idealWidth = 120;
    static constexpr int height = 64;
};

// A widget's spark on the marks layer: a line over a soft area per run, or bars from the baseline, in
// the spark's own colour or the fallback, which resolves in the environment when drawn. Under the pointer a cursor
// marks the slot and its tip shows beside it.
class WidgetSparkChart : public QWidget {
    Q_OBJECT

public:
    using RunPoint = WidgetSparkRunPoint;

    WidgetSparkChart(DodiZavudiKit::WidgetSpark spark, BramwickUI::ColorSource fallback, QWidget* parent = nullptr);

    // A pointer still over the chart reads the new spark at its place.
    void setSpark(DodiZavudiKit::WidgetSpark spark);
    QColor chartColor() const;
    std::optional<qint64> hoverIndex() const { return m_hoverIndex; }
    void setHoverX(std::optional<double> x);
    // The shown cursor's x, none when no tip is shown.
    std::optional<double> cursorX() const;

    // The point of a line spark in a plot of the given size; a spark of one point sits in the middle,
    // where its cursor goes.
    static QPointF linePoint(qint64 index, double value, qint64 count, QSizeF plot);
    // Where the tip's centre goes: 8 points beside the cursor, right of it in the left half, and inside
    // the overlay; a tip wider than the overlay starts at its left edge.
    static double tipCenterX(double overlayWidth, double tipWidth, double cursorX);

    QSize sizeHint() const override { return {WidgetSparkChartStyle::idealWidth, WidgetSparkChartStyle::height}; }
    QSize minimumSizeHint() const override { return {1, WidgetSparkChartStyle::height}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintLine(QPainter& painter, const QColor& color) const;
    void paintBars(QPainter& painter, const QColor& color) const;
    void showTip();

    DodiZavudiKit::WidgetSpark m_spark;
    std::optional<QColor> m_own;
    BramwickUI::ColorSource m_fallback;
    std::optional<double> m_hoverX;
    std::optional<qint64> m_hoverIndex;
    QPointer<HeatmapTooltip> m_tip;
    QSizeF m_tipSize;
};

} // namespace DodiZavudiUI
