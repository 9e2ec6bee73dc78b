/*
 * Formats one bar's CCI as text afresh on each call, caching nothing.
 */
#include "Market/Tech/CCI_VALUE.h"

#include "Util/Util.h"

std::string CCI_VALUE::getCCIString() const
{
    return Util::FormatDStr2(dCCI, 5, 2);
}
