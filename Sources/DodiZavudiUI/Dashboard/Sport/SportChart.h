#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Training/SportChartModels.h"

#include <QMarginsF>
#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

class ChartTooltip;

struct SportChartStyle {
    // The plot's insets in the area, the tick row below it, and the tick labels' baseline in that row.
    static constexpr double top = 6;
    static constexpr double leading = 8;
    static constexpr double bottom = 2;
    static constexpr double tickRow = 30;
    static constexpr double tickBaseline = 15.81;
    static constexpr qreal idealWidth = 320;
    // The hover cursor: a line, or a band over the category for bars.
    static constexpr double cursorOpacity = 0.18;
    static constexpr qreal cursorWidth = 1;
    static constexpr double bandOpacity = 0.04;
    static constexpr qreal dotRadius = 2.4;
    static constexpr qreal activeDotRadius = 4;
    static constexpr qreal activeDotRing = 2;
    // The dashed reference line and its label on a small box at the trailing edge, above the line
    // where there is room, else below it.
    static constexpr double referenceOpacity = 0.6;
    static constexpr qreal referenceWidth = 1;
    static constexpr qreal referenceMiterLimit = 10;
    static constexpr qreal referenceDash = 4;
    static constexpr qreal referenceGap = 3;
    static constexpr qreal referenceLabelSize = 11;
    static constexpr QMarginsF labelPadding{4, 1, 4, 1};
    static constexpr qreal labelAbove = 5;
    static constexpr qreal labelBelow = 3;
    static constexpr qreal labelRadius = 3;
    // The span row under the plot: a thin capsule over each span's label.
    static constexpr double spanRowHeight = 22;
    static constexpr qreal spanHeight = 2;
    // A capsule stops this short of its first and last bands' edges.
    static constexpr double spanInset = 2;
    static constexpr double spanOpacity = 0.18;
    static constexpr qreal spanLabelSize = 11;
    static constexpr qreal spanLabelTop = 5;
    static constexpr double tipMinWidth = 120;
};

// The plot of a sport chart with its tick row: stacked bars, lines, the reference line, the hover
// cursor with active dots and the tip of the hovered category.
class SportChartArea : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    explicit SportChartArea(DodiZavudiKit::SportChartView view, QWidget* parent = nullptr);

    double plotWidth() const { return std::max(0.0, width() - 2 * SportChartStyle::leading); }
    double plotHeight() const
    {
        using Style = SportChartStyle;
        return std::max(0.0, m_view.height - (Style::top + Style::bottom + Style::tickRow));
    }
    // Category centre in plot coordinates.
    double x(qint64 index, double plotWidth) const;
    // The category under a point of the area, by the chart's scale.
    std::optional<qint64> index(QPointF at) const;
    std::optional<qint64> hoverIndex() const { return m_hover; }
    const ChartTooltip* tooltip() const { return m_tooltip; }
    // Label index and centre of each tick label kept at the plot width.
    QList<std::pair<qint64, double>> ticks() const;

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHover(std::optional<qint64> index);
    void drawBars(QPainter& painter, QSizeF size) const;
    void drawReference(QPainter& painter, QSizeF size) const;
    void drawLines(QPainter& painter, QSizeF size) const;
    void drawActiveDots(QPainter& painter, QSizeF size, qint64 index) const;
    void placeTooltip();

    DodiZavudiKit::SportChartView m_view;
    std::optional<qint64> m_hover;
    double m_pointerY = 0;
    ChartTooltip* m_tooltip = nullptr;
};

// One chart block of a sport analysis: the chart area, the span row when there are spans, and the
// legend. The area and the span row stay out of the accessibility tree.
class SportChart : public QWidget {
    Q_OBJECT

public:
    explicit SportChart(DodiZavudiKit::SportChartView view, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
