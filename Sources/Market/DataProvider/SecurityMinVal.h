#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// One minute point of a futures contract. Its texts take the current security's width and
// digits; its colours compare with the previous settlement of the current static record alone.
class SecurityMinValItem {
public:
    int32_t dtime = 0;  // HHMM
    int32_t newprice = 0;
    int32_t volume = 0;
    int32_t avgprice = 0;
    int32_t position = 0;
    int32_t xs = 0;

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getTimeString();  // 930 as 9:30, 5 as 0:05; a time <= 0 keeps the last text
    const std::string& getNewPriceString();
    const std::string& getAvgPriceString();
    const std::string& getVolumeString();
    const std::string& getPositionString();
    const std::string& getXSString();
    const std::string& getZFString();  // change rate without sign; the colour gives the direction

    UIColor getTimeColor() const;
    UIColor getNewPriceColor() const;
    UIColor getAvgPriceColor() const;
    UIColor getVolumeColor() const;
    UIColor getPositionColor() const;
    UIColor getXSColor() const;
    UIColor getZFColor() const;

    std::string strtime, strnewprice, strvolume, stravgprice, strposition, strxs, strzf;
};

// The minute values of the current futures contract.
class SecurityMinVal {
public:
    int32_t info_num = 0;
    int32_t level = 0;
    int32_t pos = 0;
    int32_t num = 0;
    std::vector<SecurityMinValItem> minvallist;
};
