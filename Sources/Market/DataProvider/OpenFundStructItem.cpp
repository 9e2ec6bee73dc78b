/*
 * Formats one period of a fund's holder structure. The date and the counts are printed as plain
 * integers, while the two percentages are not stored in the record but derived from fundstock and
 * prvitestock whenever they are asked for. Both go through shareOfUnits, so they rest on the same
 * total.
 */
#include "Market/DataProvider/OpenFundStructItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& OpenFundStructItem::getDateString()
{
    return strdate = Util::FromInteger(date);
}

const std::string& OpenFundStructItem::getNumStockString()
{
    return strnumstock = Util::FromInteger(numstock);
}

const std::string& OpenFundStructItem::getFundPerString()
{
    return strfundper = Util::FromInteger(fundper);
}

const std::string& OpenFundStructItem::getFundStockString()
{
    return strfundstock = Util::FromInteger(fundstock);
}

const std::string& OpenFundStructItem::getPrviteStockString()
{
    return strprvitestock = Util::FromInteger(prvitestock);
}

// The sum is taken in 64 bits; with nothing held there is no share to show.
std::string OpenFundStructItem::shareOfUnits(int32_t part) const
{
    // Widening the first operand makes the whole addition 64-bit: 2000000000 + 1000000000 would
    // not fit in int32_t.
    const int64_t units = int64_t(fundstock) + prvitestock;
    // With 300 and 700 units held, a part of 300 gives 0.3. The zero test must come before the
    // division.
    return Util::FormatPer(units != 0 ? float(part) / float(units) : 0.0f);
}

const std::string& OpenFundStructItem::getStockPerString()
{
    return strstockPer = shareOfUnits(fundstock);
}

const std::string& OpenFundStructItem::getPrivatePerString()
{
    return strprivatePer = shareOfUnits(prvitestock);
}

UIColor OpenFundStructItem::getDateColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundStructItem::getNumStockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundStructItem::getFundPerColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundStructItem::getFundStockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundStructItem::getPrviteSTockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundStructItem::getStockPerColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundStructItem::getPrivatePerColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}
