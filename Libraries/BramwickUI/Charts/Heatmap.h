#pragma once

#include "BramwickUI/Charts/ChartTip.h"
#include "BramwickUI/Charts/HoverCanvas.h"
#include "BramwickUICore/Charts/HeatmapGeometry.h"

#include <functional>

namespace BramwickUI {

// Rows by columns of cells tinted by value, with a tip naming the cell under the pointer.
class Heatmap : public HoverCanvas<BramwickUICore::HeatmapCell> {
    Q_OBJECT

public:
    Heatmap(QStringList rowLabels, QStringList columnLabels, QList<QList<std::optional<qreal>>> values,
            const DynamicColor& color, const QString& accessibility, std::function<QString(qreal)> format,
            QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    // The tip on show, null while no cell is hovered.
    const Tip* tip() const { return m_tip; }

    QSize sizeHint() const override { return {640, 200}; }
    // Described by its period from the first to the last column and the range of its values; each
    // grid position, row by row, read as its tip.
    QString accessibleSummary() const override;
    int accessiblePointCount() const override;
    QString accessiblePointText(int index) const override { return tipAt(cellOf(index)).spoken(); }
    QRect accessiblePointRect(int index) const override;

protected:
    std::optional<BramwickUICore::HeatmapCell> itemAt(const QPointF& position) const override;
    int pointIndex(const BramwickUICore::HeatmapCell& cell) const override;
    void hoverChanged() override;

private:
    BramwickUICore::HeatmapSpec spec() const;
    int columns() const;
    BramwickUICore::HeatmapCell cellOf(int index) const;
    ChartTipContent tipAt(const BramwickUICore::HeatmapCell& cell) const;

    BramwickUICore::HeatmapSpec m_spec;
    QString m_accessibility;
    std::function<QString(qreal)> m_format;
    Tip* m_tip = nullptr;
};

} // namespace BramwickUI
