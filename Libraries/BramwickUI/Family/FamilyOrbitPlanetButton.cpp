/*
 * Eases a hover value towards 1 or 0 and has the orbit, which does the drawing, repaint on each
 * step.
 */
#include "BramwickUI/Family/FamilyOrbitPlanetButton.h"

#include "BramwickUI/Fade.h"

namespace BramwickUI {

FamilyOrbitPlanetButton::FamilyOrbitPlanetButton(const QString& label, QWidget* orbit, AnimationClock& clock)
    : ClickableControl(orbit), m_hover(clock)
{
    setAccessibleName(label);
    setFocusRingShown(false);
    m_hover.setOnStep([orbit] { orbit->update(); });
}

void FamilyOrbitPlanetButton::stateChanged()
{
    // A state change that leaves hotness as it was must not restart a running ease.
    if (isHot() == m_hoverTarget)
        return;
    m_hoverTarget = isHot();
    m_hover.start(m_hover.value(), m_hoverTarget ? 1 : 0, hoverDuration, Fade::easeOut());
}

} // namespace BramwickUI
