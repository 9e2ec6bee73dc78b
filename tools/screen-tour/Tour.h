#pragma once

#include "Host/HeadlessHost.h"

#include <functional>
#include <string>
#include <vector>

class Orv_IphoneAppDelegate;

// How a step ended: shown (its picture saved), skipped (the server gives no data for it) or
// failed (the screen could not be reached).
enum class StepOutcome { Shown, Skipped, Failed };

// What a step of the tour works with: the running client, its headless host and the clock.
struct TourContext {
    HeadlessHost& host;
    Orv_IphoneAppDelegate& delegate;
    // Runs the real run loop until the condition holds or the seconds are up; false on time-out.
    std::function<bool(double seconds, const std::function<bool()>& done)> runUntil;
    // Against a quote server given with --server, which may not hold every answer the local one
    // gives.
    bool remoteServer = false;

    // For a wait on the server's data: shown when it came, else skipped against a remote server
    // and failed against the local one.
    StepOutcome awaitData(double seconds, const std::function<bool()>& done) const
    {
        if (runUntil(seconds, done))
            return StepOutcome::Shown;
        return remoteServer ? StepOutcome::Skipped : StepOutcome::Failed;
    }
};

// One step: its name (the picture is NN-name.png) and how to reach its screen from the one
// before, the way a user would.
struct TourStep {
    const char* name;
    std::function<StepOutcome(TourContext&)> reach;
    // The name of its picture under docs/ (which the README shows), when it has one.
    const char* docPicture = nullptr;
};

// The scripted path, in order.
const std::vector<TourStep>& tourSteps();
