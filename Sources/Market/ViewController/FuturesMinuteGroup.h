#pragma once

#include <string>

class DataEngine;

// The request group of a futures contract's minute chart, asked alike by the portrait futures
// screen and its landscape minute page.
enum class FuturesMinuteSpan {
    // The quote and the minute values after those held; the whole day while none of the
    // contract's are held.
    AfterHeld,
    // The static record, the quote and every minute value of the day.
    WholeDay,
};

void requestFuturesMinuteGroup(DataEngine& e, const std::string& code, FuturesMinuteSpan span);
