#pragma once

#include <cstdint>

// What the engine asks of the application while it starts up. The application delegate
// implements it and sets itself as the engine's startupDelegate; without one the engine behaves
// as after start-up.
class StartupDelegate {
public:
    virtual ~StartupDelegate() = default;

    // True from launch until the start-up progress completes: the engine then arms its answer
    // time-out, never cancels a group and asks for the start-up data again after failures.
    virtual bool bInit() const = 0;
    // The start-up step reached so far.
    virtual int32_t progFlag() const = 0;
    // Sets the start-up step (the engine's setProgressBarValue).
    virtual void setProgFlag(int32_t step) = 0;
    // Sends the start-up request group again from the given step.
    virtual void requestInitInfoAgain(int32_t progFlag) = 0;
};
