#pragma once

#include "BramwickUI/Charts/ChartCanvas.h"
#include "BramwickUICore/Charts/ColumnChartGeometry.h"

#include <functional>

namespace BramwickUI {

class Tip;

// One series of columns over category labels; the column under the pointer lights up with a tip.
class ColumnChart : public ChartCanvas {
    Q_OBJECT

public:
    ColumnChart(QStringList labels, QList<qreal> values, const DynamicColor& color, const QString& accessibility,
                std::function<QString(qreal)> format, QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    std::optional<int> hover() const { return m_hover; }
    const Tip* tip() const { return m_tip; }

    QSize sizeHint() const override { return {320, 160}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    bool accessibleHidden() const override { return false; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHover(std::optional<int> index);

    BramwickUICore::ColumnChartSpec m_spec;
    QString m_accessibility;
    std::function<QString(qreal)> m_format;
    std::optional<int> m_hover;
    Tip* m_tip = nullptr;
};

} // namespace BramwickUI
