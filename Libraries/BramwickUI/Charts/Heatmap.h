#pragma once

#include "BramwickUI/Charts/ChartCanvas.h"
#include "BramwickUICore/Charts/HeatmapGeometry.h"

#include <functional>

namespace BramwickUI {

class Tip;

// Rows by columns of cells tinted by value, with a tip naming the cell under the pointer.
class Heatmap : public ChartCanvas {
    Q_OBJECT

public:
    Heatmap(QStringList rowLabels, QStringList columnLabels, QList<QList<std::optional<qreal>>> values,
            const DynamicColor& color, const QString& accessibility, std::function<QString(qreal)> format,
            QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    std::optional<BramwickUICore::HeatmapCell> hover() const { return m_hover; }
    // The tip on show, null while no cell is hovered.
    const Tip* tip() const { return m_tip; }

    QSize sizeHint() const override { return {640, 200}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    bool accessibleHidden() const override { return false; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHover(std::optional<BramwickUICore::HeatmapCell> cell);
    BramwickUICore::HeatmapSpec spec() const;

    BramwickUICore::HeatmapSpec m_spec;
    QString m_accessibility;
    std::function<QString(qreal)> m_format;
    std::optional<BramwickUICore::HeatmapCell> m_hover;
    Tip* m_tip = nullptr;
};

} // namespace BramwickUI
