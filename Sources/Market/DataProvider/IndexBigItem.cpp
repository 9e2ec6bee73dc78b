/*
 * Gives one large trade its texts and colours, with LargeTradeKind deciding both for the kind of
 * trade.
 */
#include "Market/DataProvider/IndexBigItem.h"

#include "Market/DataProvider/LargeTradeKind.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& IndexBigItem::getTypeString()
{
    const char* text = LargeTradeKind::text(type);
    // An unknown kind yields a null pointer, which must not be assigned to a std::string, so it
    // becomes an empty text.
    return strtype = text ? text : "";
}

const std::string& IndexBigItem::getTimeString()
{
    return strtime = RecordFormat::timeText(time);
}

const std::string& IndexBigItem::getVolString()
{
    return strvol = Util::FormatVolume(vol);
}

UIColor IndexBigItem::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor IndexBigItem::getNameColor() const
{
    return RecordFormat::namedColor("clrDarkYellowText");
}

std::optional<UIColor> IndexBigItem::getTypeColor() const
{
    // Tests the same lookup as getTypeString, so text and colour agree on which kinds are known.
    if (!LargeTradeKind::text(type))
        return std::nullopt;
    return LargeTradeKind::color(type);
}

UIColor IndexBigItem::getTimeColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor IndexBigItem::getVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}
