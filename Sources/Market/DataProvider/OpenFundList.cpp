/*
 * Turns the raw integers of a fund list row into display texts and picks a colour for each column.
 * A text getter formats its number, stores the result in the row's matching str member and returns
 * a reference to that member, so the reference lives no longer than the row. Values go through
 * Util::FormatPrice with the row's own bit as digits. Colours are looked up by name, except the
 * gain's, which follows the value.
 */
#include "Market/DataProvider/OpenFundList.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr int kStockWidth = 8;
constexpr int kMoneyWidth = 5;
// Digits beyond nine would overflow one unit of value, as they would the price formatter.
constexpr int kMaxDigits = 9;

}  // namespace

// Builds 10^bit by repeated multiplication, so bit 4 gives 10000. A bit of zero or less skips the
// loop and gives 1, so the result can be divided by.
int32_t OpenFundList_Stock::unitValue() const
{
    int32_t unit = 1;
    for (int i = 0; i < std::clamp(bit, 0, kMaxDigits); ++i)
        unit *= 10;
    return unit;
}

const std::string& OpenFundList_Stock::getValueString()
{
    return strvalue = Util::FormatPrice(value, kStockWidth, bit);
}

const std::string& OpenFundList_Stock::getlastValueString()
{
    return strlastvalue = Util::FormatPrice(lastvalue, kStockWidth, bit);
}

const std::string& OpenFundList_Stock::getNumValueString()
{
    return strnumvalue = Util::FormatPrice(numvalue, kStockWidth, bit);
}

const std::string& OpenFundList_Stock::getDateString()
{
    // A date below 1 means there is none to shorten; 20240315 becomes 240315.
    return strdate = date < 1 ? "--" : RecordFormat::withoutCentury(date);
}

// The gain is measured against one unit of net value, not against the previous period's value.
const std::string& OpenFundList_Stock::getZFString()
{
    if (value == 0)
        return strzf = "--";
    const int32_t unit = unitValue();
    // With bit 4 a value of 12345 gives (12345 - 10000) / 10000 = 0.2345, a gain of 23.45 per
    // cent. A negative value counts as no gain, which also keeps the subtraction within int32_t.
    const float gain = value > 0 ? float(value - unit) / float(unit) : 0.0f;
    return strzf = Util::FormatPer(gain);
}

UIColor OpenFundList_Stock::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor OpenFundList_Stock::getNameColor() const
{
    return RecordFormat::namedColor("clrDarkYellowText");
}

UIColor OpenFundList_Stock::getValueColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor OpenFundList_Stock::getlastValueColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor OpenFundList_Stock::getNumValueColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor OpenFundList_Stock::getDateColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundList_Stock::getZFColor() const
{
    // Compared with the same unit that getZFString measures against, so colour and gain share one
    // base.
    return Util::getColorFromPrice(value, unitValue());
}

const std::string& OpenFundList_Memory::getValueString()
{
    return strvalue = Util::FormatPrice(value, kMoneyWidth, bit);
}

const std::string& OpenFundList_Memory::getLastValueString()
{
    return strlastvalue = Util::FormatPrice(lastvalue, kMoneyWidth, bit);
}

const std::string& OpenFundList_Memory::getNumValueString()
{
    return strnumvalue = Util::FormatPrice(numvalue, kMoneyWidth, bit);
}

const std::string& OpenFundList_Memory::getVValueString()
{
    return strvvalue = Util::FormatPrice(vvalue, kMoneyWidth, bit);
}

const std::string& OpenFundList_Memory::getDateString()
{
    // Unlike the stock row, a zero date gets no "--" here.
    return strdate = Util::FromInteger(date);
}

UIColor OpenFundList_Memory::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor OpenFundList_Memory::getNameColor() const
{
    return RecordFormat::namedColor("clrDarkYellowText");
}

UIColor OpenFundList_Memory::getValueColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor OpenFundList_Memory::getLastValueColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor OpenFundList_Memory::getNumValueColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor OpenFundList_Memory::getVValueColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor OpenFundList_Memory::getDateColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}
