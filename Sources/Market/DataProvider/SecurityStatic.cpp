/*
 * Formats the static record of a security from its own fields, without asking the engine. Prices
 * go through ownPrice(), so type and median must be set before a price text is asked for. Each
 * text is stored in the record and returned by reference, so the result must not outlive the
 * record.
 */
#include "Market/DataProvider/SecurityStatic.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

std::string SecurityStatic::ownPrice(int32_t price) const
{
    return Util::FormatPrice(price, Util::GetLenCount(type), median);
}

const std::string& SecurityStatic::getLastCloseString()
{
    return strlastclose = ownPrice(lastclose);
}

const std::string& SecurityStatic::getStopPriceString()
{
    return strstopprice = ownPrice(stopprice);
}

const std::string& SecurityStatic::getStopFallString()
{
    return strstopfall = ownPrice(stopfall);
}

const std::string& SecurityStatic::getYPositionString()
{
    // Formatted as a volume, so median does not apply.
    return stryposition = Util::FormatVolume(yposition);
}

const std::string& SecurityStatic::getTotalEquityString()
{
    return strtotalequity = ownPrice(totalequity);
}

UIColor SecurityStatic::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor SecurityStatic::getNameColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor SecurityStatic::getLastCloseColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor SecurityStatic::getStopPriceColor() const
{
    // Compared with this record's own lastclose, not with totalequity, even for futures.
    return Util::getColorFromPrice(stopprice, lastclose);
}

UIColor SecurityStatic::getStopFallColor() const
{
    return Util::getColorFromPrice(stopfall, lastclose);
}

UIColor SecurityStatic::getYPositionColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor SecurityStatic::getTotalEquityColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}
