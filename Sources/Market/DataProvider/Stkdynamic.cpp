/*
 * Turns the live quote's integers into display text and colours. The previous close comes from the
 * record itself, but width, decimal digits, volume unit and the divisor of the turnover rate are
 * read from the engine's current security at each call, so the record has to belong to that
 * security. The Ex accessors give the alternative forms: whole-number prices, signed changes and a
 * second colour rule. Texts are kept in the record's strings and returned by reference.
 */
#include "Market/DataProvider/Stkdynamic.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Util/SecurityKind.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>

namespace {

// Asked of the engine on every call and never cached, so a change of security takes effect with
// the next text.
int width()
{
    return Util::GetLenCount(DataEngine::Instance().getSecurityType());
}

int digits()
{
    return DataEngine::Instance().getSecurityBit();
}

std::string wholePrice(int32_t price)
{
    return Util::FormatIntPrice(price, width(), digits());
}

// The market indexes keep an index's width and digits whatever security is shown.
std::string indexValue(int32_t value)
{
    // Kind 0 supplies both width and digits here, so these texts stay the same when the user moves
    // to a security with other decimals.
    return Util::FormatPrice(value, Util::GetLenCount(0), Util::GetDigCount(0));
}

}  // namespace

const std::string& Stkdynamic::getNewPriceString()
{
    return strnewprice = RecordFormat::currentPrice(newprice);
}

const std::string& Stkdynamic::getNewPriceStringEx()
{
    // Only an index gets the whole-number form; other kinds read the same as in getNewPriceString.
    const bool index = isIndexKind(securityKind(DataEngine::Instance().getSecurityType()));
    return strnewpriceEx = index ? wholePrice(newprice) : RecordFormat::currentPrice(newprice);
}

const std::string& Stkdynamic::getHighString()
{
    return strhigh = RecordFormat::currentPrice(high);
}

const std::string& Stkdynamic::getLowString()
{
    return strlow = RecordFormat::currentPrice(low);
}

const std::string& Stkdynamic::getOpenString()
{
    return stropen = RecordFormat::currentPrice(open);
}

const std::string& Stkdynamic::getLastCloseString()
{
    return strlastvalue = RecordFormat::currentPrice(lastclose);
}

const std::string& Stkdynamic::getHighStringEx()
{
    // Shares strhigh with getHighString, so calling either one changes the text behind a reference
    // obtained from the other. Low, open and last close pair up the same way; copy the text if
    // both forms are needed at once.
    return strhigh = wholePrice(high);
}

const std::string& Stkdynamic::getLowStringEx()
{
    return strlow = wholePrice(low);
}

const std::string& Stkdynamic::getOpenStringEx()
{
    return stropen = wholePrice(open);
}

const std::string& Stkdynamic::getLastCloseStringEx()
{
    return strlastvalue = wholePrice(lastclose);
}

const std::string& Stkdynamic::getVolString()
{
    return strvol = Util::FormatVolumeNoUnit(vol);
}

const std::string& Stkdynamic::getAmountString()
{
    return stramount = Util::FormatAmount(amount);
}

const std::string& Stkdynamic::getGBString()
{
    return strgb = Util::FormatVolume(gb);
}

const std::string& Stkdynamic::getWBString()
{
    // Width 5 and 2 digits are fixed here, independent of the security's own decimals.
    return strwb = Util::FormatPrice(wb, 5, 2);
}

const std::string& Stkdynamic::getLBString()
{
    // The field holds ten-thousandths: 12500 becomes 1.25 before it is formatted with 2 digits.
    return strlb = Util::FormatDStr(float(lb) / 10000.0f, 5, 2);
}

const std::string& Stkdynamic::getSHIndexString()
{
    return strshindex = indexValue(shindex);
}

const std::string& Stkdynamic::getSHIndexLastString()
{
    return strshindexlast = indexValue(shindexlast);
}

const std::string& Stkdynamic::getSZIndexString()
{
    return strszindex = indexValue(szindex);
}

const std::string& Stkdynamic::getSZIndexLastString()
{
    return strszindexlast = indexValue(szindexlast);
}

const std::string& Stkdynamic::getInnerVolString()
{
    return strinnervol = Util::FormatVolumeNoUnit(innervol);
}

const std::string& Stkdynamic::getOutVolString()
{
    // Outer volume is not stored but derived from the total and the inner volume: 1000 traded with
    // 400 inner leaves 600.
    return stroutvol = Util::FormatVolumeNoUnit(RecordFormat::difference(vol, innervol));
}

const std::string& Stkdynamic::getXSString()
{
    return strxs = Util::FormatVolumeNoUnit(xs);
}

const std::string& Stkdynamic::getZFString()
{
    // Without a latest price, as before the first trade, the ratio is passed as 0 instead of being
    // worked out from a price of 0.
    const float ratio = newprice > 0 ? RecordFormat::changeRatio(newprice, lastclose) : 0.0f;
    return strzf = RecordFormat::changeRateText(newprice, lastclose, ratio);
}

const std::string& Stkdynamic::getZFStringEx()
{
    const float ratio = newprice > 0 ? RecordFormat::changeRatio(newprice, lastclose) : 0.0f;
    const std::string text = RecordFormat::changeRateText(newprice, lastclose, ratio);
    // The sign is added to the finished text from the same two prices, and the result has its own
    // string, so the plain and signed forms can be held together.
    return strzfEx = RecordFormat::signedText(text, newprice, lastclose);
}

const std::string& Stkdynamic::getZFFString()
{
    return strzff = RecordFormat::amplitudeText(high, low);
}

const std::string& Stkdynamic::getZDString()
{
    // The change goes in as a scaled integer, and digits() tells the formatter where its decimal
    // point belongs.
    return strzd = RecordFormat::changeText(newprice, lastclose, getZFVal(), digits());
}

const std::string& Stkdynamic::getZDStringEx()
{
    const std::string text = RecordFormat::changeText(newprice, lastclose, getZFVal(), digits());
    return strzdEx = RecordFormat::signedText(text, newprice, lastclose);
}

// Turnover of the day divided by the shares traded; the amount is in units of 10,000.
double Stkdynamic::averagePrice() const
{
    // The product is formed in double because volume times unit can exceed 32 bits. With amount
    // 1250, volume 10000 and a unit of 100, 12,500,000 over 1,000,000 shares gives 12.5. A volume
    // or unit of 0 gives 0 and avoids the division.
    const double shares = double(vol) * double(DataEngine::Instance().getSecurityVolUnit());
    return shares == 0.0 ? 0.0 : double(amount) * 10000.0 / shares;
}

const std::string& Stkdynamic::getAvePriceString()
{
    return strave = Util::FormatDStr(float(averagePrice()), width(), digits());
}

const std::string& Stkdynamic::getHSString()
{
    // The divisor is the engine's value, not gb, which only has to be at least 1 for a rate to be
    // shown. A divisor of 0 also yields 0. The result is a fraction: 50 over 1000 gives 0.05.
    const int32_t shares = DataEngine::Instance().getSecurityYPosition();
    const float rate = gb >= 1 && shares != 0 ? float(double(vol) / double(shares)) : 0.0f;
    return strhs = Util::FormatPerWithUnit(rate);
}

int32_t Stkdynamic::getZFVal() const
{
    // An absolute change in scaled price units, not a rate: 1050 against 1000 gives 50.
    return RecordFormat::difference(newprice, lastclose);
}

UIColor Stkdynamic::getNewPriceColor() const
{
    return Util::getColorFromPrice(newprice, lastclose);
}

UIColor Stkdynamic::getHighColor() const
{
    return Util::getColorFromPrice(high, lastclose);
}

UIColor Stkdynamic::getLowColor() const
{
    return Util::getColorFromPrice(low, lastclose);
}

UIColor Stkdynamic::getOpenColor() const
{
    return Util::getColorFromPrice(open, lastclose);
}

UIColor Stkdynamic::getZFColor() const
{
    return getNewPriceColor();
}

UIColor Stkdynamic::getNewPriceColorEx() const
{
    return RecordFormat::exColor(newprice, lastclose);
}

UIColor Stkdynamic::getZFColorEx() const
{
    return getNewPriceColorEx();
}

UIColor Stkdynamic::getZFFColor() const
{
    // The amplitude has no direction of its own, so it follows the latest price's colour.
    return getNewPriceColor();
}

UIColor Stkdynamic::getZDColor() const
{
    return getNewPriceColor();
}

UIColor Stkdynamic::getZDColorEx() const
{
    return getNewPriceColorEx();
}

UIColor Stkdynamic::getShIndexColor() const
{
    // Each market index is judged against its own previous value, not the security's last close.
    return Util::getColorFromPrice(shindex, shindexlast);
}

UIColor Stkdynamic::getSZIndexColor() const
{
    return Util::getColorFromPrice(szindex, szindexlast);
}

// The average price scaled like the prices, so that it compares with the previous close.
UIColor Stkdynamic::getAvePriceColor() const
{
    // averagePrice() is in whole currency units while lastclose is a scaled integer, so 12.5 with
    // 2 digits becomes 1250 before the comparison. The clamp keeps the power between 1 and
    // 1,000,000,000 whatever digit count the engine reports.
    const double scaled = averagePrice() * std::pow(10.0, std::clamp(digits(), 0, 9));
    return Util::getColorFromPrice(RecordFormat::truncated(scaled), lastclose);
}

UIColor Stkdynamic::getLastCloseColor() const
{
    // The close is the reference the other prices are coloured against, so it takes a fixed colour
    // itself.
    return RecordFormat::namedColor("clrPlane");
}

UIColor Stkdynamic::getSHIndexLastColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor Stkdynamic::getSXZIndexLastColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor Stkdynamic::getVolColor() const
{
    return RecordFormat::namedColor("clrligtblue");
}

UIColor Stkdynamic::getXSColor() const
{
    return RecordFormat::namedColor("clrligtblue");
}

UIColor Stkdynamic::getAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}

UIColor Stkdynamic::getGBColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor Stkdynamic::getWBColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor Stkdynamic::getLBColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor Stkdynamic::getHSColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor Stkdynamic::getInnerVOlColor() const
{
    // Inner and outer volume keep the fixed fall and rise colours, whichever way the price has
    // moved.
    return RecordFormat::namedColor("clrFall");
}

UIColor Stkdynamic::getOutVolColor() const
{
    return RecordFormat::namedColor("clrRise");
}
