/*
 * Formats the three deviations of one bar as texts, all with the same arguments 5 and 2.
 */
#include "Market/Tech/BIAS_VALUE.h"

#include "Util/Util.h"

std::string BIAS_VALUE::getBias1String() const
{
    return Util::FormatDStr2(dBIAS1, 5, 2);
}
std::string BIAS_VALUE::getBias2String() const
{
    return Util::FormatDStr2(dBIAS2, 5, 2);
}
std::string BIAS_VALUE::getBias3String() const
{
    return Util::FormatDStr2(dBIAS3, 5, 2);
}
