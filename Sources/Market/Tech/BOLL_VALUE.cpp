/*
 * Renders one band's price in the security's width and digits.
 */
#include "Market/Tech/BOLL_VALUE.h"

#include "Util/Util.h"

std::string BOLL_VALUE::bandText(float value, PriceFormat format)
{
    return Util::FormatDStr(value, format.width, format.digits);
}
