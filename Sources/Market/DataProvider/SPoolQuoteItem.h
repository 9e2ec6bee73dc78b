#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// The quote part that a security carries in every stock-pool list: its code and name and the
// price fields, scaled by 10^median and as wide as its type's price texts. Each text is
// formatted afresh and kept until the same accessor runs again.
class SPoolQuoteItem {
public:
    std::string code;
    std::string name;
    int32_t nType = 0;
    int32_t median = 0;
    int16_t unit = 0;  // as sent; nothing shows it
    int32_t lastclose = 0;
    int32_t stopprice = 0;
    int32_t stopfall = 0;
    int32_t yposition = 0;  // a quantity
    int32_t totalequity = 0;
    int32_t newprice = 0;

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    const std::string& getLastCloseString();
    const std::string& getStopPriceString();
    const std::string& getStopFallString();
    const std::string& getYPositionString();
    const std::string& getTotalEquityString();
    const std::string& getNewPriceString();
    UIColor getCodeColor() const;
    UIColor getLastCloseColor() const;
    UIColor getStopPriceColor() const;
    UIColor getStopFallColor() const;
    UIColor getYPositionColor() const;
    UIColor getTotalEquityColor() const;
    UIColor getNewPriceColor() const;

    std::string strlastclose, strstopprice, strstopfall, stryposition, strtotalequity, strnewprice;

protected:
    // A price field of this security as text.
    std::string priceText(int32_t price) const;
};
