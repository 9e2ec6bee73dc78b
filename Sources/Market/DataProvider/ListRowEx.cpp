/*
 * Builds the texts and colours of a quote row from its raw integers. Prices go through one helper
 * that applies the row's own digits and width. Texts are kept in members, while colours are worked
 * out on each call, the price ones by comparison with the last close. Nothing is cached against
 * the fields, so a changed price shows once the accessor runs again.
 */
#include "Market/DataProvider/ListRowEx.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

std::string ListRowEx::ownPrice(int32_t price) const
{
    // The width follows the security kind and the decimals follow bit: with bit 2, a price of 1234
    // stands for 12.34.
    return Util::FormatPrice(price, Util::GetLenCount(type), bit);
}

const std::string& ListRowEx::getNewPriceString()
{
    return strnewprice = ownPrice(newprice);
}

const std::string& ListRowEx::getLastClosePriceString()
{
    return strlastcloseprice = ownPrice(lastcloseprice);
}

const std::string& ListRowEx::getVolString()
{
    return strvol = Util::FormatVolume(vol);
}

const std::string& ListRowEx::getAmountString()
{
    return stramount = Util::FormatAmount(amount);
}

const std::string& ListRowEx::getHighPriceString()
{
    return strhighprice = ownPrice(highprice);
}

const std::string& ListRowEx::getLowPriceString()
{
    return strlowprice = ownPrice(lowprice);
}

const std::string& ListRowEx::getZFString()
{
    // This test must precede the equality test: a row whose price and last close are both 0 would
    // otherwise read "0.00" instead of "--".
    if (newprice == 0)
        return strzf = "--";
    if (newprice == lastcloseprice)
        return strzf = "0.00";
    // A negative price gets a rate of zero rather than one computed from it.
    return strzf = Util::FormatPer(
               newprice > 0 ? RecordFormat::changeRatio(newprice, lastcloseprice) : 0.0f);
}

const std::string& ListRowEx::getZDString()
{
    // Without a positive price the change is passed as 0; a price of 0 against a close of 1000
    // would otherwise give -1000.
    const int32_t change = newprice > 0 ? RecordFormat::difference(newprice, lastcloseprice) : 0;
    return strzd = RecordFormat::changeText(newprice, lastcloseprice, change, bit);
}

const std::string& ListRowEx::getZFFString()
{
    return strzff = RecordFormat::amplitudeText(highprice, lowprice);
}

UIColor ListRowEx::getStockCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor ListRowEx::getStockNameColor() const
{
    return RecordFormat::namedColor("clrDarkYellowText");
}
UIColor ListRowEx::getNewPriceColor() const
{
    return Util::getColorFromPrice(newprice, lastcloseprice);
}
UIColor ListRowEx::getLaseClosePriceColor() const
{
    return RecordFormat::namedColor("clrPlane");
}
UIColor ListRowEx::getVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}
UIColor ListRowEx::getAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}
UIColor ListRowEx::getHighColor() const
{
    return Util::getColorFromPrice(highprice, lastcloseprice);
}
UIColor ListRowEx::getLowPriceColor() const
{
    return Util::getColorFromPrice(lowprice, lastcloseprice);
}
UIColor ListRowEx::getZFColor() const
{
    return getNewPriceColor();
}
UIColor ListRowEx::getZFFColor() const
{
    // The amplitude has no direction of its own, so it takes the colour of the price's move.
    return getZFColor();
}
UIColor ListRowEx::getZDColor() const
{
    return getZFColor();
}
