#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One important index with the figures a quote-list row does not carry. Prices are scaled by
// 10^digits of the index; the list gives those digits from its matching quote row.
class ImportantaIndexListItem {
public:
    std::string code;
    int16_t nSampleStkNum = 0;  // number of sample stocks
    int32_t closePrice = 0;
    int32_t samplePrice = 0;  // sample average price
    int32_t amount = 0;       // average share capital, in hundredths
    int32_t average = 0;
    int32_t totalAmount = 0;  // total market value, in hundredths
    int32_t percent = 0;      // weight in 1/10000
    int32_t PERadio = 0;      // P/E ratio, whole number
    int16_t sort = 0;

    const std::string& getCodeString() const { return code; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getSampleStkNumString();
    const std::string& getClosePriceString(int digits);
    const std::string& getSamplePriceString(int digits);
    const std::string& getAmountString();
    const std::string& getAverageString(int digits);
    const std::string& getTotalAmountString();
    const std::string& getPercentString();
    const std::string& getPERadioString();
    const std::string& getSortString();

    UIColor getCodeColor() const;
    UIColor getSampleStkNumColor() const;
    UIColor getClosePriceColor() const;
    UIColor getSamplePriceColor() const;
    UIColor getAmountColor() const;
    UIColor getAverageColor() const;
    UIColor getTotalAmountColor() const;
    UIColor getPercentColor() const;
    UIColor getPERadioColor() const;
    UIColor getSortColor() const;

    std::string strSampleStkNum, strClosePrice, strSamplePrice, strAmount, strAverage,
        strTotalAmount, strPercent, strPERadio, strSort;
};
