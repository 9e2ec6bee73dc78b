#pragma once

#include <cstdint>

// The pages of the chart screens, numbered as the screens keep their current page.
enum class ChartPage : int32_t {
    StockMinute = 0,
    IndexMinute = 1,
    StockKLine = 2,
    Level2 = 3,
    FuturesMinute = 4,
    FuturesKLine = 5,
    FuturesTicks = 6,
    F10 = 7,
    Information = 8,
};
