#pragma once

// How one axis of a scroll view moves once the finger has let go, as a function of the clock
// (the run loop's, manual in tests), so the time alone decides every position.
//
// - Decay: a flick's velocity falls off exponentially, by the phone's factor of 0.998 a
//   millisecond, so a flick of v points a second travels v / 2 points in all.
// - Spring: a critically damped return to a target (the edge after a bounce, a page), which
//   comes to rest without swinging back.
// - Ease: a set duration, slow at both ends (scrolling by code, animated).
class ScrollMotion {
public:
    enum class Kind { Rest, Decay, Spring, Ease };
    struct State {
        double position = 0;
        double velocity = 0;
        bool finished = true;
    };

    static constexpr double kDecayPerSecond = 2.0020026706730793;  // -ln(0.998) * 1000
    static constexpr double kSpringStiffness = 12;                 // per second
    static constexpr double kEaseSeconds = 0.3;

    // Each starts at the given time from the given position (and velocity, points a second).
    static ScrollMotion rest(double position);
    static ScrollMotion decay(double time, double position, double velocity);
    static ScrollMotion spring(double time, double position, double velocity, double target);
    static ScrollMotion ease(double time, double position, double target);

    Kind kind() const { return kind_; }
    double target() const { return target_; }
    State at(double time) const;

    ScrollMotion() = default;

private:
    ScrollMotion(Kind kind, double time, double position, double velocity, double target);

    Kind kind_ = Kind::Rest;
    double begin_ = 0;
    double start_ = 0;
    double velocity_ = 0;
    double target_ = 0;
};
