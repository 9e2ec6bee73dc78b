/*
 * Formats one rate with its own digit count into a string the record keeps, and gives name and
 * value one named colour.
 */
#include "Market/DataProvider/RMBRateItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& RMBRateItem::getValueString()
{
    constexpr int kWidth = 7;
    return strValue = Util::FormatPrice(value, kWidth, bit);
}

UIColor RMBRateItem::getNameColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor RMBRateItem::getValueColor() const
{
    return RecordFormat::namedColor("clrText");
}
