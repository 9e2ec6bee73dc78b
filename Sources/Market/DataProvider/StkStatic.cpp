/*
 * Formats the share capital and the two price limits of a static record and picks their colours.
 * Unlike the live quote, it takes price width and digits from the record's own fields, so a record
 * reads correctly whichever security the engine is showing.
 */
#include "Market/DataProvider/StkStatic.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& StkStatic::getZGBString()
{
    return strzgb = Util::FormatVolume(zgb);
}

const std::string& StkStatic::getStopPriceString()
{
    // Both type and bit must be filled in before this runs, since they decide the layout.
    return strstopprice = Util::FormatPrice(stopprice, Util::GetLenCount(type), bit);
}

const std::string& StkStatic::getStopFallString()
{
    return strstopfall = Util::FormatPrice(stopfall, Util::GetLenCount(type), bit);
}

UIColor StkStatic::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor StkStatic::getNameColor() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor StkStatic::getAHColor() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor StkStatic::getZGBColor() const
{
    return RecordFormat::namedColor("clrVol");
}
UIColor StkStatic::getStopPriceColor() const
{
    return RecordFormat::namedColor("clrRise");
}
UIColor StkStatic::getStopFallColor() const
{
    return RecordFormat::namedColor("clrFall");
}
