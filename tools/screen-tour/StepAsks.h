#pragma once

#include <functional>
#include <vector>

class RecordOwner;

// Runs the real run loop until the condition holds or the seconds are up; false on time-out.
using RunLoopUntil = std::function<bool(double seconds, const std::function<bool()>& done)>;

// The owners of the records a step waits for: whose asks are the step's own. The asks of other
// owners (a screen the walk left, a mark the step does not show) never lengthen its wait.
using StepOwners = std::vector<const RecordOwner*>;

// Runs until the step's data came (`done`), for at most `seconds`: whether it came. While one of
// the step's owners still has an ask to send (held back behind another security's unanswered
// request of that owner, or one to ask again), the wait goes on until it went (at most the
// network limit), then as long again for its answer.
bool awaitWithOwnAsks(const RunLoopUntil& runUntil, double seconds,
    const std::function<bool()>& done, const StepOwners& owners);
