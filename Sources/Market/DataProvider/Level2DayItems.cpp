#include "Market/DataProvider/Level2DayItems.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& Level2DayItem::getDateString()
{
    return strdate = Util::FromInteger(date);
}

UIColor Level2DayItem::getDateColor() const
{
    return valueColor();
}

std::string Level2DayItem::ddValueText(float value)
{
    return Util::FormatDStr(value, 6, 3);
}

UIColor Level2DayItem::valueColor()
{
    return RecordFormat::namedColor("clrText");
}

// The value is cut toward zero first, so only its whole part shows.
const std::string& CapitalLineItem::getValueString()
{
    return strvalue = Util::FormatPrice(RecordFormat::truncated(value), 5, 2);
}
