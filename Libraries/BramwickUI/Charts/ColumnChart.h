#pragma once

#include "BramwickUI/Charts/HoverCanvas.h"
#include "BramwickUICore/Charts/ColumnChartGeometry.h"

#include <functional>

namespace BramwickUI {

class Tip;

// One series of columns over category labels; the column under the pointer lights up with a tip.
class ColumnChart : public HoverCanvas<int> {
    Q_OBJECT

public:
    ColumnChart(QStringList labels, QList<qreal> values, const DynamicColor& color, const QString& accessibility,
                std::function<QString(qreal)> format, QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    const Tip* tip() const { return m_tip; }

    QSize sizeHint() const override { return {320, 160}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    bool accessibleHidden() const override { return false; }

protected:
    std::optional<int> itemAt(const QPointF& position) const override;
    void hoverChanged() override;

private:

    BramwickUICore::ColumnChartSpec m_spec;
    QString m_accessibility;
    std::function<QString(qreal)> m_format;
    Tip* m_tip = nullptr;
};

} // namespace BramwickUI
