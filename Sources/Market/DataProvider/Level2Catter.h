#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// One large trade.
class Level2CatterItem {
public:
    int32_t jytype =
        0;             // 0 large buy, 1 large sell, 2 institutional buying, 3 institutional selling
    int32_t date = 0;  // HHMM
    int32_t vol = 0;

    // Each text is formatted afresh and kept until the same accessor runs again; a kind outside
    // 0-3 leaves the kind's text as it was.
    const std::string& getTypeString();
    const std::string& getDateString();
    const std::string& getVolString();
    UIColor getTypeColor() const;
    UIColor getDateColor() const;
    UIColor getVolColor() const;

    std::string strjytype, strdate, strvol;
};

// The trade-size distribution of the day, shares in hundredths of a percent, with the large
// trades, the latest first.
class Level2Catter {
public:
    int32_t midper = 0, bigper = 0, bigbigper = 0;
    int32_t midper_sell = 0, bigper_sell = 0, bigbigper_sell = 0;
    int32_t buyunit = 0, sellunit = 0;
    int32_t jgbuyunit = 0, jgsellunit = 0;
    int32_t pos = 0;
    int32_t count = 0;
    std::vector<Level2CatterItem> items;

    const std::string& getMidPerString();
    const std::string& getBigPerString();
    const std::string& getBigBigPerString();
    const std::string& getMidPerSellString();
    const std::string& getBigPerSellString();
    const std::string& getBigBigPerSellString();
    const std::string& getBuyUnitString();
    const std::string& getSellUnitString();
    const std::string& getGGBuyUnitString();
    const std::string& getGGSellUnitString();
    // Every value of the distribution is drawn in the text colour.
    UIColor getMidPerColor() const { return textColor(); }
    UIColor getBigPerColor() const { return textColor(); }
    UIColor getBigBigPerColor() const { return textColor(); }
    UIColor getMidPerSellColor() const { return textColor(); }
    UIColor getBigPerSellColor() const { return textColor(); }
    UIColor getBigBigPerSellColor() const { return textColor(); }
    UIColor getBuyUnitColor() const { return textColor(); }
    UIColor getSellUnitColor() const { return textColor(); }
    UIColor getGGBuyUnitColor() const { return textColor(); }
    UIColor getGGSellUnitColor() const { return textColor(); }

    std::string strmidper, strbigper, strbigbigper, strmid_sell, strbigper_sell, strbigbig_sell;
    std::string strbuyunit, strsellunit, strjgbuyunit, strjgsellunit;

    // A share in hundredths of a percent as a percentage without unit; "--" for 0.
    static std::string shareText(int32_t share);
    static UIColor textColor();
};
