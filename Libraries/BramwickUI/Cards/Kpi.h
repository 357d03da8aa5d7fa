#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

struct KpiStyle {
    static constexpr qreal radius = 14;
    static constexpr qreal borderWidth = 1;
};

// A figure tile: a label, a large value and a small second line, each on one line.
class Kpi : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    Kpi(const QString& label, const QString& value, const QString& small, bool main, qreal valueSize,
        const DynamicColor& smallColor, std::optional<DynamicColor> valueColor = std::nullopt,
        QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace BramwickUI
