#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// Position and count of a tick answer.
class SecurityMinData {
public:
    int32_t pos = 0;
    int32_t num = 0;
};

// One tick. Its texts and colours take the current security's width, digits and references at
// the moment they are asked for.
class SecurityMinDataItem {
public:
    static constexpr uint32_t kDirectionBit = 0x80000000u;

    int32_t dtime = 0;   // HHMM or HHMMSS
    uint32_t price = 0;  // bit 31 the trade direction, bits 0-30 the price
    int32_t volume = 0;
    int32_t position = 0;  // open interest after the trade

    // The price without the direction flag.
    int32_t plainPrice() const { return int32_t(price & ~kDirectionBit); }

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getTimeString();
    const std::string& getTimeExString();  // 930 as 9:30, 1405 as 14:05
    const std::string& getPriceString();
    const std::string& getPriceExString();
    const std::string& getVolumeString();
    const std::string& getIncStockString();  // open interest against the previous day's

    UIColor getTimeColor() const;
    UIColor getTimeExColor() const;
    UIColor getPriceColor() const;    // against the previous settlement alone
    UIColor getPriceExColor() const;  // against the previous close
    UIColor getVolumeColor() const;
    UIColor getVolumeExColor() const;  // the trade direction
    UIColor getIncStockColor() const;

    std::string strtime, strtimeex, strprice, strpriceex, strvolume, strincstock;
};
