/*
 * Formats DIF and DEA as stored, without scaling them back to raw prices.
 */
#include "Market/Tech/MACD_VALUE.h"

#include "Util/Util.h"

std::string MACD_VALUE::getDifString() const
{
    return Util::FormatDStr2(dDIF, 5, 2);
}
std::string MACD_VALUE::getDeaString() const
{
    return Util::FormatDStr2(dDEA, 5, 2);
}
