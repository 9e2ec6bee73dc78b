/*
 * Formats one period of share changes for display: the date loses its century and the three unit
 * counts go through Util::FormatVolume. Each getter refills its own cached string, and the columns
 * share one colour.
 */
#include "Market/DataProvider/OpenFundSharesItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& OpenFundSharesItem::getDateString()
{
    // No check for a missing date is made here, unlike the fund list's "--".
    return strdate = RecordFormat::withoutCentury(date);
}

const std::string& OpenFundSharesItem::getNumStockString()
{
    return strnumstock = Util::FormatVolume(numstock);
}

const std::string& OpenFundSharesItem::getFundPerString()
{
    return strfundper = Util::FormatVolume(fundper);
}

const std::string& OpenFundSharesItem::getFundStockString()
{
    return strfundstock = Util::FormatVolume(fundstock);
}

UIColor OpenFundSharesItem::getDateColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundSharesItem::getNumStockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundSharesItem::getFundPerColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundSharesItem::getFundStockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}
