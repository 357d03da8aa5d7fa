#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUICore/Motion/SpringMath.h"
#include "Platform/Clock.h"

#include <functional>
#include <optional>

namespace DodiZavudiApp {

// The platform's default animation: a spring that settles without overshoot.
inline constexpr BramwickUICore::SpringMath defaultAnimation{0.55, 1};

// Where the onboarding's timed steps and loops take their time from, and whether the user asked for
// reduced motion (read afresh each time a motion starts).
struct OnboardingMotion {
    Platform::Clock* clock = &Platform::Clock::system();
    std::function<bool()> reduceMotion = [] { return false; };
    // Steps the window's springs and fades.
    BramwickUI::AnimationClock* animations = &BramwickUI::AnimationClock::shared();
};

// The animation a change of the flow is being made inside, if any. Views that follow the flow read it
// while the flow tells them of the change: inside one they move to their new look, else they jump.
struct OnboardingTransaction {
    std::optional<BramwickUICore::SpringMath> animation;
};

} // namespace DodiZavudiApp
