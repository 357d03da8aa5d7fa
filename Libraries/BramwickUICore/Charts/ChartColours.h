#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

namespace BramwickUICore {

// White at a low opacity on the dark ground; in the family look the text colour at that opacity
// under a light appearance. Tracks of gauges and empty cells.
DynamicColor faintGround(double alpha);

} // namespace BramwickUICore
