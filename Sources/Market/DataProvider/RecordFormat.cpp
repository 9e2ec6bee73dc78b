/*
 * Turns raw integer record fields into display texts and colours, leaving the number layout to
 * Util and named colours to ColorConstant. Most helpers depend on their arguments alone. The last
 * two also read the DataEngine singleton, so their results change with the current security and
 * its held quote.
 */
#include "Market/DataProvider/RecordFormat.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Util/ColorConstant.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

UIColor RecordFormat::namedColor(std::string_view key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(UIColor{});
}

UIColor RecordFormat::exColor(int32_t price, int32_t reference)
{
    if (price == 0 || price == reference)
        return kGrey;
    return Util::getColorFromPriceEx(price, reference);
}

int32_t RecordFormat::difference(int32_t a, int32_t b)
{
    // Unsigned subtraction wraps modulo 2^32, where signed overflow would be undefined: INT32_MIN
    // minus 1 gives INT32_MAX.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t RecordFormat::truncated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // Clamping must come before the cast, since converting an out-of-range double is undefined. So
    // 3e9 gives 2147483647, and -2.7 gives -2.
    return static_cast<int32_t>(std::clamp(std::trunc(value), kLowest, kHighest));
}

float RecordFormat::changeRatio(int32_t price, int32_t reference)
{
    if (reference <= 0 || price == 0)
        return 0.0f;
    // Subtracting as doubles keeps extreme prices from overflowing 32 bits; 1100 against 1000
    // gives 0.1.
    return float((double(price) - double(reference)) / double(reference));
}

std::string RecordFormat::changeRateText(int32_t price, int32_t reference, float ratio)
{
    // Tested before equality, so a missing price whose reference is also 0 reads "--" and not
    // "0.00%".
    if (price == 0)
        return "--";
    if (price == reference)
        return "0.00%";
    return Util::FormatPerWithUnit(ratio);
}

std::string RecordFormat::changeText(int32_t price, int32_t reference, int32_t change, int dig)
{
    if (price == 0)
        return "--";
    if (price == reference)
        return "0.00";
    return Util::FormatPrice(change, 6, dig);
}

std::string RecordFormat::amplitudeText(int32_t high, int32_t low)
{
    const double range = std::fabs(double(high) - double(low));
    // The low is checked before dividing, so 0 or a negative low passes a ratio of 0; 1100 and
    // 1000 pass 0.1.
    return Util::FormatPer(low > 0 ? float(range / double(low)) : 0.0f);
}

std::string RecordFormat::signedText(const std::string& text, int32_t price, int32_t reference)
{
    return price > reference ? "+" + text : text;
}

std::string RecordFormat::timeText(int32_t hhmm)
{
    char text[32];
    // 930 splits into 9 and 30 and reads "09:30".
    std::snprintf(text, sizeof text, "%02d:%02d", hhmm / 100, hhmm % 100);
    return text;
}

std::string RecordFormat::withoutCentury(int32_t date)
{
    const std::string text = Util::FromInteger(date);
    // The size check matters because substr throws when its start lies past the end of the text.
    return text.size() > 2 ? text.substr(2) : std::string();
}

std::string RecordFormat::currentPrice(int32_t price)
{
    const DataEngine& engine = DataEngine::Instance();
    return Util::FormatPrice(
        price, Util::GetLenCount(engine.getSecurityType()), engine.getSecurityBit());
}

UIColor RecordFormat::againstLastClose(int32_t price)
{
    const DataEngine& engine = DataEngine::Instance();
    return Util::getColorFromPrice(
        price, engine.security().stk_dynamic ? engine.security().stk_dynamic->lastclose : 0);
}
