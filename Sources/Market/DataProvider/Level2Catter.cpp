/*
 * Turns the raw numbers of a trade-size distribution and its large trades into display texts and
 * colours. Each text accessor formats the current field, stores the result in the object's own
 * string and returns a reference to it, so the text lives as long as the object and changes on the
 * next call. Colours are looked up on each call and not kept.
 */
#include "Market/DataProvider/Level2Catter.h"

#include "Market/DataProvider/LargeTradeKind.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& Level2CatterItem::getTypeString()
{
    // A kind without a text gives null, which must not be assigned to a std::string.
    if (const char* text = LargeTradeKind::text(jytype))
        strjytype = text;
    return strjytype;
}

const std::string& Level2CatterItem::getDateString()
{
    return strdate = RecordFormat::timeText(date);
}

const std::string& Level2CatterItem::getVolString()
{
    return strvol = Util::FromInteger(vol);
}

UIColor Level2CatterItem::getTypeColor() const
{
    return LargeTradeKind::color(jytype);
}

UIColor Level2CatterItem::getDateColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor Level2CatterItem::getVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}

std::string Level2Catter::shareText(int32_t share)
{
    // Hundredths of a percent become a fraction before formatting: 2550, which is 25.5 percent, is
    // passed on as 0.255.
    return Util::FormatPer(float(share) / 10000.0f);
}

UIColor Level2Catter::textColor()
{
    return RecordFormat::namedColor("clrText");
}

const std::string& Level2Catter::getMidPerString()
{
    return strmidper = shareText(midper);
}

const std::string& Level2Catter::getBigPerString()
{
    return strbigper = shareText(bigper);
}

const std::string& Level2Catter::getBigBigPerString()
{
    return strbigbigper = shareText(bigbigper);
}

const std::string& Level2Catter::getMidPerSellString()
{
    return strmid_sell = shareText(midper_sell);
}

const std::string& Level2Catter::getBigPerSellString()
{
    return strbigper_sell = shareText(bigper_sell);
}

const std::string& Level2Catter::getBigBigPerSellString()
{
    return strbigbig_sell = shareText(bigbigper_sell);
}

const std::string& Level2Catter::getBuyUnitString()
{
    return strbuyunit = Util::FormatVolume(buyunit);
}

const std::string& Level2Catter::getSellUnitString()
{
    return strsellunit = Util::FromInteger(sellunit);
}

const std::string& Level2Catter::getGGBuyUnitString()
{
    return strjgbuyunit = Util::FromInteger(jgbuyunit);
}

const std::string& Level2Catter::getGGSellUnitString()
{
    return strjgsellunit = Util::FromInteger(jgsellunit);
}
