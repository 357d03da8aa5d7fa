#pragma once

#include "Platform/Clock.h"

#include <functional>

namespace DodiZavudiApp {

// Where the onboarding's timed steps and loops take their time from, and whether the user asked for
// reduced motion (read afresh each time a motion starts).
struct OnboardingMotion {
    Platform::Clock* clock = &Platform::Clock::system();
    std::function<bool()> reduceMotion = [] { return false; };
};

} // namespace DodiZavudiApp
