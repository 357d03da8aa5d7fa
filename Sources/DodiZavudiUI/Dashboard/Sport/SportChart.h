#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Training/SportChartModels.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

class ChartTooltip;

// The plot of a sport chart with its tick row: stacked bars, lines, the reference line, the hover
// cursor with active dots and the tip of the hovered category.
class SportChartArea : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    static constexpr double top = 6;
    static constexpr double leading = 8;
    static constexpr double bottom = 2;
    static constexpr double tickRow = 30;

    explicit SportChartArea(DodiZavudiKit::SportChartView view, QWidget* parent = nullptr);

    double plotWidth() const { return std::max(0.0, width() - 2 * leading); }
    double plotHeight() const { return std::max(0.0, m_view.height - (top + bottom + tickRow)); }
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
