#pragma once

#include "Market/DataProvider/ListRowEx.h"

// A quote-list row with Level-2 columns: the day's DDX, DDY and DDZ and the 60-day DDX and DDY,
// in thousandths, and two day counts of the DDX series.
class Level2StockList : public ListRowEx {
public:
    int32_t ddx = 0;
    int32_t ddy = 0;
    int32_t ddz = 0;
    int32_t ddx60 = 0;
    int32_t ddy60 = 0;
    int32_t ddxdays = 0;
    int32_t ddxdayss = 0;
    char isnews = 0;
    int32_t pid = 0;  // sector id

    const std::string& getDDXString();
    const std::string& getDDYString();
    const std::string& getDDZString();
    const std::string& getDDX60String();
    const std::string& getDDY60String();
    // "--" for a count below 1.
    const std::string& getDDXDaysString();
    const std::string& getDDXDayssString();
    UIColor getDDXColor() const;
    UIColor getDDYColor() const;
    UIColor getDDZColor() const;
    UIColor getDDX60Color() const;
    UIColor getDDY60Color() const;
    UIColor getDDXDaysColor() const;
    UIColor getDDXDayssColor() const;

    std::string strddx, strddy, strddz, strddx60, strddy60, strddxdays, strddxdayss;
};
