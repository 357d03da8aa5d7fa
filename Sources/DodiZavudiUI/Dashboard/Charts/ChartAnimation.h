#pragma once

#include <QEasingCurve>

namespace DodiZavudiUI {

// The charts' one timing curve, the cubic Bézier (0.25, 0.1, 0.25, 1.0).
QEasingCurve chartEase();

} // namespace DodiZavudiUI
