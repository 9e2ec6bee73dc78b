/*
 * Formats K, D and J with the same arguments, anew at each call.
 */
#include "Market/Tech/KDJ_VALUE.h"

#include "Util/Util.h"

std::string KDJ_VALUE::getKString() const
{
    return Util::FormatDStr2(K, 5, 2);
}
std::string KDJ_VALUE::getDString() const
{
    return Util::FormatDStr2(D, 5, 2);
}
std::string KDJ_VALUE::getJString() const
{
    return Util::FormatDStr2(J, 5, 2);
}
