#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// One point of the intraday minute trend. Its colours and change compare with the previous
// close of the shown security's trend (0 while none of its own is held).
class StkMinuteItem {
public:
    int32_t time = 0;   // HHMM
    int32_t price = 0;  // scaled by the security's decimal digits
    int32_t vol = 0;    // cumulative volume of the day
    int32_t ave = 0;    // average price so far
    int32_t xs = 0;     // volume of this minute, worked out by the minute chart

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getTimeString();
    const std::string& getPriceString();
    const std::string& getVolString();
    const std::string& getAveString();
    const std::string& getXSString();
    const std::string& getZFString();  // change rate against the previous close
    UIColor getTimeColor() const;
    UIColor getPriceColor() const;
    UIColor getVolColor() const;
    UIColor getAveColor() const;
    UIColor getXSColor() const;
    UIColor getZFColor() const;

    std::string strtime, strprice, strvol, strave, strxs, strzf;
};

// The minute trend of the current security.
class StkMinute {
public:
    int32_t closeprice = 0;  // previous close, the reference of every colour of the trend
    int32_t vol = 0;
    int32_t amount = 0;   // in units of 10,000
    bool isbomb = false;  // information-mine flag
    int32_t star = 0;
    int32_t pos = 0;
    int16_t count = 0;  // point count of the last full answer
    // Held by value, and an incremental answer appends to them, which may move every point:
    // readers index them when they use them and keep no pointer, reference or iterator into
    // them from one answer to the next.
    std::vector<StkMinuteItem> mins;

    const std::string& getClosePriceString();
    const std::string& getVolString();
    const std::string& getAmountString();
    int32_t getStarString() const { return star; }
    UIColor getClosePriceColor() const;
    UIColor getVolColor() const;
    UIColor getAmountColor() const;

    std::string strClosePrice, strVol, strAmount;
};
