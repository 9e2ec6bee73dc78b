/*
 * Turns the raw integers of a fund holding record into display texts and names the colour for each
 * column. Each text getter formats afresh from the current number, stores the result in the item's
 * own string and returns a reference to it, so a later call of the same getter changes what an
 * earlier reference shows.
 */
#include "Market/DataProvider/OpenFundHoldItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

#include <cstdlib>

namespace {

std::string holding(int32_t value)
{
    constexpr int kWidth = 5;
    constexpr int kDigits = 2;
    return Util::FormatPrice(value, kWidth, kDigits);
}

}  // namespace

const std::string& OpenFundHoldItem::getPreStockString()
{
    return strprestock = holding(prestock);
}

const std::string& OpenFundHoldItem::getNowStockString()
{
    return strnowstock = holding(nowStock);
}

const std::string& OpenFundHoldItem::getFundPerString()
{
    return strfundper = holding(fundper);
}

const std::string& OpenFundHoldItem::getFundStockString()
{
    return strfundstock = holding(fundstock);
}

// The difference is taken in 64 bits: two garbled holdings far apart must not wrap.
const std::string& OpenFundHoldItem::getFundDiffPerString()
{
    // A zero on either side leaves the change at 0, which also keeps the division below from a
    // zero prestock.
    const int64_t change =
        nowStock != 0 && prestock != 0 ? std::llabs(int64_t(nowStock) - prestock) : 0;
    // A zero nowStock gives "--" even when prestock is set; a nonzero one with no prestock gives
    // "0.00%".
    if (change == 0)
        return strDiffPer = nowStock != 0 ? "0.00%" : "--";
    const std::string text = Util::FormatPerWithUnit(float(change) / float(prestock));
    // The ratio is formatted without sign, so a fall gets its minus here: from 200 to 150, 0.25 is
    // formatted and prefixed.
    return strDiffPer = nowStock > prestock ? text : "-" + text;
}

UIColor OpenFundHoldItem::getCodeColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundHoldItem::getNameColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundHoldItem::getPreStockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundHoldItem::getNowStockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundHoldItem::getFundPerColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundHoldItem::getFundStockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

// The colour is the same for a rise and a fall; only the text's minus tells them apart.
UIColor OpenFundHoldItem::getFundDiffPerColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}
