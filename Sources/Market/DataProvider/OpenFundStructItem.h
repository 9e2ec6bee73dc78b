#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One period of a fund's holder structure.
class OpenFundStructItem {
public:
    int32_t date = 0;         // YYYYMMDD, the end of the period
    int32_t numstock = 0;     // holder accounts
    int32_t fundper = 0;      // average units per account
    int32_t fundstock = 0;    // units held by institutions
    int32_t prvitestock = 0;  // units held by individuals

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getDateString();  // all eight digits
    const std::string& getNumStockString();
    const std::string& getFundPerString();
    const std::string& getFundStockString();
    const std::string& getPrviteStockString();
    // The institutions' and the individuals' shares of the units held; "--" while no units are
    // held at all.
    const std::string& getStockPerString();
    const std::string& getPrivatePerString();
    UIColor getDateColor() const;
    UIColor getNumStockColor() const;
    UIColor getFundPerColor() const;
    UIColor getFundStockColor() const;
    UIColor getPrviteSTockColor() const;
    UIColor getStockPerColor() const;
    UIColor getPrivatePerColor() const;

    std::string strdate, strnumstock, strfundper, strfundstock, strprvitestock, strstockPer,
        strprivatePer;

private:
    std::string shareOfUnits(int32_t part) const;
};
