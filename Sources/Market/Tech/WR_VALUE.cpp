/*
 * Turns the two W&R values into text, built anew at each call.
 */
#include "Market/Tech/WR_VALUE.h"

#include "Util/Util.h"

std::string WR_VALUE::getStrWRVal1() const
{
    return Util::FormatDStr(m_fWRVal1, 8, 2);
}
std::string WR_VALUE::getStrWRVal2() const
{
    return Util::FormatDStr(m_fWRVal2, 8, 2);
}
