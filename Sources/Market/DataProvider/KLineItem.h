#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class BSItem;

// One K-line bar. Prices are integers scaled by the security's decimal digits.
class KLineItem {
public:
    int32_t ktype = 0;  // 7 day bars, 8 week and month bars, 1 minute bars
    // Day, week and month bars: yyyymmdd. Minute bars: packed, bits 0-5 the minute, 6-10 the
    // hour, 11-15 the day of the month; higher bits are not read, so minute bars are ordered by
    // their place in the array, not by comparing dates.
    int32_t date = 0;
    int32_t open = 0, high = 0, low = 0, close = 0;
    int32_t vol = 0;
    int32_t amount = 0;  // in units of 10,000
    int32_t eropen = 0, erhigh = 0, erlow = 0, erclose = 0;  // ex-rights prices, written by the chart
    int32_t position = 0;  // open interest (futures)
    // The bar before this one in its array (null for the first): a plain link that whoever
    // builds or reorders the array sets once the array is final.
    const KLineItem* preKItem = nullptr;
    float ddxvalue = 0, ddyvalue = 0, ddzvalue = 0, suplvalue = 0;
    std::shared_ptr<BSItem> bsitem;  // the bar's buy/sell point, when one is attached
};

// The bars of one security in one cycle, oldest first; shared between the engine and the
// indicator calculators built over it.
using KLineArray = std::vector<KLineItem>;
