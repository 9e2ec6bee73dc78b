/*
 * Derives a pool row's percentage changes from its latest price. Both go through changeSince():
 * getZFString() measures from lastclose, getSYString() from gainBase(), and the matching colour
 * getters compare with the same base as the text.
 */
#include "Market/DataProvider/SPoolStockList.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

// The change of a price against a base in per cent: "0.00" when unchanged; a ratio of 0 (no
// positive base) shows as Util::FormatPer shows it.
std::string changeSince(int32_t price, int32_t base)
{
    if (price == base)
        return "0.00";
    // Dividing as float keeps the fraction: a price of 1050 on a base of 1000 gives 50 / 1000 =
    // 0.05.
    const float ratio =
        base > 0 ? float(RecordFormat::difference(price, base)) / float(base) : 0.0f;
    return Util::FormatPer(ratio);
}

}  // namespace

UIColor SPoolStockListItem::getNameColor() const
{
    return RecordFormat::namedColor("clrDarkYellowText");
}

const std::string& SPoolStockListItem::getZFString()
{
    return strzf = newprice == 0 ? "--" : changeSince(newprice, lastclose);
}

const std::string& SPoolStockListItem::getSYString()
{
    // Without a latest price this text is left blank, where getZFString() shows "--".
    return strsy = newprice == 0 ? "" : changeSince(newprice, gainBase());
}

UIColor SPoolStockListItem::getZFColor() const
{
    return Util::getColorFromPrice(newprice, lastclose);
}

UIColor SPoolStockListItem::getSYColor() const
{
    return Util::getColorFromPrice(newprice, gainBase());
}

UIColor SPoolStockListItem::getInPoolTimeColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

const std::string& SPoolStockListItem::getInPoolPriceString()
{
    return strinpoolprice = priceText(in_price);
}

UIColor SPoolStockListItem::getInPoolPriceColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}
