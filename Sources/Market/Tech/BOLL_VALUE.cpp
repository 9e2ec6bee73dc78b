#include "Market/Tech/BOLL_VALUE.h"

#include "Util/Util.h"

std::string BOLL_VALUE::bandText(float value)
{
    return Util::FormatDStr(
        value, Util::GetLenCount(Util::getSecurityType()), Util::getSecurityBit());
}
