#pragma once

#include "BramwickUI/Charts/HoverCanvas.h"
#include "BramwickUICore/Charts/MultiLineGeometry.h"

namespace BramwickUI {

using BramwickUICore::ChartBand;
using BramwickUICore::ChartMarker;
using BramwickUICore::ChartSeries;

class Tip;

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
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    bool accessibleHidden() const override { return false; }

protected:
    std::optional<int> itemAt(const QPointF& position) const override;
    void hoverChanged() override;

private:
    BramwickUICore::MultiLineFrame frame() const;

    BramwickUICore::MultiLineSpec m_spec;
    std::function<QString(int)> m_longLabel;
    Tip* m_tip = nullptr;
};

} // namespace BramwickUI
