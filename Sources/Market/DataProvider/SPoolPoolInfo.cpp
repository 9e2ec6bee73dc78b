/*
 * Supplies the colours of pool rows and their membership entries, and the text of a row's high
 * price.
 */
#include "Market/DataProvider/SPoolPoolInfo.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

// The dark red of a membership's entry texts.
constexpr UIColor kEntryRed{147.0f / 255.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

UIColor SPoolPoolInfoSubItem::getInPoolTimeColor() const
{
    return kEntryRed;
}

UIColor SPoolPoolInfoSubItem::getInPoolPriceColor() const
{
    return kEntryRed;
}

UIColor SPoolPoolInfoItem::getNameColor() const
{
    return RecordFormat::namedColor("clrText");
}

const std::string& SPoolPoolInfoItem::getHighPriceString()
{
    // The text is kept in the item, so the returned reference stays valid only as long as the item
    // lives.
    return strhighprice = priceText(highprice);
}

UIColor SPoolPoolInfoItem::getHighPriceColor() const
{
    return Util::getColorFromPrice(highprice, lastclose);
}
