#pragma once

#include <cstdint>
#include <vector>

// One point of the intraday minute trend.
class StkMinuteItem {
public:
    int32_t time = 0;   // HHMM
    int32_t price = 0;  // scaled by the security's decimal digits
    int32_t vol = 0;    // cumulative volume of the day
    int32_t ave = 0;    // average price so far
    int32_t xs = 0;     // volume of this minute, worked out by the minute chart
};

// The minute trend of the current security.
class StkMinute {
public:
    int32_t closeprice = 0;  // previous close, the reference of every colour of the trend
    int32_t vol = 0;
    int32_t amount = 0;      // in units of 10,000
    bool isbomb = false;     // information-mine flag
    int32_t star = 0;
    int32_t pos = 0;
    int16_t count = 0;       // point count of the last full answer
    std::vector<StkMinuteItem> mins;
};
