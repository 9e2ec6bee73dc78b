#pragma once

#include "Foundation/RunLoop.h"

#include <cstdint>

// What a timed refresh of a screen, or of what stands in for one, rests on: whether it is shown,
// and the stamp of its last request burst in seconds within the month
// (Util::getSecondsValInCurTime; 0 means not stamped).
struct RefreshStamp {
    bool shown = false;
    uint32_t stampedAt = 0;
};

// The refresh test of a timer tick: shown, the tick is from `timer`, the engine is not busy, and
// more than `interval` seconds have passed since the stamp (an unsigned difference, so a new
// month counts as long ago).
bool isRefreshDue(RefreshStamp stamp, const void* tick, const TimerRef& timer, float interval);
