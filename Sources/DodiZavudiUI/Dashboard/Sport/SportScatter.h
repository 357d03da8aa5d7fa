#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Training/SportChartModels.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

class ChartTooltip;

struct SportScatterStyle {
    // The x labels' baseline below the plot, and the y labels' drop below their tick, ending this far
    // before the plot.
    static constexpr double xBaseline = 15.81;
    static constexpr double yBaselineDrop = 3.905;
    static constexpr double yLabelGap = 8;
    static constexpr qreal idealWidth = 320;
    static constexpr double tipMinWidth = 120;
};

// One scatter block: dots of one colour over a plot with x and y tick labels, and the tip of the dot
// under the pointer. One element for assistive technology, named by its label.
class SportScatter : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    SportScatter(DodiZavudiKit::SportScatterView view, std::optional<QString> label, QWidget* parent = nullptr);

    std::optional<qint64> hoverIndex() const { return m_hover; }
    const ChartTooltip* tooltip() const { return m_tooltip; }
    // Sets the hover as the pointer at that point would.
    void hoverAt(QPointF at);

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHover(std::optional<qint64> index);

    DodiZavudiKit::SportScatterView m_view;
    std::optional<qint64> m_hover;
    ChartTooltip* m_tooltip = nullptr;
};

} // namespace DodiZavudiUI
