#pragma once

#include "Graphics/Geometry.h"

#include <algorithm>
#include <cstdint>

// One point of a chart's selection towards where the finger moved last: forward unless the
// latest position is left of the previous one, kept within -1 (nothing) and `count` (past the
// last point).
inline int32_t stepTowardsMove(int32_t selected, Point previous, Point latest, int32_t count)
{
    const int32_t step = latest.x < previous.x ? -1 : 1;
    return std::clamp(selected + step, -1, std::max(count, -1));
}
