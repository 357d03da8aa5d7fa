#pragma once

#include "BramwickUI/AmbientLoop.h"
#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

struct PebbleStyle {
    static constexpr qreal dot = 9;
    static constexpr qreal glow = 6;
};

// A 9-point status dot glowing in its own colour (the theme's accent unless given) that breathes while
// it can be seen, unless reduce motion is on. Qt cannot draw outside a widget, so the widget includes the glow.
class Pebble : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    explicit Pebble(std::optional<DynamicColor> color = std::nullopt, QWidget* parent = nullptr);

    bool isBreathing() const { return m_breathing.isRunning(); }
    double dotOpacity() const;
    DynamicColor color() const;

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<DynamicColor> m_color;
    AmbientLoop m_breathing;
};

} // namespace BramwickUI
