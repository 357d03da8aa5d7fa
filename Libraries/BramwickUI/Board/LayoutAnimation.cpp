/*
 * Drives a progress callback on one clock, the shared one until setClock() supplies another.
 */
#include "BramwickUI/Board/LayoutAnimation.h"

#include "BramwickUI/Fade.h"

namespace BramwickUI {

namespace {
AnimationClock* testClock = nullptr;
}

AnimationClock& LayoutAnimation::clock() { return testClock ? *testClock : AnimationClock::shared(); }

void LayoutAnimation::setClock(AnimationClock* clock) { testClock = clock; }

std::unique_ptr<Animation> LayoutAnimation::run(std::chrono::milliseconds duration, std::function<void(qreal)> step)
{
    auto animation = std::make_unique<Animation>(clock());
    Animation* raw = animation.get();
    // Set before start() so that a step made during start() is delivered. The animation owns the
    // callback, hence the raw pointer.
    animation->setOnStep([raw, step = std::move(step)] { step(raw->value()); });
    animation->start(0, 1, duration, Fade::easeOut());
    return animation;
}

} // namespace BramwickUI
