#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One date of an attention trend, of a stock or of the sector it belongs to. The price is scaled
// by the digits the engine keeps for its list: attenBitStock for the stock, attentionBit for the
// sector.
class AttentionTrendListItem {
public:
    int32_t date = 0;  // yyyymmdd
    int32_t attention = 0;
    int32_t price = 0;

    // Each text is formatted afresh and kept until the same accessor runs again.
    // "MM/DD" of an eight-digit date; any other date printed whole.
    const std::string& getDateString();
    const std::string& getAttentionString();
    const std::string& getPriceString();       // a stock's price
    const std::string& getPlatePriceString();  // a sector's value
    // Against the previous close of the dynamic quote held; black while none is held.
    UIColor getPriceColor() const;

    std::string strDate, strAttention, strPrice, strPlatePrice;
};
