/*
 * Formats the minute points of a futures contract and picks their colours. Both the change rate
 * and the price colours take their base from settlement(), so text and colour refer to the same
 * price. Texts are stored in the point itself, and digits come from the engine's current security
 * at the time of the call.
 */
#include "Market/DataProvider/SecurityMinVal.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

#include <cmath>
#include <cstdio>

namespace {

// There is no fallback to the previous close here, so a settlement of 0 is passed on as it is.
int32_t settlement()
{
    return DataEngine::Instance().getSecurityYSettlement();
}

}  // namespace

const std::string& SecurityMinValItem::getTimeString()
{
    if (dtime <= 0)
        return strtime;
    char text[24];
    // The hour is not padded but the minute is: 1405 splits into 14 and 05.
    std::snprintf(text, sizeof text, "%d:%02d", dtime / 100, dtime % 100);
    return strtime = text;
}

const std::string& SecurityMinValItem::getNewPriceString()
{
    return strnewprice = RecordFormat::currentPrice(newprice);
}

const std::string& SecurityMinValItem::getAvgPriceString()
{
    return stravgprice = RecordFormat::currentPrice(avgprice);
}

const std::string& SecurityMinValItem::getVolumeString()
{
    return strvolume = Util::FormatVolumeNoUnit(volume);
}

const std::string& SecurityMinValItem::getPositionString()
{
    return strposition = Util::FormatVolumeNoUnit(position);
}

const std::string& SecurityMinValItem::getXSString()
{
    return strxs = Util::FormatVolumeNoUnit(xs);
}

const std::string& SecurityMinValItem::getZFString()
{
    const int32_t r = settlement();
    float ratio = 0.0f;
    // Both must be positive, or the ratio stays 0. The absolute value drops the direction: 4900
    // against 5000 gives 100 / 5000 = 0.02, as 5100 does.
    if (r > 0 && newprice > 0)
        ratio = float(std::fabs(double(newprice) - double(r)) / double(r));
    return strzf = RecordFormat::changeRateText(newprice, r, ratio);
}

UIColor SecurityMinValItem::getTimeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor SecurityMinValItem::getNewPriceColor() const
{
    return Util::getColorFromPrice(newprice, settlement());
}

UIColor SecurityMinValItem::getAvgPriceColor() const
{
    return Util::getColorFromPrice(avgprice, settlement());
}

UIColor SecurityMinValItem::getVolumeColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor SecurityMinValItem::getPositionColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor SecurityMinValItem::getXSColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor SecurityMinValItem::getZFColor() const
{
    return getNewPriceColor();
}
