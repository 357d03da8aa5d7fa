#pragma once

#include "BramwickUI/ClickableControl.h"

namespace BramwickUI {

// The clickable, accessible place of one planet or of the portrait; the orbit draws what it covers.
class FamilyOrbitPlanetButton : public ClickableControl {
    Q_OBJECT

public:
    FamilyOrbitPlanetButton(const QString& label, QWidget* orbit);

protected:
    void paintEvent(QPaintEvent*) override {}
    void stateChanged() override;
};

} // namespace BramwickUI
