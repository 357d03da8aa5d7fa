#include "BramwickUI/Family/FamilyOrbitPlanetButton.h"

namespace BramwickUI {

FamilyOrbitPlanetButton::FamilyOrbitPlanetButton(const QString& label, QWidget* orbit)
    : ClickableControl(orbit)
{
    setAccessibleName(label);
    setFocusRingShown(false);
}

void FamilyOrbitPlanetButton::stateChanged()
{
    // The orbit draws the hover.
    if (parentWidget())
        parentWidget()->update();
}

} // namespace BramwickUI
