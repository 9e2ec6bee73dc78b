#include "Market/Tech/MA_VALUE.h"

#include "Util/Util.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::optional<UIColor> lineColor(const char* key)
{
    return ColorConstant::Instance().getColorWith(key);
}

}  // namespace

// Rounded half up to whole raw units first, so the text never shows a fraction of the
// smallest price step. Averages of extreme prices are held to the integer range rather than
// overflowing the conversion.
std::string MA_VALUE::priceText(float average, PriceFormat format)
{
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    const double rounded = std::clamp(static_cast<double>(average) + 0.5, lowest, highest);
    return Util::FormatPrice(static_cast<int>(rounded), format.width, format.digits);
}

std::optional<UIColor> MA_VALUE::getMa1Color()
{
    return lineColor("clrLine2");
}
std::optional<UIColor> MA_VALUE::getMa2Color()
{
    return lineColor("clrLine3");
}
std::optional<UIColor> MA_VALUE::getMa3Color()
{
    return lineColor("clrLine4");
}
std::optional<UIColor> MA_VALUE::getMa4Color()
{
    return lineColor("clrLine1");
}
