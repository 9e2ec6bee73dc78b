#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One row of a futures product list: the quote of one contract. Prices are scaled by ten to the
// power `medain`, the row's own digits; they colour against the previous settlement when the row
// has one, else against the previous close.
class ProductListItem {
public:
    std::string code;  // with its two-letter market prefix
    int32_t market = 0;
    std::string name;
    int32_t medain = 0;
    int16_t unit = 0;  // as received; nothing shows it
    int32_t newprice = 0;
    int32_t lastclose = 0;
    int32_t volume = 0;  // hands
    int32_t highprice = 0;
    int32_t lowprice = 0;
    int32_t openprice = 0;
    int32_t amount = 0;
    int32_t settlement = 0;
    int32_t ysettlement = 0;
    int32_t position = 0;
    int32_t yposition = 0;

    const std::string& getProductCodeString() const { return code; }
    const std::string& getProductNameString() const { return name; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getNewPriceString();
    const std::string& getLastCloseString();
    const std::string& getHighPriceString();
    const std::string& getLowPriceString();
    const std::string& getOpenPriceString();
    const std::string& getSettlementString();
    const std::string& getYSettlementString();
    const std::string& getVolumeString();
    const std::string& getAmountString();
    const std::string& getPositionString();
    const std::string&
    getDayDiffString();                // the day's change of open interest; empty unless it grew
    const std::string& getZFString();  // change rate without "%"
    const std::string& getZDString();  // change

    UIColor getProductCodeColror() const;
    UIColor getProductNameColor() const;
    UIColor getNewPriceColor() const;
    UIColor getHighPriceColor() const;
    UIColor getLowPriceColor() const;
    UIColor getOpenPriceColor() const;
    UIColor getSettlementColor() const;
    UIColor getZFColor() const;
    UIColor getZDColor() const;
    UIColor getDayDiffColor() const;
    UIColor getLastCloseColor() const;
    UIColor getYSettlementColor() const;
    UIColor getPositionColor() const;
    UIColor getVolumeColor() const;
    UIColor getAmountColor() const;

    std::string strnewprice, strlastclose, strvolume, strhighprice, strlowprice, stropenprice,
        stramount, strsettlement, strysettlement, strposition, strdaydiff, strzf, strzd;

private:
    int32_t reference() const { return ysettlement != 0 ? ysettlement : lastclose; }
    std::string price(int32_t value) const;
};
