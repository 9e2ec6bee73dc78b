#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// One order-book level of a futures dynamic record.
class SecurityDynamicItem {
public:
    int32_t price = 0;
    int32_t num = 0;
};

// The futures-layout dynamic record of the current security. Its texts and colours take the
// current security's width, digits, previous open interest and reference (the previous
// settlement when one is held, else the previous close) at the moment they are asked for.
class SecurityDynamic {
public:
    int32_t newprice = 0;
    int32_t openprice = 0;
    int32_t highprice = 0;
    int32_t lowprice = 0;
    int32_t volume = 0;
    int32_t total = 0;
    int32_t sell = 0;
    int32_t curvol = 0;
    int32_t avgprice = 0;
    int32_t settlement = 0;
    int32_t position = 0;
    int32_t incstock = 0;
    int32_t ratio = 0;  // volume ratio in hundredths
    int32_t num = 0;    // number of order-book levels
    std::vector<SecurityDynamicItem> buysellitems;

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getNewPriceString();
    const std::string& getNewPriceStringEx();  // an index in whole numbers
    const std::string& getOpenPriceString();
    const std::string& getHighPriceString();
    const std::string& getLowPriceString();
    const std::string& getAvgPriceString();
    const std::string& getSettlementString();
    const std::string& getTotalString();  // formatted as a price
    const std::string& getVolumeString();
    const std::string& getSellString();
    const std::string& getBuyString();  // the outer volume
    const std::string& getCurVolString();
    const std::string& getPositionString();
    const std::string& getIncStockString();
    const std::string& getDayDiffString();  // open interest against the previous day's
    const std::string& getRatioString();
    const std::string& getZFString();    // change rate
    const std::string& getZFStringEx();  // with "+" before a rise
    const std::string& getZDString();    // change
    const std::string& getZDStringEx();
    const std::string& getZFFString();  // amplitude
    const std::string& getHSString();
    int32_t getZFVal() const;

    UIColor getNewPriceColor() const;
    UIColor getOpenPriceColor() const;
    UIColor getHighPriceColor() const;
    UIColor getLowPriceColor() const;
    UIColor getZFColor() const;
    UIColor getZDColor() const;
    UIColor getNewPriceColorEx() const;
    UIColor getZFColorEx() const;
    UIColor getZDColorEx() const;
    UIColor getVolumeColor() const;
    UIColor getCurVolColor() const;
    UIColor getTotalColor() const;
    UIColor getSellColor() const;
    UIColor getBuyColor() const;
    UIColor getSettlementColor() const;
    UIColor getPositionColor() const;
    UIColor getIncStockColor() const;
    UIColor getAvgPriceColor() const;
    UIColor getRatioColor() const;
    UIColor getZFFColor() const;
    UIColor getDayDiffColor() const;
    UIColor getHSColor() const;

    std::string strnewprice, strnewpriceEx, stropenprice, strhighprice, strlowprice, strvolume,
        strtotal, strsell, strbuy, strcurvol, stravgprice, strsettlement, strposition, strincstock,
        strratio, strdaydiff, strzf, strzfEx, strzd, strzdEx, strzff, strhs;
};
