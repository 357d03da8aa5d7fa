#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

// A labelled capsule gauge: a fill from the leading edge, an optional dashed marker, and an icon and
// a text drawn over the bar, so assistive technology meets one element.
class ChargeBar : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    ChargeBar(double fraction, const QString& text, const DynamicColor& color,
              const std::optional<QString>& symbol = {}, std::optional<double> marker = {}, qreal height = 28,
              QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::ProgressBar; }
    QString accessibleValue() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    QString m_text;
    DynamicColor m_color;
    std::optional<QString> m_symbol;
    std::optional<double> m_marker;
    qreal m_height;
};

} // namespace BramwickUI
