#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// The money-flow summary of the day. Average prices take the current security's width and
// digits and are coloured against the previous close of the dynamic quote held.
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

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getSellCountString();
    const std::string& getSellAveString();
    const std::string& getBuyCountString();
    const std::string& getBuyAveString();
    const std::string& getDDXString();  // empty for 0
    const std::string& getDCString();
    // Order counts as "12 笔".
    const std::string& getBigBigBuyString();
    const std::string& getBigBigSellString();
    const std::string& getBigBuyString();
    const std::string& getBigSellString();
    const std::string& getMidBuyString();
    const std::string& getMidSellString();
    UIColor getSellCountColor() const;
    UIColor getSellAveColor() const;
    UIColor getBuyCountColor() const;
    UIColor getBuyAveColor() const;
    UIColor getDDXColor() const;  // by the sign of ddx
    UIColor getDCColor() const;
    // Buy counts rise, sell counts fall.
    UIColor getBigBigBuyColor() const;
    UIColor getBigBigSellColor() const;
    UIColor getBigBuyColor() const;
    UIColor getBigSellColor() const;
    UIColor getMidBuyColor() const;
    UIColor getMidSellColor() const;

    std::string strsellcount, strsellave, strbuycount, strbuyave, strddx, strdc;
    std::string strbigbig_buy, strbigbig_sell, strbig_buy, strbig_sell, strmid_buy, strmid_sell;
};
