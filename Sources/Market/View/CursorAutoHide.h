#pragma once

#include "Foundation/RunLoop.h"

#include <functional>
#include <memory>

// The charts' hide after a lift: every lift schedules its own hide some seconds later, and none
// is called off. The chart's own flag decides when one comes due: a touch since the last lift
// holds the cursor, while with the finger up any due hide takes it, so after a lift, a touch and
// a second lift the first lift's hide takes the cursor.
class CursorAutoHide {
public:
    static constexpr double kDelay = 3.0;

    // `hide` runs once after the delay, unless the owner is gone.
    static void arm(std::weak_ptr<const void> owner, std::function<void()> hide)
    {
        RunLoop::main().postDelayed(kDelay, std::move(owner), std::move(hide));
    }
};
