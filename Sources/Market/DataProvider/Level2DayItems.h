#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One day of a Level-2 day series as a record of its own. The engine keeps these series in the
// day bars (KLineItem's ddxvalue, ddyvalue, ddzvalue and suplvalue) and fills none of these;
// they serve code that holds a series apart from the bars. Each text is formatted afresh and kept
// until the same accessor runs again.
class Level2DayItem {
public:
    int32_t date = 0;  // YYYYMMDD

    const std::string& getDateString();
    UIColor getDateColor() const;

    std::string strdate;

protected:
    // A DDX, DDY or DDZ value: six wide with three decimals.
    static std::string ddValueText(float value);
    static UIColor valueColor();
};

class DDXItem : public Level2DayItem {
public:
    float ddxvalue = 0;

    const std::string& getDDXValueString() { return strddxvalue = ddValueText(ddxvalue); }
    UIColor getDDXValueColor() const { return valueColor(); }

    std::string strddxvalue;
};

class DDYItem : public Level2DayItem {
public:
    float ddyvalue = 0;

    const std::string& getDDYValueString() { return strddyvalue = ddValueText(ddyvalue); }
    UIColor getDDYValueColor() const { return valueColor(); }

    std::string strddyvalue;
};

class DDZItem : public Level2DayItem {
public:
    float ddzvalue = 0;

    const std::string& getDDZValueString() { return strddzvalue = ddValueText(ddzvalue); }
    UIColor getDDZValueColor() const { return valueColor(); }

    std::string strddzvalue;
};

// The capital line: its value shown whole, as a price of two digits five wide.
class CapitalLineItem : public Level2DayItem {
public:
    float value = 0;

    const std::string& getValueString();
    UIColor getValueColor() const { return valueColor(); }

    std::string strvalue;
};
