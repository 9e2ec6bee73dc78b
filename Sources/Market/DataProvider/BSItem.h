#pragma once

#include <cstdint>
#include <string>

// The trading-system signal of one K-line bar: its phase, whether a buy (B) or sell (S) point
// falls on it, the prices at which tomorrow's close triggers the next point or a short-term
// opportunity, and an energy level.
class BSItem {
public:
    uint8_t tag = 0;  // flag byte as received; parsetag splits it into p1, s1 and bs
    int32_t udd = 0;  // a close below this makes an S point (buy phase)
    int32_t upp = 0;  // a close above this makes a B point (sell phase)
    int32_t ls = 0;   // short term: a close below this is a selling opportunity
    int32_t hs = 0;   // short term: a close above this is a buying opportunity
    int16_t d3 = 0;   // energy level x 100
    int32_t bit = 0;  // decimal digits of the four prices
    bool p1 = false;  // in a buy phase (holding)
    bool s1 = false;  // the short-term direction is up
    bool bs = false;  // a point falls on this bar

    void parsetag();
    // The description of the bar's point, formatted afresh and kept until the next call.
    const std::string& getBSString();

    std::string bsstr;
};
