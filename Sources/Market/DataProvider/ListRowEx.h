#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// What the extended list rows (with 7-day and 30-day columns, or with Level-2 columns) share:
// a security's quote with its change, amplitude and change texts. Prices are scaled by 10^bit,
// the row's own digits, and take the width of the row's own security kind.
class ListRowEx {
public:
    virtual ~ListRowEx() = default;

    std::string code;  // with its two-letter market prefix
    int32_t market = 0;
    std::string name;
    int32_t bit = 0;
    int32_t type = 0;  // security kind
    int32_t newprice = 0;
    int32_t lastcloseprice = 0;
    int32_t vol = 0;
    int32_t amount = 0;  // in units of 10,000
    int32_t highprice = 0;
    int32_t lowprice = 0;

    const std::string& getStockCodeString() const { return code; }
    const std::string& getStockNameString() const { return name; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getNewPriceString();
    const std::string& getLastClosePriceString();
    const std::string& getVolString();
    const std::string& getAmountString();
    const std::string& getHighPriceString();
    const std::string& getLowPriceString();
    // Signed change rate ("--" untraded, "0.00" unchanged) and signed change.
    const std::string& getZFString();
    const std::string& getZDString();
    // The amplitude |high - low| / low; 0 without a positive low.
    virtual const std::string& getZFFString();

    UIColor getStockCodeColor() const;
    UIColor getStockNameColor() const;
    UIColor getNewPriceColor() const;
    UIColor getLaseClosePriceColor() const;
    UIColor getVolColor() const;
    UIColor getAmountColor() const;
    UIColor getHighColor() const;
    UIColor getLowPriceColor() const;
    UIColor getZFColor() const;
    UIColor getZFFColor() const;
    UIColor getZDColor() const;

    std::string strnewprice, strlastcloseprice, strvol, stramount, strhighprice, strlowprice, strzf,
        strzff, strzd;

protected:
    std::string ownPrice(int32_t price) const;
};
