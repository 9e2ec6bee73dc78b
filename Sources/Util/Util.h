#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlistValue;

// Stateless helpers shared by every screen: number formatting, market codes, trading-day
// lengths, axis mapping, dates, document paths and the title tables.
class Util {
public:
    Util() = delete;

    // Numbers. A value is printed correctly rounded, then cut from the right (never rounded
    // again) until it fits `len` characters, sign and point included; when the integer part
    // alone fills the width less one character only the integer part is shown.
    static std::string FormatDStr(float value, int len, int dig);    // "" for 0
    static std::string FormatDStr2(float value, int len, int dig);   // 0 printed like any value
    static std::string FormatPrice(int price, int len, int dig);     // price scaled by 10^dig
    static std::string FormatIntPrice(int price, int len, int dig);  // rounded to a whole number
    static std::string FormatPer(float ratio);                       // 1.0 is 100.00
    static std::string FormatPerWithUnit(float ratio);
    static std::string FormatIntPer(int percentTimes100);
    static std::string FromInteger(int value);
    static std::string FormatVolume(int volume);
    static std::string FormatVolumeNoUnit(int volume);
    static std::string FormatAmount(int amount);  // amount in units of ten thousand
    static std::string FormatAmount2(int amount);
    static int GetDigCount(int type);  // decimal places of a security type's prices
    static int GetLenCount(int type);  // width of a security type's price texts

    // Rise, fall or flat colour of a value against its reference.
    static UIColor getColorFromPrice(int value, int twoPrice);
    static UIColor getColorFromPriceEx(int value, int twoPrice);

    // Markets and trading days.
    static int converMarket(std::string_view market);  // "SH" 1 ... "SG" 13, else 0
    // Whether a code ("SH600000") names a security of the Shanghai or Shenzhen exchange.
    static bool isShanghaiOrShenzhen(std::string_view code);
    static int getMinLen(int market);
    static int getMinLenEX(int market, int type);
    static int getVolBit(int market);

    // The pixel row of v on an axis whose minimum lies on `bottom` and maximum on `top`; a value
    // outside the range lands one pixel outside the area.
    static float mappingAsixYValue(float max, float min, float v, float top, float bottom);
    // The same across: the minimum lies on `right`, the maximum on `left`.
    static float mappingAsixXValue(float max, float min, float v, float left, float right);

    // Dates, in local time.
    static std::string formatDate(int year, int month, int day);  // 2012/03/05
    // A rights validity word packs a begin and an end date.
    static void parsePowerDate(
        uint32_t power, int& byear, int& bmonth, int& bday, int& eyear, int& emonth, int& eday);
    static std::string getCurTimeStr();  // 2012-03-05 093015
    // Day of the month x 86400 plus the seconds of the day: a refresh stamp that restarts
    // every month.
    static uint32_t getSecondsValInCurTime();

    // Files in the documents folder.
    static std::string getFilePath(const std::string& name);
    // Sets values into the dictionary stored at `path` and writes it back; false when the file
    // holds no dictionary or the write fails.
    static bool saveFile(const std::string& path, const std::vector<PlistValue>& objectArray,
        const std::vector<std::string>& keysArray);

    // Titles by number; none for a number not in the table.
    static std::optional<std::string> getTitleByTag(int tag);
    static std::optional<std::string> getCustomListTitleByType(int type);
    static std::optional<std::string> getWTTitleByTag(int tag);
};
