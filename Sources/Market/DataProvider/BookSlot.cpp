/*
 * Formats a slot's price and volume into its own strings, so a returned reference changes with the
 * next call.
 */
#include "Market/DataProvider/BookSlot.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& BookSlot::getPriceString()
{
    return strprice = RecordFormat::currentPrice(price);
}

const std::string& BookSlot::getVolString()
{
    return strvol = Util::FormatVolume(vol);
}

UIColor BookSlot::getVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}
