/*
 * Supplies the texts and colours that do not depend on a list's price width: volume, amount and
 * amplitude as text, and a colour for each column. The texts are stored in members and returned by
 * reference, so a later call of the same accessor changes what an earlier reference shows.
 */
#include "Market/DataProvider/ListRowHead.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& ListRowHead::getVolString()
{
    return strvol = Util::FormatVolume(vol);
}

const std::string& ListRowHead::getAmountString()
{
    return stramount = Util::FormatAmount(amount);
}

// The amplitude of a row with a high but no low would divide by zero; it shows no value.
const std::string& ListRowHead::getZFFString()
{
    return strzff = highprice > 0 ? RecordFormat::amplitudeText(highprice, lowprice)
                                  : Util::FormatPer(0.0f);
}

UIColor ListRowHead::getStockCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor ListRowHead::getStockNameColor() const
{
    return RecordFormat::namedColor("clrDarkYellowText");
}
UIColor ListRowHead::getNewPriceColor() const
{
    // The last close is the reference for the new, high and low prices alike, so one row can show
    // them in different colours.
    return Util::getColorFromPrice(newprice, lastcloseprice);
}
UIColor ListRowHead::getHighColor() const
{
    return Util::getColorFromPrice(highprice, lastcloseprice);
}
UIColor ListRowHead::getLowPriceColor() const
{
    return Util::getColorFromPrice(lowprice, lastcloseprice);
}
UIColor ListRowHead::getVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}
UIColor ListRowHead::getAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}
UIColor ListRowHead::getZFColor() const
{
    // Rate, amplitude and change all end here, so a different rule for the new price recolours
    // those three columns too.
    return getNewPriceColor();
}
UIColor ListRowHead::getZFFColor() const
{
    return getZFColor();
}
UIColor ListRowHead::getZDColor() const
{
    return getZFColor();
}
