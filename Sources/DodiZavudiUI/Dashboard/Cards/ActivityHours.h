#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Dashboard/DayActivityView.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

struct ActivityHoursStyle {
    static constexpr double viewHeight = 152;
    static constexpr double plotHeight = 114;
    static constexpr double insetTop = 8;
    static constexpr double insetSide = 6;
    static constexpr double tipMinWidth = 120;
    static constexpr double barCornerRadius = 3;
    // The hour labels: this far below the plot.
    static constexpr double tickTop = 10.5;
    static constexpr qreal tickSize = 10;
    // The hovered hour's column.
    static constexpr double highlightOpacity = 0.04;
    static constexpr double highlightBorderOpacity = 0.18;
    static constexpr qreal highlightBorderWidth = 1;
};

// A day's activity over its 24 hours: one bar per hour with a value, the hour labels below, and the
// hour under the pointer highlighted with its tip. Every text comes from the view; the brief says the
// same in words, so the chart stays out of the accessibility tree.
class ActivityHours : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    explicit ActivityHours(DodiZavudiKit::DayActivityView view, QWidget* parent = nullptr);

    std::optional<qint64> hoverHour() const { return m_hoverHour; }
    double plotWidth() const { return std::max(width() - 2 * ActivityHoursStyle::insetSide, 0.0); }
    // The plot in the widget's coordinates, and the bar of an hour within it; none without a value.
    QRectF plotRect() const;
    std::optional<QRectF> barRect(qint64 hour) const;
    // The tip's box while one shows.
    std::optional<QRectF> tipFrame() const;
    // The pointer at a point of the widget, as a move would report it.
    void pointAt(QPointF position);
    void leave();

    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<DodiZavudiKit::ChartPoint> tipPoint() const;

    DodiZavudiKit::DayActivityView m_view;
    std::optional<qint64> m_hoverHour;
    double m_pointerY = 0;
};

} // namespace DodiZavudiUI
