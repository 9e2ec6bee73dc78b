/*
 * Computes scroll positions as a closed formula of time. A factory fixes the kind, start and
 * target, and at() derives position, velocity and a finished flag from the elapsed time alone, so
 * samples may be skipped or repeated without drift. Times passed to a factory and to at() must
 * come from the same clock.
 */
#include "UIKit/ScrollMotion.h"

#include <cmath>

namespace {

// Below these the movement is over: slower than a point in a few seconds, nearer than a
// quarter of a pixel.
constexpr double kRestVelocity = 4;
constexpr double kRestDistance = 0.25;

}  // namespace

ScrollMotion::ScrollMotion(Kind kind, double time, double position, double velocity, double target)
    : kind_(kind)
    , begin_(time)
    , start_(position)
    , velocity_(velocity)
    , target_(target)
{
}

ScrollMotion ScrollMotion::rest(double position)
{
    return {Kind::Rest, 0, position, 0, position};
}

ScrollMotion ScrollMotion::decay(double time, double position, double velocity)
{
    // The target is where the decay would end after unlimited time: velocity falling as exp(-k t)
    // covers velocity / k in all.
    return {Kind::Decay, time, position, velocity, position + velocity / kDecayPerSecond};
}

ScrollMotion ScrollMotion::spring(double time, double position, double velocity, double target)
{
    return {Kind::Spring, time, position, velocity, target};
}

ScrollMotion ScrollMotion::ease(double time, double position, double target)
{
    return {Kind::Ease, time, position, 0, target};
}

ScrollMotion::State ScrollMotion::at(double time) const
{
    const double t = time - begin_;
    switch (kind_) {
    case Kind::Rest: return {target_, 0, true};
    case Kind::Decay: {
        const double fall = std::exp(-kDecayPerSecond * t);
        const double velocity = velocity_ * fall;
        // Ends at the position reached, not at target_, which would show as a small jump.
        if (std::abs(velocity) < kRestVelocity) {
            return {start_ + velocity_ * (1 - fall) / kDecayPerSecond, 0, true};
        }
        return {start_ + velocity_ * (1 - fall) / kDecayPerSecond, velocity, false};
    }
    case Kind::Spring: {
        const double w = kSpringStiffness;
        const double away = start_ - target_;
        const double fall = std::exp(-w * t);
        // A critically damped spring: it starts at the given offset and velocity and returns
        // without oscillating. The velocity below is the exact derivative of this offset, so the
        // two must be changed together.
        const double offset = (away + (velocity_ + w * away) * t) * fall;
        const double velocity = (velocity_ - (velocity_ + w * away) * w * t) * fall;
        // Both must be small, since a fast pass through the target is not rest. The t > 0 test
        // keeps a spring from being finished at its very first instant.
        if (t > 0 && std::abs(offset) < kRestDistance && std::abs(velocity) < kRestVelocity) {
            return {target_, 0, true};
        }
        return {target_ + offset, velocity, false};
    }
    case Kind::Ease: {
        if (t >= kEaseSeconds) {
            return {target_, 0, true};
        }
        const double s = t / kEaseSeconds;
        // Smoothstep, flat at both ends. From 0 to 100, a quarter of the time gives 0.0625 * 2.5 =
        // 0.15625, so position 15.625. The velocity is reported as 0 even while it moves.
        const double eased = s * s * (3 - 2 * s);
        return {start_ + (target_ - start_) * eased, 0, false};
    }
    }
    return {target_, 0, true};
}
