/*
 * Gives the fund's code and its name the same named text colour.
 */
#include "Market/DataProvider/OpenFundStatic.h"

#include "Market/DataProvider/RecordFormat.h"

UIColor OpenFundStatic::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor OpenFundStatic::getNameColor() const
{
    return RecordFormat::namedColor("clrText");
}
