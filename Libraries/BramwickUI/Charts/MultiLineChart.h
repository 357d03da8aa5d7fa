#pragma once

#include "BramwickUI/Charts/ChartTip.h"
#include "BramwickUI/Charts/HoverCanvas.h"
#include "BramwickUICore/Charts/MultiLineGeometry.h"

namespace BramwickUI {

using BramwickUICore::ChartBand;
using BramwickUICore::ChartMarker;
using BramwickUICore::ChartSeries;

// Several series over shared labels with a value axis, an optional secondary series on its own right
// axis, a shaded band, event markers, and a hover cursor with a tip.
class MultiLineChart : public HoverCanvas<int> {
    Q_OBJECT

public:
    MultiLineChart(BramwickUICore::MultiLineSpec spec, const QString& accessibility,
                   std::function<QString(int)> longLabel = {}, QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    const Tip* tip() const { return m_tip; }

    QSize sizeHint() const override { return {640, 240}; }
    // Described by its series, period, the last value of each series and the range of the values on
    // the left axis; each label's point read as its tip.
    QString accessibleSummary() const override;
    int accessiblePointCount() const override { return int(m_spec.labels.size()); }
    QString accessiblePointText(int index) const override { return tipAt(index).spoken(); }
    QRect accessiblePointRect(int index) const override;

protected:
    std::optional<int> itemAt(const QPointF& position) const override;
    int pointIndex(const int& item) const override { return item; }
    void hoverChanged() override;

private:
    BramwickUICore::MultiLineFrame frame() const;
    // The series the tip lists: those not dashed, then the secondary one, each with its format.
    QList<std::pair<const ChartSeries*, std::function<QString(qreal)>>> tipSeries() const;
    QString longLabel(int index) const;
    ChartTipContent tipAt(int index) const;

    BramwickUICore::MultiLineSpec m_spec;
    std::function<QString(int)> m_longLabel;
    Tip* m_tip = nullptr;
};

} // namespace BramwickUI
