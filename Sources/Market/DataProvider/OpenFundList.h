#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One row of the open-fund list. Values are scaled by 10^bit.
class OpenFundList_Stock {
public:
    std::string code;  // with its two-letter market prefix
    int32_t market = 0;
    std::string name;
    int32_t bit = 0;
    int32_t value = 0;      // unit net value
    int32_t lastvalue = 0;  // unit net value of the previous period
    int32_t numvalue = 0;   // accumulated net value
    int32_t date = 0;       // YYYYMMDD

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getValueString();
    const std::string& getlastValueString();
    const std::string& getNumValueString();
    const std::string& getDateString();  // YYMMDD
    // The gain of the unit value over one unit of net value, in per cent.
    const std::string& getZFString();
    UIColor getCodeColor() const;
    UIColor getNameColor() const;
    UIColor getValueColor() const;
    UIColor getlastValueColor() const;
    UIColor getNumValueColor() const;
    UIColor getDateColor() const;
    UIColor getZFColor() const;

    std::string strvalue, strlastvalue, strnumvalue, strdate, strzf;

private:
    // One unit of net value at the row's digits.
    int32_t unitValue() const;
};

// One row of the money-fund list.
class OpenFundList_Memory {
public:
    std::string code;
    int32_t market = 0;
    std::string name;
    int32_t bit = 0;
    int32_t value = 0;      // income per ten thousand units
    int32_t lastvalue = 0;  // seven-day annualised yield
    int32_t numvalue = 0;   // income per ten thousand units of the previous period
    int32_t vvalue = 0;     // annualised yield of the previous period
    int32_t date = 0;       // YYYYMMDD

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    const std::string& getValueString();
    const std::string& getLastValueString();
    const std::string& getNumValueString();
    const std::string& getVValueString();
    const std::string& getDateString();  // all eight digits
    UIColor getCodeColor() const;
    UIColor getNameColor() const;
    UIColor getValueColor() const;
    UIColor getLastValueColor() const;
    UIColor getNumValueColor() const;
    UIColor getVValueColor() const;
    UIColor getDateColor() const;

    std::string strvalue, strlastvalue, strnumvalue, strvvalue, strdate;
};
