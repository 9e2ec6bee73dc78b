#pragma once

#include "Foundation/RunLoop.h"

#include <chrono>
#include <functional>
#include <thread>

// How a test's wait for another thread moves the main run loop each turn: by default it runs
// what is due now; with a clock step it also moves the manual clock on, so the timers the
// waited-for work relies on fire as they would in real time.
struct PumpOptions {
    double clockStep = 0;
    std::chrono::milliseconds limit = std::chrono::seconds(10);
};

// Turns the main run loop until `done` holds or the real-time limit passes; true when it held.
// Work of other threads reaches the main thread only as tasks posted to its loop.
inline bool pumpUntil(const std::function<bool()>& done, PumpOptions options = {})
{
    const auto deadline = std::chrono::steady_clock::now() + options.limit;
    for (;;) {
        if (options.clockStep > 0)
            RunLoop::main().advance(options.clockStep);
        else
            RunLoop::main().runPending();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
