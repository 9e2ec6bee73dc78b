/*
 * Formats the book's totals into the object's own strings, so a returned reference shows new text
 * once the same getter runs again, and picks the colours for totals and slot prices.
 */
#include "Market/DataProvider/L2EXbuySellInfo.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

#include <algorithm>

UIColor L2ExBuySellItem::getPriceColor() const
{
    return RecordFormat::againstLastClose(price);
}

const std::string& L2EXbuySellInfo::getAveBuyPriceString()
{
    return strqavebuyprice = RecordFormat::currentPrice(qavebuyprice);
}

const std::string& L2EXbuySellInfo::getBuyVolString()
{
    return strbuyvol = Util::FormatVolume(buyvol);
}

const std::string& L2EXbuySellInfo::getAveSellPriceString()
{
    return strqavesellprice = RecordFormat::currentPrice(qavesellprice);
}

const std::string& L2EXbuySellInfo::getSellVolString()
{
    return strsellvol = Util::FormatVolume(sellvol);
}

UIColor L2EXbuySellInfo::getAveBuyPriceColor() const
{
    return RecordFormat::againstLastClose(qavebuyprice);
}

UIColor L2EXbuySellInfo::getBuyVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor L2EXbuySellInfo::getAveBuyColor() const
{
    return RecordFormat::againstLastClose(qavesellprice);
}

UIColor L2EXbuySellInfo::getSellVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}

int32_t L2EXbuySellInfo::getMaxVolValue() const
{
    // Lies below the 0 of an unfilled slot, so a book of empty slots returns 0 and stays distinct
    // from one without slots. Volumes 0, 300 and 120 give 300.
    constexpr int32_t kNoSlots = -99999;
    int32_t most = kNoSlots;
    for (const L2ExBuySellItem& slot : L2Exbuyselllist)
        most = std::max(most, slot.vol);
    return most;
}
