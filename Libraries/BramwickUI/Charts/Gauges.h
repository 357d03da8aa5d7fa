#pragma once

#include "BramwickUI/Charts/ChartCanvas.h"
#include "BramwickUICore/Charts/GaugeGeometry.h"

namespace BramwickUI {

// A ring filled clockwise from twelve o'clock with a centre text and an optional caption.
class RingGauge : public ChartCanvas {
    Q_OBJECT

public:
    RingGauge(double fraction, const DynamicColor& color, const QString& center,
              const std::optional<QString>& caption = {}, qreal lineWidth = 8, QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    QSize sizeHint() const override { return {120, 120}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    bool accessibleHidden() const override { return false; }

private:
    BramwickUICore::RingGaugeSpec m_spec;
};

// A half-circle dial graded from green to red with a needle, the value and a caption under it.
class Speedometer : public ChartCanvas {
    Q_OBJECT

public:
    Speedometer(double fraction, const QString& value, const std::optional<QString>& caption = {},
                QWidget* parent = nullptr);

    BramwickUICore::ChartDrawing drawing(const QSizeF& size) const override;
    QSize sizeHint() const override { return {200, 150}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Indicator; }
    bool accessibleHidden() const override { return false; }

private:
    BramwickUICore::SpeedometerSpec m_spec;
};

} // namespace BramwickUI
