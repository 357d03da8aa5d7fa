#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

// A capsule bar that shows a fraction; the fill is never shorter than a circle of the bar's height.
class Meter : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    Meter(double fraction, std::optional<DynamicColor> color = std::nullopt, qreal height = 6,
          QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    qreal fillWidth() const;

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::ProgressBar; }
    QString accessibleValue() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    std::optional<DynamicColor> m_color;
    qreal m_height;
};

} // namespace BramwickUI
