/*
 * Turns the raw integer fields of a pool quote into display text and colours. Price texts go
 * through priceText(), which applies the security's own type and digits, so nType and median must
 * be filled before a text is asked for. The text getters return references into the item, so a
 * result must not outlive it; colours are worked out on each call and stored nowhere.
 */
#include "Market/DataProvider/SPoolQuoteItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

std::string SPoolQuoteItem::priceText(int32_t price) const
{
    return Util::FormatPrice(price, Util::GetLenCount(nType), median);
}

const std::string& SPoolQuoteItem::getLastCloseString()
{
    return strlastclose = priceText(lastclose);
}

const std::string& SPoolQuoteItem::getStopPriceString()
{
    return strstopprice = priceText(stopprice);
}

const std::string& SPoolQuoteItem::getStopFallString()
{
    return strstopfall = priceText(stopfall);
}

const std::string& SPoolQuoteItem::getYPositionString()
{
    // Formatted as a volume, so neither nType nor median plays a part.
    return stryposition = Util::FormatVolume(yposition);
}

const std::string& SPoolQuoteItem::getTotalEquityString()
{
    return strtotalequity = priceText(totalequity);
}

const std::string& SPoolQuoteItem::getNewPriceString()
{
    return strnewprice = priceText(newprice);
}

UIColor SPoolQuoteItem::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor SPoolQuoteItem::getLastCloseColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor SPoolQuoteItem::getStopPriceColor() const
{
    return Util::getColorFromPrice(stopprice, lastclose);
}

UIColor SPoolQuoteItem::getStopFallColor() const
{
    return Util::getColorFromPrice(stopfall, lastclose);
}

UIColor SPoolQuoteItem::getYPositionColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor SPoolQuoteItem::getTotalEquityColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor SPoolQuoteItem::getNewPriceColor() const
{
    return Util::getColorFromPrice(newprice, lastclose);
}
