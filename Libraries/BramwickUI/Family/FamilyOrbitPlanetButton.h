#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/ClickableControl.h"

namespace BramwickUI {

// The clickable, accessible place of one planet or of the portrait; the orbit draws what it covers,
// grown by hover() as the pointer comes and goes.
class FamilyOrbitPlanetButton : public ClickableControl {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds hoverDuration{200};

    FamilyOrbitPlanetButton(const QString& label, QWidget* orbit, AnimationClock& clock = AnimationClock::shared());

    // 0 at rest, 1 under the pointer, eased out between.
    qreal hover() const { return m_hover.value(); }

protected:
    void paintEvent(QPaintEvent*) override {}
    void stateChanged() override;

private:
    Animation m_hover;
    bool m_hoverTarget = false;
};

} // namespace BramwickUI
