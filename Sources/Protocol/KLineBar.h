#pragma once

#include <cstddef>
#include <cstdint>

// One K-line bar as the K-line answer carries it. A plain answer body (and a compressed one once
// expanded) is: i8 1 when the bars carry the open position, else 0; i16 the number of bars; the
// bars, oldest first, each its fields below as i32 in this order, the position only with the flag.
struct KLineBar {
    int32_t date = 0;  // yyyymmdd; for minute cycles day << 11 | hour << 6 | minute
    int32_t open = 0;
    int32_t high = 0;
    int32_t low = 0;
    int32_t close = 0;
    int32_t volume = 0;
    int32_t amount = 0;
    int32_t position = 0;
    bool operator==(const KLineBar&) const = default;
};

namespace KLineAnswer {

inline constexpr std::size_t kHeadBytes = 3;

constexpr std::size_t barBytes(bool withPosition)
{
    return withPosition ? 8 * sizeof(int32_t) : 7 * sizeof(int32_t);
}

}  // namespace KLineAnswer
