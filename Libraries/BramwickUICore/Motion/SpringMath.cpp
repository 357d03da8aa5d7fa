/*
 * Solves a damped spring in closed form, with one formula each for damping below, at and above 1.
 * step() carries any position and velocity forward and keeps nothing itself, so the caller passes
 * each returned state into the next call and can ask isSettled() when to stop. progress() is the
 * case of starting at rest, one unit from the target.
 */
#include "BramwickUICore/Motion/SpringMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BramwickUICore {

namespace {
constexpr qreal twoPi = 2 * std::numbers::pi;
} // namespace

SpringMath::State SpringMath::step(State state, qreal target, qreal seconds) const
{
    if (seconds <= 0)
        return state;
    // The exact solution of x'' + 2ζωx' + ω²x = 0 for the offset from the target, so any step length
    // lands where the motion really is.
    const qreal omega = twoPi / std::max(response, 0.001);
    const qreal zeta = std::max(dampingFraction, 0.0);
    const qreal x0 = state.value - target;
    const qreal v0 = state.velocity;
    const qreal t = seconds;
    qreal x;
    qreal v;
    if (zeta < 1) {
        // Damping slows the swing: at a fraction of 0.6 it runs at 0.8 of omega. At exactly 1 this
        // would be 0 and a divisor below, hence the separate branch.
        const qreal omegaD = omega * std::sqrt(1 - zeta * zeta);
        const qreal decay = std::exp(-zeta * omega * t);
        const qreal c = std::cos(omegaD * t);
        const qreal s = std::sin(omegaD * t);
        x = decay * (x0 * c + (v0 + zeta * omega * x0) / omegaD * s);
        v = decay * (v0 * c - (zeta * omega * v0 + omega * omega * x0) / omegaD * s);
    } else if (zeta == 1) {
        const qreal decay = std::exp(-omega * t);
        // At 1 both decay rates coincide, and a term in t takes the place of the second
        // exponential.
        const qreal b = v0 + omega * x0;
        x = (x0 + b * t) * decay;
        v = (v0 - omega * b * t) * decay;
    } else {
        const qreal root = omega * std::sqrt(zeta * zeta - 1);
        // At a fraction of 1.25 the rates are -0.5 and -2 times omega; the slower r1 governs the
        // end of the motion.
        const qreal r1 = -zeta * omega + root;
        const qreal r2 = -zeta * omega - root;
        // c1 and c2 are chosen so that at t = 0 the offset is x0 and the velocity v0.
        const qreal c1 = (v0 - r2 * x0) / (r1 - r2);
        const qreal c2 = x0 - c1;
        x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
        v = r1 * c1 * std::exp(r1 * t) + r2 * c2 * std::exp(r2 * t);
    }
    return {target + x, v};
}

bool SpringMath::isSettled(const State& state, qreal target, qreal distance)
{
    // The tolerances scale with the distance: over 200, the spring rests within 0.2 of the target
    // and below 2 per second. The tiny minimum avoids dividing by zero.
    const qreal scale = std::max(std::abs(distance), 1e-9);
    return std::abs(state.value - target) / scale < 0.001 && std::abs(state.velocity) / scale < 0.01;
}

qreal SpringMath::progress(qreal seconds) const
{
    const qreal omega = twoPi / std::max(response, 0.001);
    const qreal zeta = dampingFraction;
    const qreal t = std::max(seconds, 0.0);
    qreal offset; // distance still to go, from 1 at the start
    if (zeta < 1) {
        const qreal omegaD = omega * std::sqrt(1 - zeta * zeta);
        offset = std::exp(-zeta * omega * t) * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
    } else if (zeta == 1) {
        offset = std::exp(-omega * t) * (1 + omega * t);
    } else {
        const qreal root = omega * std::sqrt(zeta * zeta - 1);
        const qreal r1 = -zeta * omega + root;
        const qreal r2 = -zeta * omega - root;
        // At t = 0 this is (r2 - r1) / (r2 - r1) = 1, so the progress starts at 0.
        offset = (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
    }
    return 1 - offset;
}

} // namespace BramwickUICore
