#pragma once

#include "Market/DataProvider/ListRowHead.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <optional>
#include <string>

// One row of a market list, ranking, own-stock or recently viewed list. Which fields an
// answer carries depends on the column mask of its request; the others stay 0.
class StockList : public ListRowHead {
public:
    int16_t pid = 0;  // sector id of a sector index row
    int16_t unit = 0;
    int32_t sellvol = 0;
    int32_t xs = 0;
    int16_t ratio = 0;    // volume ratio x 100
    int16_t hs = 0;       // turnover rate in 1/10000
    int16_t speedUp = 0;  // in 1/10000
    int16_t wb = 0;       // order ratio in 1/10000
    int16_t bulletinNum = 0;
    int32_t syRatio = 0;  // price-earnings ratio x 100
    int32_t sjRatio = 0;  // price-to-book ratio x 100
    int32_t sellone = 0;
    int32_t buyone = 0;
    int32_t zf7day = 0;  // changes and turnovers over 7 and 30 days, in 1/10000
    int32_t hs7day = 0;
    int32_t zf30day = 0;
    int32_t hs30day = 0;
    int16_t ddx = 0;  // DDX values x 1000
    int16_t ddy = 0;
    int32_t ddz = 0;
    int32_t ddx60 = 0;
    int32_t ddy60 = 0;
    int16_t ddxRedDayNum = 0;
    int16_t ddxRedNum = 0;

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getNewPriceString();
    const std::string& getLastClosePriceString();
    const std::string& getOpenPriceString();
    const std::string& getHighPriceString();
    const std::string& getLowPriceString();
    const std::string& getSellVolString();
    const std::string& getBuyVolString();  // vol - sellvol
    const std::string& getXSString();
    const std::string& getVolRatioString();
    const std::string& getHSString();
    const std::string& getSpeedUpString();
    const std::string& getWBString();
    const std::string& getSYRatioString();  // without decimals
    const std::string& getSJRatioString();
    const std::string& getSellOneString();
    const std::string& getBuyOneString();
    const std::string& getZF7DayString();
    const std::string& getHS7DayString();
    const std::string& getZF30DayString();
    const std::string& getHS30DayString();
    const std::string& getDDXString();
    const std::string& getDDYString();
    const std::string& getDDZString();
    const std::string& getDDX60String();
    const std::string& getDDY60String();
    const std::string& getDDXRedDayNum();
    const std::string& getDDXRedNum();
    // Change rate (signed) and change (unsigned: the colour gives the direction).
    const std::string& getZFString();
    const std::string& getZDString();

    UIColor getLastClosePriceColor() const;
    UIColor getOpenPriceColor() const;
    UIColor getSellVolColor() const;
    UIColor getBuyVolColor() const;
    UIColor getXSColor() const;
    UIColor getVolRatioColor() const;
    UIColor getHSColor() const;
    UIColor getSpeedUpColor() const;
    UIColor getWBColor() const;
    UIColor getSYRatioColor() const;
    UIColor getSJRatioColor() const;
    UIColor getSellOneColor() const;
    UIColor getBuyOneColor() const;
    UIColor getZF7DayColor() const;
    UIColor getHS7DayColor() const;
    UIColor getZF30DayColor() const;
    UIColor getHS30DayColor() const;
    UIColor getDDXColor() const;
    UIColor getDDYColor() const;
    UIColor getDDZColor() const;
    UIColor getDDX60Color() const;
    UIColor getDDY60Color() const;
    UIColor getDDXRedDayNumColor() const;
    UIColor getDDXRedNumColor() const;

    // (newprice - lastcloseprice) / lastcloseprice; 0 without a positive close.
    float changeRatio() const;
    // The order of two rows by a list column's sort id (1 change ratio, 2 vol, 3 amount,
    // 4 newprice, 5 zf7day, 6 hs7day, 7 zf30day, 8 hs30day, 9 code, 10 ddx, 11 ddy, 12 ddz,
    // 13 ddx60, 14 ddy60, 15 ddxRedDayNum, 16 ddxRedNum), smallest first: -1, 0 or 1. Numbers
    // compare in single precision, codes character by character. None for any other sort id:
    // those columns only the server sorts by.
    static std::optional<int> compareSortKey(
        const StockList& first, const StockList& second, int sortId);

    std::string strlastclose, stropenprice, strnewprice, strhighprice, strlowprice, strsellvol,
        strbuyvol, strxs, strratio, strhs, strspeedup, strwb, strsyratio, strsjratio, strsellone,
        strbuyone, strzf7day, strhs7day, strzf30day, strhs30day, strddx, strddy, strddz, strddx60,
        strddy60, strddxreddaynum, strddxrednum, strzf, strzd;
};
