#pragma once

#include <cstdint>

// The money-flow summary of the day.
class CapitalInfoItem {
public:
    int32_t sellcount = 0;
    int32_t sellave = 0;
    int32_t buycount = 0;
    int32_t buyave = 0;
    int32_t ddx = 0;  // thousandths
    int32_t dc = 0;   // order-count difference
    int32_t bigbig_buy = 0, bigbig_sell = 0;
    int32_t big_buy = 0, big_sell = 0;
    int32_t mid_buy = 0, mid_sell = 0;
};
