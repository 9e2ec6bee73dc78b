#pragma once

#include "Foundation/RunLoop.h"

// The seven refresh timers. Screens tell the timers apart by identity; the intervals are in
// seconds.
struct TimerState {
    TimerRef updatetimer1, updatetimer2, updatetimer3, updatetimer4, updatetimer5, updatetimer6,
        updatetimer7;
    float t1 = 15.1f, t2 = 5.2f, t3 = 15.3f, t4 = 15.4f, t5 = 1801.5f, t6 = 61.6f, t7 = 15.7f;
};
