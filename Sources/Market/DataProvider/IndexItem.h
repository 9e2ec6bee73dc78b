#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One entry of the rotating index bar. Values are scaled by the entry's own digits.
class IndexItem {
public:
    std::string indexname;
    int32_t bit = 0;  // decimal digits of this index's values
    int32_t price = 0;
    int32_t closeprice = 0;
    int32_t amount = 0;  // in units of 10,000

    const std::string& getIndexNameString() const { return indexname; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getPriceString();
    const std::string& getClosePriceString();
    const std::string& getAmountString();
    const std::string& getZFString();  // change rate without sign; the colour gives the direction
    const std::string& getZDString();  // change with sign
    UIColor getIndexNameColor() const;
    UIColor getPriceColor() const;
    UIColor getClosePriceColor() const;
    UIColor getAmountColor() const;
    UIColor getZFColor() const;
    UIColor getZDColor() const;

    std::string strprice, strcloseprice, stramount, strzf, strzd;
};
