/*
 * Formats a stock's index contribution and change rate, and picks their colours.
 */
#include "Market/DataProvider/IndexGXItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& IndexGXItem::getBitString()
{
    return strbit = Util::FormatDStr(float(bit) / 100.0f, 5, 2);
}

const std::string& IndexGXItem::getValueString()
{
    return strvalue = Util::FormatPer(float(value) / 10000.0f);
}

UIColor IndexGXItem::getCodeColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor IndexGXItem::getNameColor() const
{
    return RecordFormat::namedColor("clrDarkYellowText");
}

UIColor IndexGXItem::getBitColor() const
{
    // Zero as the reference makes the sign decide: a bit of -250, or -2.50 points, is coloured as
    // a fall.
    return Util::getColorFromPrice(bit, 0);
}

UIColor IndexGXItem::getValueColor() const
{
    return getBitColor();
}
