#include "Market/DataProvider/PlantList.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

#include <cmath>

namespace {

// Sector member lists are narrower than the quote lists.
constexpr int kPriceWidth = 7;

UIColor named(const char* key)
{
    return RecordFormat::namedColor(key);
}

} // namespace

const std::string& PlantList::getNewPriceString()
{
    return strnewprice = Util::FormatPrice(newprice, kPriceWidth, bit);
}

const std::string& PlantList::getLastClosePriceString()
{
    return strlastcloseprice = Util::FormatPrice(lastcloseprice, kPriceWidth, bit);
}

const std::string& PlantList::getHighPriceString()
{
    return strhighprice = Util::FormatPrice(highprice, kPriceWidth, bit);
}

const std::string& PlantList::getLowPriceString()
{
    return strlowprice = Util::FormatPrice(lowprice, kPriceWidth, bit);
}

const std::string& PlantList::getVolString()
{
    return strvol = Util::FormatVolume(vol);
}

const std::string& PlantList::getAmountString()
{
    return stramount = Util::FormatAmount(amount);
}

const std::string& PlantList::getZFString()
{
    if (newprice == 0)
        return strzf = "";
    if (newprice == lastcloseprice)
        return strzf = "0.00";
    const float ratio = newprice > 0 ? std::fabs(RecordFormat::changeRatio(newprice, lastcloseprice)) : 0.0f;
    return strzf = Util::FormatPer(ratio);
}

// No list shows a sector row's amplitude; it reads as a quote row's does, never negative, and
// shows no value without a low to divide by.
const std::string& PlantList::getZFFString()
{
    return strzff = highprice > 0 ? RecordFormat::amplitudeText(highprice, lowprice) : Util::FormatPer(0.0f);
}

const std::string& PlantList::getZDString()
{
    const int32_t change = newprice > 0 ? RecordFormat::difference(newprice, lastcloseprice) : 0;
    return strzd = RecordFormat::changeText(newprice, lastcloseprice, change, bit);
}

UIColor PlantList::getStockCodeColor() const { return named("clrText"); }
UIColor PlantList::getStockNameColor() const { return named("clrDarkYellowText"); }
UIColor PlantList::getNewPriceColor() const { return Util::getColorFromPrice(newprice, lastcloseprice); }
UIColor PlantList::getLaseClosePriceColor() const { return named("clrPlane"); }
UIColor PlantList::getHighColor() const { return Util::getColorFromPrice(highprice, lastcloseprice); }
UIColor PlantList::getLowPriceColor() const { return Util::getColorFromPrice(lowprice, lastcloseprice); }
UIColor PlantList::getVolColor() const { return named("clrVol"); }
UIColor PlantList::getAmountColor() const { return named("clrAmount"); }
UIColor PlantList::getZFColor() const { return getNewPriceColor(); }
UIColor PlantList::getZFFColor() const { return getZFColor(); }
UIColor PlantList::getZDColor() const { return getZFColor(); }
