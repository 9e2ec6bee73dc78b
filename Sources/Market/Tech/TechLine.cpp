#include "Market/Tech/TechLine.h"

void TechLine::calculate(const PriceColumns&)
{
}

void TechLine::refreshNewest(const PriceColumns&)
{
}

// Counted on the results rather than on the shared bar array, which the engine may have grown
// in place since the calculation: the window never reaches past what was computed. A negative
// count or offset names no window.
std::optional<size_t> TechLine::windowStart(size_t held, int32_t count, int32_t offset)
{
    if (held == 0 || count < 0 || offset < 0)
        return std::nullopt;
    const uint64_t needed = static_cast<uint64_t>(count) + static_cast<uint64_t>(offset);
    if (held < needed)
        return std::nullopt;
    return held - static_cast<size_t>(needed);
}
