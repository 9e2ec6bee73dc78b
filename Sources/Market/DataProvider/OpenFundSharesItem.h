#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One period of a fund's share changes, in units.
class OpenFundSharesItem {
public:
    int32_t date = 0;       // YYYYMMDD, the end of the period
    int32_t numstock = 0;   // units at the start of the period
    int32_t fundper = 0;    // units subscribed in the period
    int32_t fundstock = 0;  // units redeemed in the period

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getDateString();  // YYMMDD; empty without a date
    const std::string& getNumStockString();
    const std::string& getFundPerString();
    const std::string& getFundStockString();
    UIColor getDateColor() const;
    UIColor getNumStockColor() const;
    UIColor getFundPerColor() const;
    UIColor getFundStockColor() const;

    std::string strdate, strnumstock, strfundper, strfundstock;
};
