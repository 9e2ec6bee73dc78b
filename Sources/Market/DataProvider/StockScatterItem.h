#pragma once

#include "Market/DataProvider/Level2Catter.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// Shares of order sizes in the day's buying and selling, in hundredths of a percent.
class StockScatterItem {
public:
    int32_t midper_buy = 0, bigper_buy = 0, bigbigper_buy = 0;
    int32_t midper_sell = 0, bigper_sell = 0, bigbigper_sell = 0;

    // Each text is formatted afresh and kept until the same accessor runs again; every value
    // is drawn in the text colour.
    const std::string& getMidPerBuyString();
    const std::string& getBigPerBuyString();
    const std::string& getBigBigPerBuyString();
    const std::string& getMidPerSellString();
    const std::string& getBigPerSellString();
    const std::string& getBigBigPerSellString();
    UIColor getMidPerBuyColor() const { return Level2Catter::textColor(); }
    UIColor getBigPerBuyColor() const { return Level2Catter::textColor(); }
    UIColor getBigBigPerBuyColor() const { return Level2Catter::textColor(); }
    UIColor getMidPerSellColor() const { return Level2Catter::textColor(); }
    UIColor getBigPerSellColor() const { return Level2Catter::textColor(); }
    UIColor getBigBigPerSellColor() const { return Level2Catter::textColor(); }

    std::string strmidper_buy, strbigper_buy, strbigbigper_buy, strmidper_sell, strbigper_sell,
        strbigbigper_sell;
};
