#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// The dynamic quote of the current security. Prices are scaled by the security's decimal digits;
// the texts take the current security's width and digits at the moment they are asked for.
class Stkdynamic {
public:
    int32_t newprice = 0;  // 0: not traded
    int32_t vol = 0;       // in hands
    int32_t amount = 0;    // in units of 10,000
    int32_t high = 0;
    int32_t low = 0;
    int32_t open = 0;
    int32_t lastclose = 0;
    int32_t gb = 0;                        // share base of the turnover rate, in hands
    int32_t wb = 0;                        // order ratio in hundredths of a percent
    int32_t lb = 0;                        // volume ratio x 10000
    int32_t shindex = 0, shindexlast = 0;  // Shanghai index and its previous close, x 100
    int32_t szindex = 0, szindexlast = 0;  // Shenzhen index and its previous close, x 100
    int32_t innervol = 0;                  // volume traded at the bid, in hands
    int32_t xs = 0;                        // volume of the last trade, in hands

    // Each text is formatted afresh and kept until an accessor writing the same cache runs again.
    const std::string& getNewPriceString();
    const std::string& getNewPriceStringEx();  // an index in whole numbers
    const std::string& getHighString();
    const std::string& getLowString();
    const std::string& getOpenString();
    const std::string& getLastCloseString();
    // Whole numbers, in the caches of the plain texts.
    const std::string& getHighStringEx();
    const std::string& getLowStringEx();
    const std::string& getOpenStringEx();
    const std::string& getLastCloseStringEx();
    const std::string& getVolString();
    const std::string& getAmountString();
    const std::string& getGBString();
    const std::string& getWBString();
    const std::string& getLBString();
    const std::string& getSHIndexString();
    const std::string& getSHIndexLastString();
    const std::string& getSZIndexString();
    const std::string& getSZIndexLastString();
    const std::string& getInnerVolString();
    const std::string& getOutVolString();
    const std::string& getXSString();
    const std::string& getZFString();    // change rate
    const std::string& getZFStringEx();  // with "+" before a rise
    const std::string& getZFFString();   // amplitude
    const std::string& getZDString();    // change
    const std::string& getZDStringEx();
    const std::string& getAvePriceString();
    const std::string& getHSString();  // turnover rate
    int32_t getZFVal() const;

    UIColor getNewPriceColor() const;
    UIColor getHighColor() const;
    UIColor getLowColor() const;
    UIColor getOpenColor() const;
    UIColor getZFColor() const;
    UIColor getNewPriceColorEx() const;
    UIColor getZFColorEx() const;
    UIColor getZFFColor() const;
    UIColor getZDColor() const;
    UIColor getZDColorEx() const;
    UIColor getShIndexColor() const;
    UIColor getSZIndexColor() const;
    UIColor getAvePriceColor() const;
    UIColor getLastCloseColor() const;
    UIColor getSHIndexLastColor() const;
    UIColor getSXZIndexLastColor() const;
    UIColor getVolColor() const;
    UIColor getXSColor() const;
    UIColor getAmountColor() const;
    UIColor getGBColor() const;
    UIColor getWBColor() const;
    UIColor getLBColor() const;
    UIColor getHSColor() const;
    UIColor getInnerVOlColor() const;
    UIColor getOutVolColor() const;

    std::string strnewprice, strnewpriceEx, strvol, stramount, strhigh, strlow, stropen,
        strlastvalue, strgb, strwb, strlb, strshindex, strshindexlast, strszindex, strszindexlast,
        strinnervol, strxs, strzf, strzfEx, strzff, strzd, strzdEx, strave, strhs, stroutvol;

private:
    double averagePrice() const;
};
