/*
 * Gives a news title the colour registered as clrText.
 */
#include "Market/DataProvider/OpenFundNewsItem.h"

#include "Market/DataProvider/RecordFormat.h"

UIColor OpenFundNewsItem::getTitleColor() const
{
    return RecordFormat::namedColor("clrText");
}
