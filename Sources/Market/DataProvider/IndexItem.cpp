/*
 * Formats one index bar entry, scaling its values by the entry's own digits. The change and its
 * rate are worked out from price and closeprice at each call, and both share the price's colour.
 */
#include "Market/DataProvider/IndexItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

#include <cmath>

namespace {

// The ticker gives every index the same generous width, in the index's own digits.
constexpr int kValueWidth = 10;

}  // namespace

const std::string& IndexItem::getPriceString()
{
    return strprice = Util::FormatPrice(price, kValueWidth, bit);
}

const std::string& IndexItem::getClosePriceString()
{
    return strcloseprice = Util::FormatPrice(closeprice, kValueWidth, bit);
}

const std::string& IndexItem::getAmountString()
{
    return stramount = Util::FormatAmount(amount);
}

const std::string& IndexItem::getZFString()
{
    // The sign is dropped here because the colour shows the direction. Without a positive price
    // the ratio stays 0.
    const float ratio = price > 0 ? std::fabs(RecordFormat::changeRatio(price, closeprice)) : 0.0f;
    return strzf = RecordFormat::changeRateText(price, closeprice, ratio);
}

const std::string& IndexItem::getZDString()
{
    // With price 305000, closeprice 300000 and bit 2 the change is 5000, or 50.00 points. A price
    // of 0 would otherwise count as a fall by the whole close.
    const int32_t change = price >= 1 ? RecordFormat::difference(price, closeprice) : 0;
    return strzd = RecordFormat::changeText(price, closeprice, change, bit);
}

UIColor IndexItem::getIndexNameColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor IndexItem::getPriceColor() const
{
    return Util::getColorFromPrice(price, closeprice);
}

UIColor IndexItem::getClosePriceColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor IndexItem::getAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}

UIColor IndexItem::getZFColor() const
{
    return getPriceColor();
}

UIColor IndexItem::getZDColor() const
{
    return getPriceColor();
}
