#pragma once

#include <QColor>
#include <QList>

namespace BramwickUICore {

// Keyboard focus rings must stand out from what they lie on: at least 3:1 against every colour next
// to them (WCAG's contrast ratio for non-text indicators).
struct FocusRingContrast {
    static constexpr double minimum = 3.0;

    // The contrast ratio of two colours, 1 to 21; a translucent colour counts as painted over black.
    static double ratio(const QColor& a, const QColor& b);
    // `over` painted on the opaque `under`.
    static QColor composite(const QColor& over, const QColor& under);
    // The lowest ratio of an opaque ring against the surroundings.
    static double lowest(const QColor& ring, const QList<QColor>& surroundings);
    // An opaque ring colour: the preferred one, painted over the first surrounding, when it reaches the
    // minimum against all of them; otherwise the nearest mix of it towards white or black that does.
    // Surroundings that no colour can clear at once get the mix with the highest lowest ratio.
    static QColor ringColor(const QColor& preferred, const QList<QColor>& surroundings);
};

} // namespace BramwickUICore
