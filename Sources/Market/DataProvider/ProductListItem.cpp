/*
 * Turns the raw integers of one contract into the texts and colours of its grid cells. Prices go
 * through one helper that applies the row's own digits, while the change, the rate and the price
 * colours measure against reference(). That value is worked out on each call and not stored, so
 * filling in ysettlement later moves them all at once. With ysettlement 0 and lastclose 3480 the
 * row compares with 3480; once ysettlement is 3500 it compares with 3500.
 */
#include "Market/DataProvider/ProductListItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

// The product grid gives every price the same width, whatever the current security.
constexpr int kPriceWidth = 7;

}  // namespace

// Depends on medain, so that field has to be filled before a price text is asked for.
std::string ProductListItem::price(int32_t value) const
{
    return Util::FormatPrice(value, kPriceWidth, medain);
}

const std::string& ProductListItem::getNewPriceString()
{
    return strnewprice = price(newprice);
}

const std::string& ProductListItem::getLastCloseString()
{
    return strlastclose = price(lastclose);
}

const std::string& ProductListItem::getHighPriceString()
{
    return strhighprice = price(highprice);
}

const std::string& ProductListItem::getLowPriceString()
{
    return strlowprice = price(lowprice);
}

const std::string& ProductListItem::getOpenPriceString()
{
    return stropenprice = price(openprice);
}

const std::string& ProductListItem::getSettlementString()
{
    return strsettlement = price(settlement);
}

const std::string& ProductListItem::getYSettlementString()
{
    return strysettlement = price(ysettlement);
}

const std::string& ProductListItem::getVolumeString()
{
    return strvolume = Util::FormatVolume(volume);
}

const std::string& ProductListItem::getAmountString()
{
    return stramount = Util::FormatVolumeNoUnit(amount);
}

const std::string& ProductListItem::getPositionString()
{
    return strposition = Util::FormatVolumeNoUnit(position);
}

const std::string& ProductListItem::getDayDiffString()
{
    return strdaydiff = Util::FormatVolumeNoUnit(RecordFormat::difference(position, yposition));
}

// The grid's column header carries the "%", so the rate shows without one.
const std::string& ProductListItem::getZFString()
{
    const int32_t r = reference();
    // Tested before the equality below: a row whose price and reference are both 0 must show "--"
    // and not "0.00".
    if (newprice == 0)
        return strzf = "--";
    if (newprice == r)
        return strzf = "0.00";
    // A negative price counts as no change, so no ratio is worked out from it.
    return strzf = Util::FormatPer(newprice < 0 ? 0.0f : RecordFormat::changeRatio(newprice, r));
}

const std::string& ProductListItem::getZDString()
{
    const int32_t r = reference();
    // Without a positive price the change is held at 0. Otherwise a row with newprice 0 and a
    // reference of 3500 would seem to have fallen by its whole reference.
    const int32_t d = newprice <= 0 ? 0 : RecordFormat::difference(newprice, r);
    return strzd = RecordFormat::changeText(newprice, r, d, medain);
}

UIColor ProductListItem::getProductCodeColror() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor ProductListItem::getProductNameColor() const
{
    return RecordFormat::namedColor("clrDarkYellowText");
}

UIColor ProductListItem::getNewPriceColor() const
{
    return Util::getColorFromPrice(newprice, reference());
}

UIColor ProductListItem::getHighPriceColor() const
{
    return Util::getColorFromPrice(highprice, reference());
}

UIColor ProductListItem::getLowPriceColor() const
{
    return Util::getColorFromPrice(lowprice, reference());
}

UIColor ProductListItem::getOpenPriceColor() const
{
    return Util::getColorFromPrice(openprice, reference());
}

UIColor ProductListItem::getSettlementColor() const
{
    return Util::getColorFromPrice(settlement, reference());
}

UIColor ProductListItem::getZFColor() const
{
    // Shares the colour of the newest price, as getZDColor does, so the three cells cannot
    // disagree about rise or fall.
    return getNewPriceColor();
}

UIColor ProductListItem::getZDColor() const
{
    return getNewPriceColor();
}

UIColor ProductListItem::getDayDiffColor() const
{
    // Borrows the price comparison for open interest: the day's position is measured against
    // yposition, not against reference().
    return Util::getColorFromPrice(position, yposition);
}

// lastclose and ysettlement are the values reference() picks from, so both take a fixed colour
// instead of a rise-or-fall one.
UIColor ProductListItem::getLastCloseColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor ProductListItem::getYSettlementColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor ProductListItem::getPositionColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor ProductListItem::getVolumeColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor ProductListItem::getAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}
