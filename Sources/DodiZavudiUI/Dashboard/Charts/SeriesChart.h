#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Charts/ChartAccessible.h"
#include "DodiZavudiKit/Chart/ChartKeyboardCursor.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartHoverLayer.h"
#include "DodiZavudiUI/Dashboard/Charts/GlidingTooltip.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesLayerCache.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace DodiZavudiUI {

// What the creator of a series chart passes beside the tab.
struct SeriesChartOptions {
    std::optional<QString> selectedDay;
    double height = 220;
    std::optional<FocusRange> window; // honoured only when made for the tab's point count
    QString title;                    // the accessible label
    std::function<void(const QString& day)> onSelectDay;
    // Not called as the chart is destroyed: its owner knows.
    std::function<void(bool focused)> onKeyboardFocus;
};

struct SeriesChartStyle {
    // Around the plot; the tick row is below it, its text this far under the plot.
    static constexpr double insetTop = 6;
    static constexpr double insetSide = 8;
    static constexpr double insetBottom = 2;
    static constexpr double tickRow = 22;
    static constexpr double tickTop = 10.5;
    static constexpr double tickSize = 10;
    // The rules: the zero line, the selected day's and the active point's.
    static constexpr double ruleWidth = 1;
    static constexpr double zeroRuleOpacity = 0.3;
    static constexpr double selectedRuleOpacity = 0.3;
    static constexpr double activeRuleOpacity = 0.18;
    // The dots at the active point, smaller on banded series.
    static constexpr double dotRadius = 3.5;
    static constexpr double bandedDotRadius = 3;
    static constexpr int idealWidth = 320;
    // How long after its last change the window counts as resting.
    static constexpr std::chrono::milliseconds windowSettles{250};
};

// A chart tab drawn as a time series: backdrop rules and reference marks, the series layers, dots at
// the active point, the x tick row, a hover tooltip and an arrow-key cursor, revealed left to right
// when a tab is first shown. The series layers are cached pixmaps; hover repaints only the rest.
class SeriesChart : public QWidget, public BramwickUI::ChartPoints {
    Q_OBJECT

public:
    // One enlarged dot at the active point.
    struct ActiveDot {
        QString key;
        qint64 index = 0;
        double value = 0;
        QColor color;
        double radius = 0;
        bool operator==(const ActiveDot&) const = default;
    };

    SeriesChart(ChartTab tab, SeriesChartOptions options, QWidget* parent = nullptr);
    ~SeriesChart() override;

    // A changed tab drops the hover of the old one; the tooltip returns when the pointer moves. A new
    // period of the same tab is not revealed again.
    void setTab(ChartTab tab);
    void setHeight(double height);
    void setSelectedDay(std::optional<QString> day);
    void setWindow(std::optional<FocusRange> window);

    const ChartTab& tab() const { return m_tab; }
    std::optional<FocusRange> honouredWindow() const;
    double plotHeight() const;
    std::optional<qint64> hoverIndex() const { return m_hover.hoverIndex; }
    std::optional<qint64> keyboardIndex() const;
    std::optional<qint64> activeIndex() const;
    const DodiZavudiKit::ChartKeyboardCursor& cursor() const { return m_cursor; }
    double revealProgress() const;
    double barProgress() const;
    bool tooltipShown() const { return m_tooltip.shown(); }
    QPointF tooltipPosition() const { return m_tooltip.position(); }
    // The dots at an index; only hidden series get them when any series is hidden.
    static QList<ActiveDot> activeDots(const ChartTab& tab, std::optional<qint64> index, const QColor& muted);
    // The cursor's value height in the chart's coordinates.
    double keyboardAnchorY(qint64 index) const;
    int layerRebuilds() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The point under the cursor as assistive technology reads it.
    QString accessibleValue() const override;
    // Described by its series, period, last values and figures; each point read as the cursor reads it.
    QString accessibleSummary() const override;
    int accessiblePointCount() const override { return int(m_tab.points.size()); }
    QString accessiblePointText(int index) const override;
    // The point's column of the chart.
    QRect accessiblePointRect(int index) const override;
    std::optional<int> accessibleKeyboardPoint() const override;
    // Assistive increase and decrease step the cursor as Right and Left do.
    void accessibleAdjust(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ChartHoverLayer hoverLayer() const;
    QRectF plotRect() const;
    QList<qint64> validIndices() const;
    std::optional<DodiZavudiKit::ChartIndexRange> cursorRange() const;
    void startReveal();
    void press(DodiZavudiKit::ChartKeyboardCursor::Key key);
    void cursorChanged();
    void placeTooltip();

    void paintBackdrop(QPainter& painter, const ChartScales& scales, const DashboardPalette& palette) const;
    void paintLayers(QPainter& painter, const DashboardPalette& palette);
    void paintDots(QPainter& painter, const ChartScales& scales, const DashboardPalette& palette) const;
    void paintTicks(QPainter& painter, const DashboardPalette& palette) const;

    ChartTab m_tab;
    SeriesChartOptions m_options;
    ChartHoverLayer::State m_hover;
    std::optional<QString> m_revealedTab;
    DodiZavudiKit::ChartKeyboardCursor m_cursor;
    BramwickUI::Animation m_reveal;
    BramwickUI::Animation m_bars;
    GlidingTooltip m_tooltip;
    SeriesLayerCache m_areas;
    SeriesLayerCache m_barLayer;
    SeriesLayerCache m_lines;
    QTimer m_windowMoving; // runs from a change of the window until it rests
};

} // namespace DodiZavudiUI
