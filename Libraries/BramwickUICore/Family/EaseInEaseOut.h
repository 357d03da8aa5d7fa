#pragma once

#include <QEasingCurve>

namespace BramwickUICore {

const QEasingCurve& easeInEaseOutCurve();

// The platform's ease-in-ease-out timing, the cubic Bézier (0.42, 0) (0.58, 1), for progress 0...1.
double easeInEaseOut(double progress);

} // namespace BramwickUICore
