/*
 * Turns one minute's two volumes into display text, each stored in its own member so the returned
 * reference outlives the call; both colours are the same named one.
 */
#include "Market/DataProvider/Level2MinBuySellVolItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& Level2MinBuySellVolItem::getNumBuyString()
{
    return strnumbuy = Util::FormatVolume(numbuy);
}

const std::string& Level2MinBuySellVolItem::getNumSellString()
{
    return strnumsell = Util::FormatVolume(numsell);
}

UIColor Level2MinBuySellVolItem::getNUmBuyColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor Level2MinBuySellVolItem::getNumSellColor() const
{
    return RecordFormat::namedColor("clrVol");
}
