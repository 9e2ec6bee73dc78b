/*
 * Formats single ticks for display and picks their colours. The price field also carries the trade
 * direction in its top bit, so price texts and price colours go through plainPrice(), while
 * getVolumeExColor() reads the raw field. Digits and base prices come from the engine's current
 * security, so a tick must belong to that security when it is shown.
 */
#include "Market/DataProvider/SecurityMinData.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Util/Util.h"

const std::string& SecurityMinDataItem::getTimeString()
{
    return strtime = std::to_string(dtime);
}

// The colon goes after the hours: the first digit of a 3-digit time, the first two of a longer
// one; a time of one or two digits has no hours to split off.
const std::string& SecurityMinDataItem::getTimeExString()
{
    const std::string digits = std::to_string(dtime);
    if (digits.size() < 3)
        return strtimeex = digits;
    const std::size_t hours = digits.size() == 3 ? 1 : 2;
    return strtimeex = digits.substr(0, hours) + ":" + digits.substr(hours);
}

const std::string& SecurityMinDataItem::getPriceString()
{
    // The raw field would carry the direction flag into the number: 0x8000041A is a price of 1050
    // with the flag set.
    return strprice = RecordFormat::currentPrice(plainPrice());
}

const std::string& SecurityMinDataItem::getPriceExString()
{
    return strpriceex = RecordFormat::currentPrice(plainPrice());
}

const std::string& SecurityMinDataItem::getVolumeString()
{
    return strvolume = Util::FormatVolumeNoUnit(volume);
}

const std::string& SecurityMinDataItem::getIncStockString()
{
    // Shown as a plain signed number: a position of 4800 after 5000 gives "-200".
    return strincstock = std::to_string(
               RecordFormat::difference(position, DataEngine::Instance().getSecurityYPosition()));
}

UIColor SecurityMinDataItem::getTimeColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor SecurityMinDataItem::getTimeExColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor SecurityMinDataItem::getPriceColor() const
{
    return Util::getColorFromPrice(plainPrice(), DataEngine::Instance().getSecurityYSettlement());
}

UIColor SecurityMinDataItem::getPriceExColor() const
{
    const DataEngine& e = DataEngine::Instance();
    // The close in the dynamic stock record comes first when there is such a record; the test also
    // guards against a null pointer.
    const int32_t lastclose =
        e.security().stk_dynamic ? e.security().stk_dynamic->lastclose : e.getSecurityLastClose();
    return Util::getColorFromPrice(plainPrice(), lastclose);
}

UIColor SecurityMinDataItem::getVolumeColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor SecurityMinDataItem::getVolumeExColor() const
{
    // The flag is tested first, so it decides whatever the price bits hold: 0x8000041A takes the
    // rise colour, 1050 the fall colour and 0 the neutral one.
    if (price & kDirectionBit)
        return RecordFormat::namedColor("clrRise");
    return RecordFormat::namedColor(price == 0 ? "clrPlane" : "clrFall");
}

UIColor SecurityMinDataItem::getIncStockColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}
