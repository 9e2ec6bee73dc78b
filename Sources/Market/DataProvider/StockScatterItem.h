#pragma once

#include <cstdint>

// Shares of order sizes in the day's buying and selling, in hundredths of a percent.
class StockScatterItem {
public:
    int32_t midper_buy = 0, bigper_buy = 0, bigbigper_buy = 0;
    int32_t midper_sell = 0, bigper_sell = 0, bigbigper_sell = 0;
};
