#pragma once

#include "BramwickUI/AnimationClock.h"

#include <QPointF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace DodiZavudiUI {

// The position of a chart's tooltip: placed at once when it appears, then gliding 0.4 s to each new
// place, or jumping when gliding is off.
class GlidingTooltip {
public:
    explicit GlidingTooltip(std::function<void()> repaint,
                            BramwickUI::AnimationClock& clock = BramwickUI::AnimationClock::shared());

    // The tooltip of size `tip` for an anchor in a host of size `bounds`.
    void show(double anchorX, double pointerY, QSizeF tip, QSizeF bounds, bool glides);
    void hide();

    bool shown() const { return m_target.has_value(); }
    QPointF position() const;

private:
    BramwickUI::Animation m_x;
    BramwickUI::Animation m_y;
    std::optional<QPointF> m_target;
};

} // namespace DodiZavudiUI
