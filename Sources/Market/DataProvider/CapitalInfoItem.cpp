/*
 * Turns the raw trade figures of one record into display texts and colours. Each text accessor
 * formats its number anew, stores the result in a string member of its own and returns a reference
 * to it, so the reference lasts no longer than the item and its text is replaced when that
 * accessor runs again. The colour accessors change nothing in the item and need no text to be
 * built first.
 */
#include "Market/DataProvider/CapitalInfoItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

// Shared by the six order-count texts; the number is printed as it is, so a zero count still gets
// the unit.
std::string orders(int32_t count)
{
    return std::to_string(count) + " 笔";
}

}  // namespace

const std::string& CapitalInfoItem::getSellCountString()
{
    return strsellcount = Util::FormatVolume(sellcount);
}

const std::string& CapitalInfoItem::getSellAveString()
{
    return strsellave = RecordFormat::currentPrice(sellave);
}

const std::string& CapitalInfoItem::getBuyCountString()
{
    return strbuycount = Util::FormatVolume(buycount);
}

const std::string& CapitalInfoItem::getBuyAveString()
{
    return strbuyave = RecordFormat::currentPrice(buyave);
}

const std::string& CapitalInfoItem::getDDXString()
{
    // ddx is held in thousandths: 1234 becomes 1.234 before formatting, and -50 becomes -0.05.
    return strddx = Util::FormatDStr(float(ddx) / 1000.0f, 6, 3);
}

const std::string& CapitalInfoItem::getDCString()
{
    return strdc = std::to_string(dc);
}

const std::string& CapitalInfoItem::getBigBigBuyString()
{
    return strbigbig_buy = orders(bigbig_buy);
}

const std::string& CapitalInfoItem::getBigBigSellString()
{
    return strbigbig_sell = orders(bigbig_sell);
}

const std::string& CapitalInfoItem::getBigBuyString()
{
    return strbig_buy = orders(big_buy);
}

const std::string& CapitalInfoItem::getBigSellString()
{
    return strbig_sell = orders(big_sell);
}

const std::string& CapitalInfoItem::getMidBuyString()
{
    return strmid_buy = orders(mid_buy);
}

const std::string& CapitalInfoItem::getMidSellString()
{
    return strmid_sell = orders(mid_sell);
}

UIColor CapitalInfoItem::getSellCountColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor CapitalInfoItem::getSellAveColor() const
{
    return RecordFormat::againstLastClose(sellave);
}

UIColor CapitalInfoItem::getBuyCountColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor CapitalInfoItem::getBuyAveColor() const
{
    return RecordFormat::againstLastClose(buyave);
}

UIColor CapitalInfoItem::getDDXColor() const
{
    // Zero takes the place of a previous close, so the raw ddx is compared without scaling:
    // dividing by 1000 would not change its sign.
    return Util::getColorFromPrice(ddx, 0);
}

UIColor CapitalInfoItem::getDCColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor CapitalInfoItem::getBigBigBuyColor() const
{
    // The colour follows the side, not the value: buy counts take the rise colour and sell counts
    // the fall colour, even at zero.
    return RecordFormat::namedColor("clrRise");
}

UIColor CapitalInfoItem::getBigBigSellColor() const
{
    return RecordFormat::namedColor("clrFall");
}

UIColor CapitalInfoItem::getBigBuyColor() const
{
    return RecordFormat::namedColor("clrRise");
}

UIColor CapitalInfoItem::getBigSellColor() const
{
    return RecordFormat::namedColor("clrFall");
}

UIColor CapitalInfoItem::getMidBuyColor() const
{
    return RecordFormat::namedColor("clrRise");
}

UIColor CapitalInfoItem::getMidSellColor() const
{
    return RecordFormat::namedColor("clrFall");
}
