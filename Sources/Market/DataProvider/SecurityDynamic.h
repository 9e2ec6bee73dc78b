#pragma once

#include <cstdint>
#include <vector>

// One order-book level of a futures dynamic record.
class SecurityDynamicItem {
public:
    int32_t price = 0;
    int32_t num = 0;
};

// The futures-layout dynamic record of the current security.
class SecurityDynamic {
public:
    int32_t newprice = 0;
    int32_t openprice = 0;
    int32_t highprice = 0;
    int32_t lowprice = 0;
    int32_t volume = 0;
    int32_t total = 0;
    int32_t sell = 0;
    int32_t curvol = 0;
    int32_t avgprice = 0;
    int32_t settlement = 0;
    int32_t position = 0;
    int32_t incstock = 0;
    int32_t ratio = 0;  // volume ratio in hundredths
    int32_t num = 0;    // number of order-book levels
    std::vector<SecurityDynamicItem> buysellitems;
};
