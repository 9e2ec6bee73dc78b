/*
 * Turns the stored integers of a minute point and of its trend into display text and colours. Each
 * text accessor writes into the object's own string and returns a reference to it, while colours
 * are worked out on every call. A point holds no previous close, so its change rate and its price
 * and average colours look one up through the engine.
 */
#include "Market/DataProvider/StkMinute.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

// The lookup goes by the code of the security shown now, not by the trend a point belongs to, so
// points are only compared correctly while their own security is shown.
int32_t previousClose()
{
    const DataEngine& engine = DataEngine::Instance();
    const StkMinute* trend = engine.minuteTrendOf(engine.security().stk_code);
    return trend != nullptr ? trend->closeprice : 0;
}

}  // namespace

const std::string& StkMinuteItem::getTimeString()
{
    // The assignment yields the member itself, so the reference lives no longer than the point,
    // which an append to the trend may move.
    return strtime = RecordFormat::timeText(time);
}

const std::string& StkMinuteItem::getPriceString()
{
    return strprice = RecordFormat::currentPrice(price);
}

const std::string& StkMinuteItem::getVolString()
{
    return strvol = Util::FormatVolume(vol);
}

const std::string& StkMinuteItem::getAveString()
{
    return strave = RecordFormat::currentPrice(ave);
}

const std::string& StkMinuteItem::getXSString()
{
    return strxs = Util::FormatVolume(xs);
}

const std::string& StkMinuteItem::getZFString()
{
    // Read once, so that ratio and text use the same reference. A price of 0 or less skips the
    // ratio and passes 0.
    const int32_t close = previousClose();
    const float ratio = price > 0 ? RecordFormat::changeRatio(price, close) : 0.0f;
    return strzf = RecordFormat::changeRateText(price, close, ratio);
}

UIColor StkMinuteItem::getTimeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor StkMinuteItem::getPriceColor() const
{
    return Util::getColorFromPrice(price, previousClose());
}

UIColor StkMinuteItem::getVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor StkMinuteItem::getAveColor() const
{
    // Compared unconverted, so the average must carry the same decimal scaling as the close.
    return Util::getColorFromPrice(ave, previousClose());
}

UIColor StkMinuteItem::getXSColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor StkMinuteItem::getZFColor() const
{
    return getPriceColor();
}

const std::string& StkMinute::getClosePriceString()
{
    return strClosePrice = RecordFormat::currentPrice(closeprice);
}

const std::string& StkMinute::getVolString()
{
    return strVol = Util::FormatVolume(vol);
}

const std::string& StkMinute::getAmountString()
{
    return strAmount = Util::FormatAmount(amount);
}

UIColor StkMinute::getClosePriceColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor StkMinute::getVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor StkMinute::getAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}
