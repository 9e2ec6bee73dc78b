/*
 * Formats the prices and changes of a sector member row, using the digits in bit. Each getter
 * refills its own string. The rate and the signed change both compare newprice with
 * lastcloseprice, and neither computes a change from a price that is not positive.
 */
#include "Market/DataProvider/PlantList.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

#include <cmath>

namespace {

// Sector member lists are narrower than the quote lists.
constexpr int kPriceWidth = 7;

}  // namespace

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

const std::string& PlantList::getZFString()
{
    // No price yet leaves the column blank; an unchanged price gets its fixed text below without
    // reaching FormatPer.
    if (newprice == 0)
        return strzf = "";
    if (newprice == lastcloseprice)
        return strzf = "0.00";
    const float ratio =
        newprice > 0 ? std::fabs(RecordFormat::changeRatio(newprice, lastcloseprice)) : 0.0f;
    return strzf = Util::FormatPer(ratio);
}

const std::string& PlantList::getZDString()
{
    // The change is zeroed without a positive price, but changeText still receives both raw
    // prices.
    const int32_t change = newprice > 0 ? RecordFormat::difference(newprice, lastcloseprice) : 0;
    return strzd = RecordFormat::changeText(newprice, lastcloseprice, change, bit);
}

UIColor PlantList::getLaseClosePriceColor() const
{
    return RecordFormat::namedColor("clrPlane");
}
