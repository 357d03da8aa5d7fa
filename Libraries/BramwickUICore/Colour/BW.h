#pragma once

#include "BramwickUICore/Colour/BWName.h"
#include "BramwickUICore/Colour/DynamicColor.h"

namespace BramwickUICore::BW {

// The family look: every named colour follows the appearance. Set once at launch, before any view exists.
bool familyAppearance();
void setFamilyAppearance(bool on);

// The named colour of the current look.
DynamicColor color(BWName name);

#define BRAMWICK_BW_ACCESSOR(name)                                                                                     \
    inline DynamicColor name() { return color(BWName::name); }
BRAMWICK_BW_NAMES(BRAMWICK_BW_ACCESSOR)
#undef BRAMWICK_BW_ACCESSOR

// White at an opacity; in the family look the text colour at that opacity under a light appearance.
DynamicColor ink(double opacity);
// 0 is good, 1 a warning, anything else bad.
DynamicColor level(int level);
DynamicColor level(double value, double warn, double bad);

// The page colour for window backgrounds.
DynamicColor pageColor();

qreal cardRadius();
qreal tileRadius();

// Printed pages: white paper and greys, the same in both looks.
QColor printPaper();
QColor printInk();
QColor printSoft();
QColor printRule();

} // namespace BramwickUICore::BW
