#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One stock a fund holds. The four numbers are fixed-point with two decimals.
class OpenFundHoldItem {
public:
    std::string code;  // with its two-letter market prefix
    int32_t market = 0;
    std::string name;
    int32_t prestock = 0;   // holding of the previous period
    int32_t nowStock = 0;   // holding of this period
    int32_t fundper = 0;    // share of the fund's assets
    int32_t fundstock = 0;  // share of the stock's circulating shares

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getPreStockString();
    const std::string& getNowStockString();
    const std::string& getFundPerString();
    const std::string& getFundStockString();
    // The change of the holding against the previous period: "0.00%" when unchanged or new,
    // "--" when the holding is gone, else the change as a percentage, "-" before a fall.
    const std::string& getFundDiffPerString();
    UIColor getCodeColor() const;
    UIColor getNameColor() const;
    UIColor getPreStockColor() const;
    UIColor getNowStockColor() const;
    UIColor getFundPerColor() const;
    UIColor getFundStockColor() const;
    UIColor getFundDiffPerColor() const;

    std::string strprestock, strnowstock, strfundper, strfundstock, strDiffPer;
};
