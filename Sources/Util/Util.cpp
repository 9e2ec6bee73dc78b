#include "Util/Util.h"

#include "Util/ColorConstant.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kNoValue = "--";

// Decimal places come from the server's security records. More than nine would overflow the
// integer power of ten (and the 64-byte print buffer long before a float does); fewer than none
// make no conversion at all.
constexpr int kMaxDigits = 9;

int clampDigits(int dig)
{
    return std::clamp(dig, 0, kMaxDigits);
}

int powerOfTen(int digits)
{
    int divisor = 1;
    for (int i = 0; i < digits; ++i)
        divisor *= 10;
    return divisor;
}

// Cutting after the correctly rounded print keeps the digits the user saw in a wider column;
// rounding again would make a narrow column disagree with a wide one.
std::string fitToWidth(float value, int len, int dig)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", clampDigits(dig), double(value));
    const std::string_view text(buffer);
    const size_t point = text.find('.');
    if (point == std::string_view::npos)
        return std::string(text);
    const long over = long(text.size()) - len;
    if (over <= 0)
        return std::string(text);
    const long fraction = long(text.size() - point - 1);
    if (over < fraction)
        return std::string(text.substr(0, text.size() - size_t(over)));
    return std::string(text.substr(0, point));
}

// Volumes and amounts up to 9999 are shown whole with the small unit; above, in ten thousands
// with the large unit, in at most five characters.
std::string formatTenThousands(int value, const char* smallUnit, const char* largeUnit)
{
    if (value < 1)
        return kNoValue;
    if (value <= 9999)
        return std::to_string(value) + smallUnit;
    return Util::FormatDStr(float(value) / 10000.0f, 5, 2) + largeUnit;
}

UIColor tableColor(std::string_view key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(UIColor{});
}

}  // namespace

std::string Util::FormatDStr(float value, int len, int dig)
{
    if (value == 0.0f)
        return {};
    return fitToWidth(value, len, dig);
}

std::string Util::FormatDStr2(float value, int len, int dig)
{
    return fitToWidth(value, len, dig);
}

std::string Util::FormatPrice(int price, int len, int dig)
{
    if (price == 0)
        return kNoValue;
    const int digits = clampDigits(dig);
    return FormatDStr(float(price) / float(powerOfTen(digits)), len, digits);
}

// A half is added and the fraction dropped toward zero (-2.70 shows as -2). A non-zero price
// that comes to 0 gives the empty text, unlike the "--" of a missing price.
std::string Util::FormatIntPrice(int price, int len, int dig)
{
    if (price == 0)
        return kNoValue;
    const float quotient = float(price) / float(powerOfTen(clampDigits(dig)));
    const int64_t whole = int64_t(double(quotient) + 0.5);
    return FormatDStr(float(whole), len, 0);
}

std::string Util::FormatPer(float ratio)
{
    const float percent = ratio * 100.0f;
    if (percent == 0.0f)
        return kNoValue;
    return FormatDStr(percent, 7, 2);
}

std::string Util::FormatPerWithUnit(float ratio)
{
    const std::string text = FormatPer(ratio);
    return text == kNoValue ? text : text + "%";
}

std::string Util::FormatIntPer(int percentTimes100)
{
    return FormatPrice(percentTimes100, 7, 2);
}

std::string Util::FromInteger(int value)
{
    return value < 1 ? kNoValue : std::to_string(value);
}

std::string Util::FormatVolume(int volume)
{
    return formatTenThousands(volume, "", "万");
}

std::string Util::FormatVolumeNoUnit(int volume)
{
    return volume < 1 ? std::string() : std::to_string(volume);
}

std::string Util::FormatAmount(int amount)
{
    return formatTenThousands(amount, "万", "亿");
}

std::string Util::FormatAmount2(int amount)
{
    return formatTenThousands(amount, "", "");
}

UIColor Util::getColorFromPrice(int value, int twoPrice)
{
    if (value == 0 || value == twoPrice)
        return tableColor("clrPlane");
    return tableColor(value > twoPrice ? "clrRise" : "clrFall");
}

UIColor Util::getColorFromPriceEx(int value, int twoPrice)
{
    if (value == twoPrice)
        return tableColor("clrPlane");
    return tableColor(value > twoPrice ? "clrRiseEx" : "clrFallEx");
}
