#pragma once

#include "BramwickUI/Charts/ChartTip.h"
#include "BramwickUI/Charts/HoverCanvas.h"
#include "BramwickUICore/Charts/ColumnChartGeometry.h"

#include <functional>

namespace BramwickUI {

// One series of columns over category labels; the column under the pointer lights up with a tip.
class ColumnChart : public HoverCanvas<int> {
    Q_OBJECT

public:
    ColumnChart(QStringList labels, QList<qreal> values, const DynamicColor& color, const QString& accessibility,
                std::function<QString(qreal)> format, QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    const Tip* tip() const { return m_tip; }

    QSize sizeHint() const override { return {320, 160}; }
    // Described by its period, last value and range; each column read as its tip.
    QString accessibleSummary() const override;
    int accessiblePointCount() const override;
    QString accessiblePointText(int index) const override { return tipAt(index).spoken(); }
    QRect accessiblePointRect(int index) const override;

protected:
    std::optional<int> itemAt(const QPointF& position) const override;
    int pointIndex(const int& item) const override { return item; }
    void hoverChanged() override;

private:
    ChartTipContent tipAt(int index) const;

    BramwickUICore::ColumnChartSpec m_spec;
    QString m_accessibility;
    std::function<QString(qreal)> m_format;
    Tip* m_tip = nullptr;
};

} // namespace BramwickUI
