#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// What a row of a market list and a row of a sector's member list both hold: the security, its
// digits and kind, the day's prices, volume and amount, with the texts and colours the two
// show alike. Prices are scaled by 10^bit, the row's own digits; each list formats its prices
// in its own width.
class ListRowHead {
public:
    std::string code;  // with its two-letter market prefix
    std::string name;
    int32_t market = 0;
    int32_t bit = 0;
    int32_t nType = 0;
    int32_t lastcloseprice = 0;
    int32_t openprice = 0;
    int32_t newprice = 0;
    int32_t highprice = 0;
    int32_t lowprice = 0;
    int32_t amount = 0;  // in units of 10,000
    int32_t vol = 0;

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getStockCodeString() const { return code; }
    const std::string& getStockNameString() const { return name; }
    const std::string& getVolString();
    const std::string& getAmountString();
    // The amplitude, never negative.
    const std::string& getZFFString();

    UIColor getStockCodeColor() const;
    UIColor getStockNameColor() const;
    UIColor getNewPriceColor() const;
    UIColor getHighColor() const;
    UIColor getLowPriceColor() const;
    UIColor getVolColor() const;
    UIColor getAmountColor() const;
    UIColor getZFColor() const;
    UIColor getZFFColor() const;
    UIColor getZDColor() const;

    std::string strvol, stramount, strzff;
};
