/*
 * Formats the three RSI values with the same arguments, so their texts share one form.
 */
#include "Market/Tech/RSI_VALUE.h"

#include "Util/Util.h"

std::string RSI_VALUE::getRsi1String() const
{
    return Util::FormatDStr2(dRSI1, 5, 2);
}
std::string RSI_VALUE::getRsi2String() const
{
    return Util::FormatDStr2(dRSI2, 5, 2);
}
std::string RSI_VALUE::getRsi3String() const
{
    return Util::FormatDStr2(dRSI3, 5, 2);
}
