/*
 * Formats the 7-day and 30-day figures into strings the row itself owns and returns references to
 * them, so a returned text is valid only while its row lives. The colours never look at the
 * figures, so a fall looks the same as a rise.
 */
#include "Market/DataProvider/PlantListEx.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

const std::string& PlantListEx::getDiffer7String()
{
    return strdiffer7 = Util::FormatIntPer(differ7);
}

const std::string& PlantListEx::getHs7String()
{
    return strhs7 = Util::FormatIntPer(hs7);
}

const std::string& PlantListEx::getDiffer30String()
{
    return strdiffer30 = Util::FormatIntPer(differ30);
}

const std::string& PlantListEx::getHs30String()
{
    return strhs30 = Util::FormatIntPer(hs30);
}

UIColor PlantListEx::getDiffer7Color() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor PlantListEx::getHs7Color() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor PlantListEx::getDiffer30Color() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor PlantListEx::getHs30Color() const
{
    return RecordFormat::namedColor("clrText");
}
