/*
 * Turns both values into text through one formatter with the same settings.
 */
#include "Market/Tech/DMA_VALUE.h"

#include "Util/Util.h"

std::string DMA_VALUE::getStrDDDVal() const
{
    return Util::FormatDStr(m_fDDDVal, 8, 2);
}
std::string DMA_VALUE::getStrAMAVal() const
{
    return Util::FormatDStr(m_fAMAVal, 8, 2);
}
