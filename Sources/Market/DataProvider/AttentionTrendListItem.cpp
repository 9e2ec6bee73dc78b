/*
 * Formats one trend entry for display: each text accessor rebuilds its string from the raw number,
 * stores it in the item and returns a reference to it. The price texts and the colour also read
 * the engine's current state, so the same item can give another result once that state changes.
 */
#include "Market/DataProvider/AttentionTrendListItem.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Util/Util.h"

namespace {

constexpr int kPriceWidth = 10;
constexpr std::size_t kDateDigits = 8;

}  // namespace

const std::string& AttentionTrendListItem::getDateString()
{
    const std::string whole = std::to_string(date);
    // The sign test catches a negative seven-digit number, whose text is also eight characters:
    // -1234567 is returned whole, while 20150309 gives 03/09.
    if (whole.size() != kDateDigits || whole.front() == '-')
        return strDate = whole;
    return strDate = whole.substr(4, 2) + "/" + whole.substr(6, 2);
}

const std::string& AttentionTrendListItem::getAttentionString()
{
    return strAttention = std::to_string(attention);
}

const std::string& AttentionTrendListItem::getPriceString()
{
    return strPrice = Util::FormatPrice(
               price, kPriceWidth, DataEngine::Instance().attention().attenBitStock);
}

const std::string& AttentionTrendListItem::getPlatePriceString()
{
    return strPlatePrice = Util::FormatPrice(
               price, kPriceWidth, DataEngine::Instance().attention().attentionBit);
}

UIColor AttentionTrendListItem::getPriceColor() const
{
    const Stkdynamic* quote = DataEngine::Instance().security().stk_dynamic.get();
    if (!quote || price == quote->lastclose)
        return UIColor::black();
    return RecordFormat::namedColor(price > quote->lastclose ? "clrRise" : "clrFall");
}
