#pragma once

#include <cstdint>

// One price adjustment of a stock (a dividend, bonus or rights issue). A day bar's price p
// adjusted by it is p * mutiplier / 10000 + addnumber / 100. The records of an answer come in
// ascending date order, which the K-line chart's search relies on.
class stockERListItem {
public:
    int32_t date = 0;       // yyyymmdd, as a day bar is dated
    int32_t mutiplier = 0;  // price factor in units of 1/10000
    int32_t addnumber = 0;  // price addend in units of 1/100 of the price unit
};
