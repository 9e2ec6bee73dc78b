#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One row of a sector's member list; the first row of such a list is the sector's own row,
// copied from the list the sector was opened from. Prices are scaled by 10^bit.
class PlantList {
public:
    std::string code;  // with its two-letter market prefix
    int32_t market = 0;
    std::string name;
    int32_t bit = 0;
    int32_t nType = 0;
    int32_t newprice = 0;
    int32_t openprice = 0;
    int32_t lastcloseprice = 0;
    int32_t vol = 0;
    int32_t unit = 0;
    int32_t amount = 0;  // in units of 10,000
    int32_t highprice = 0;
    int32_t lowprice = 0;
    int32_t bulletinNum = 0;

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getStockCodeString() const { return code; }
    const std::string& getStockNameString() const { return name; }
    const std::string& getNewPriceString();
    const std::string& getLastClosePriceString();
    const std::string& getHighPriceString();
    const std::string& getLowPriceString();
    const std::string& getVolString();
    const std::string& getAmountString();
    // Change rate without sign (the colour gives the direction), amplitude, and signed change.
    const std::string& getZFString();
    const std::string& getZFFString();
    const std::string& getZDString();

    UIColor getStockCodeColor() const;
    UIColor getStockNameColor() const;
    UIColor getNewPriceColor() const;
    UIColor getLaseClosePriceColor() const;
    UIColor getHighColor() const;
    UIColor getLowPriceColor() const;
    UIColor getVolColor() const;
    UIColor getAmountColor() const;
    UIColor getZFColor() const;
    UIColor getZFFColor() const;
    UIColor getZDColor() const;

    std::string strnewprice, strlastcloseprice, strvol, stramount, strhighprice, strlowprice, strzf,
        strzff, strzd;
};
