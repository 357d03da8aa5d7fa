#pragma once

#include "BramwickUI/Charts/ChartCanvas.h"
#include "BramwickUICore/Charts/MultiLineGeometry.h"

namespace BramwickUI {

using BramwickUICore::ChartBand;
using BramwickUICore::ChartMarker;
using BramwickUICore::ChartSeries;

class Tip;

// Several series over shared labels with a value axis, an optional secondary series on its own right
// axis, a shaded band, event markers, and a hover cursor with a tip.
class MultiLineChart : public ChartCanvas {
    Q_OBJECT

public:
    MultiLineChart(BramwickUICore::MultiLineSpec spec, const QString& accessibility,
                   std::function<QString(int)> longLabel = {}, QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    std::optional<int> hover() const { return m_hover; }
    const Tip* tip() const { return m_tip; }

    QSize sizeHint() const override { return {640, 240}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    bool accessibleHidden() const override { return false; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    BramwickUICore::MultiLineFrame frame() const;
    void setHover(std::optional<int> index);

    BramwickUICore::MultiLineSpec m_spec;
    std::function<QString(int)> m_longLabel;
    std::optional<int> m_hover;
    Tip* m_tip = nullptr;
};

} // namespace BramwickUI
