#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class QVariantAnimation;

namespace BramwickUI {

// The board's layout edits animate with the kit's ease-out curve on Qt's animation timer (tests drive
// it with their own QAnimationDriver). Under Reduce Motion, or in instant mode, a step jumps to its end.
struct LayoutAnimation {
    static constexpr std::chrono::milliseconds edit{150};
    static constexpr std::chrono::milliseconds spanChange{120};

    static bool instant();
    static void setInstant(bool on);

    // Calls step with the eased progress from 0 to 1; the animation belongs to owner and replaces
    // nothing. Instant: step(1) at once and no animation (the result is null).
    static QVariantAnimation* run(QObject* owner, std::chrono::milliseconds duration, std::function<void(qreal)> step);
};

} // namespace BramwickUI
