/*
 * Turns the integers of one dynamic record into display text and colours, taking the rest from the
 * DataEngine singleton: type, digits, previous settlement, close and open interest. reference()
 * picks the base price for the changes and the price colours, and change() and changeRate() build
 * on it. Because the engine is asked on each call, the record must belong to the engine's current
 * security, or its prices are shown with another security's digits and base.
 */
#include "Market/DataProvider/SecurityDynamic.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Util/SecurityKind.h"
#include "Util/Util.h"

#include <cstdio>

namespace {

// A futures price compares with the previous settlement when one is held.
int32_t reference()
{
    const DataEngine& engine = DataEngine::Instance();
    const int32_t settlement = engine.getSecurityYSettlement();
    // With a settlement of 5020 and a close of 5000 the base is 5020; with a settlement of 0 it is
    // 5000.
    return settlement != 0 ? settlement : engine.getSecurityLastClose();
}

std::string changeRate(int32_t price)
{
    // Read once, so that the ratio and the text built around it use the same base.
    const int32_t r = reference();
    return RecordFormat::changeRateText(price, r, RecordFormat::changeRatio(price, r));
}

std::string change(int32_t price)
{
    const int32_t r = reference();
    // Without a positive price the difference stays 0; a price of 0 on a base of 5000 would
    // otherwise count as a fall of 5000.
    const int32_t d = price <= 0 ? 0 : RecordFormat::difference(price, r);
    return RecordFormat::changeText(price, r, d, DataEngine::Instance().getSecurityBit());
}

}  // namespace

const std::string& SecurityDynamic::getNewPriceString()
{
    return strnewprice = RecordFormat::currentPrice(newprice);
}

const std::string& SecurityDynamic::getNewPriceStringEx()
{
    const DataEngine& engine = DataEngine::Instance();
    // Index kinds alone take the whole-number format; other kinds get the same text as
    // getNewPriceString().
    if (!isIndexKind(securityKind(engine.getSecurityType())))
        return strnewpriceEx = RecordFormat::currentPrice(newprice);
    const int width = Util::GetLenCount(engine.getSecurityType());
    return strnewpriceEx = Util::FormatIntPrice(newprice, width, engine.getSecurityBit());
}

const std::string& SecurityDynamic::getOpenPriceString()
{
    return stropenprice = RecordFormat::currentPrice(openprice);
}

const std::string& SecurityDynamic::getHighPriceString()
{
    return strhighprice = RecordFormat::currentPrice(highprice);
}

const std::string& SecurityDynamic::getLowPriceString()
{
    return strlowprice = RecordFormat::currentPrice(lowprice);
}

const std::string& SecurityDynamic::getAvgPriceString()
{
    return stravgprice = RecordFormat::currentPrice(avgprice);
}

const std::string& SecurityDynamic::getSettlementString()
{
    return strsettlement = RecordFormat::currentPrice(settlement);
}

const std::string& SecurityDynamic::getTotalString()
{
    return strtotal = RecordFormat::currentPrice(total);
}

const std::string& SecurityDynamic::getVolumeString()
{
    return strvolume = Util::FormatVolumeNoUnit(volume);
}

const std::string& SecurityDynamic::getSellString()
{
    return strsell = Util::FormatVolumeNoUnit(sell);
}

const std::string& SecurityDynamic::getBuyString()
{
    // Derived, since the record holds just the whole volume and the sell part: a volume of 1000
    // with 400 on the sell side gives 600.
    return strbuy = Util::FormatVolumeNoUnit(RecordFormat::difference(volume, sell));
}

const std::string& SecurityDynamic::getCurVolString()
{
    return strcurvol = Util::FormatVolumeNoUnit(curvol);
}

const std::string& SecurityDynamic::getPositionString()
{
    return strposition = Util::FormatVolumeNoUnit(position);
}

// The change of open interest, a fall shown with its sign; empty when unchanged.
const std::string& SecurityDynamic::getIncStockString()
{
    return strincstock = incstock != 0 ? std::to_string(incstock) : std::string();
}

const std::string& SecurityDynamic::getDayDiffString()
{
    const int32_t previous = DataEngine::Instance().getSecurityYPosition();
    // Worked out from the engine's previous open interest, not from incstock: a position of 5200
    // after 5000 gives 200.
    return strdaydiff = Util::FormatVolumeNoUnit(RecordFormat::difference(position, previous));
}

const std::string& SecurityDynamic::getRatioString()
{
    // A ratio of 0 counts as no value and shows as dashes, not as 0.00.
    if (ratio == 0)
        return strratio = "--";
    char text[32];
    // 135 becomes 1.35. The longest result an int32_t can give, -21474836.48, has 12 characters
    // and fits the buffer.
    std::snprintf(text, sizeof text, "%.2f", double(ratio) / 100.0);
    return strratio = text;
}

const std::string& SecurityDynamic::getZFString()
{
    return strzf = changeRate(newprice);
}

const std::string& SecurityDynamic::getZFStringEx()
{
    // The price and the base are passed along with the finished text because the sign depends on
    // how they compare.
    return strzfEx = RecordFormat::signedText(changeRate(newprice), newprice, reference());
}

const std::string& SecurityDynamic::getZDString()
{
    return strzd = change(newprice);
}

const std::string& SecurityDynamic::getZDStringEx()
{
    return strzdEx = RecordFormat::signedText(change(newprice), newprice, reference());
}

const std::string& SecurityDynamic::getZFFString()
{
    return strzff = RecordFormat::amplitudeText(highprice, lowprice);
}

const std::string& SecurityDynamic::getHSString()
{
    const int32_t shares = DataEngine::Instance().getSecurityYPosition();
    // A volume of 300 over a figure of 10000 gives 0.03. A figure of 0 or below gives 0, which
    // avoids dividing by zero.
    return strhs = Util::FormatPer(shares > 0 ? float(double(volume) / double(shares)) : 0.0f);
}

int32_t SecurityDynamic::getZFVal() const
{
    // The result is still scaled by the security's digits: 1050 against 1000 gives 50. Unlike
    // change(), it has no special case for a price of 0.
    return RecordFormat::difference(newprice, reference());
}

UIColor SecurityDynamic::getNewPriceColor() const
{
    return Util::getColorFromPrice(newprice, reference());
}

UIColor SecurityDynamic::getOpenPriceColor() const
{
    return Util::getColorFromPrice(openprice, reference());
}

UIColor SecurityDynamic::getHighPriceColor() const
{
    return Util::getColorFromPrice(highprice, reference());
}

UIColor SecurityDynamic::getLowPriceColor() const
{
    return Util::getColorFromPrice(lowprice, reference());
}

UIColor SecurityDynamic::getZFColor() const
{
    // The change runs in the direction of newprice against the base, so the price's colour serves
    // here and in getZDColor().
    return getNewPriceColor();
}

UIColor SecurityDynamic::getZDColor() const
{
    return getNewPriceColor();
}

UIColor SecurityDynamic::getNewPriceColorEx() const
{
    // Goes through exColor(), while getZFColorEx() and getZDColorEx() use
    // Util::getColorFromPriceEx(), so a change to one helper need not reach the other.
    return RecordFormat::exColor(newprice, reference());
}

UIColor SecurityDynamic::getZFColorEx() const
{
    return Util::getColorFromPriceEx(newprice, reference());
}

UIColor SecurityDynamic::getZDColorEx() const
{
    return getZFColorEx();
}

UIColor SecurityDynamic::getVolumeColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor SecurityDynamic::getCurVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor SecurityDynamic::getTotalColor() const
{
    return RecordFormat::namedColor("clrAmount");
}

UIColor SecurityDynamic::getSellColor() const
{
    // Fixed by side and not by price: the sell part takes the fall colour and the buy part the
    // rise colour, wherever newprice stands.
    return RecordFormat::namedColor("clrFall");
}

UIColor SecurityDynamic::getBuyColor() const
{
    return RecordFormat::namedColor("clrRise");
}

UIColor SecurityDynamic::getSettlementColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor SecurityDynamic::getPositionColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor SecurityDynamic::getIncStockColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor SecurityDynamic::getAvgPriceColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor SecurityDynamic::getRatioColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor SecurityDynamic::getZFFColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor SecurityDynamic::getDayDiffColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor SecurityDynamic::getHSColor() const
{
    return RecordFormat::namedColor("clrText");
}
