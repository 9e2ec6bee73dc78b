#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Four floats that one instruction works on together. Each lane does exactly the float steps
// a single value would, so a result computed in a lane is the same to the bit as the scalar
// one: lanes only let independent divisions and chains share instructions.
namespace FloatLanes {

using Lanes = float __attribute__((vector_size(16)));
using LaneBits = int32_t __attribute__((vector_size(16)));
constexpr size_t kLanes = 4;

inline Lanes lanesAt(const float* values)
{
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

// The four lanes added in pairs.
inline float sumOf(Lanes lanes)
{
    return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
}

// The same float to the bit: -0 is not 0, and a NaN is its own bits.
inline bool sameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// `mask` lanes of all ones take `yes`, lanes of zeros `no`.
inline Lanes select(LaneBits mask, Lanes yes, Lanes no)
{
    return reinterpret_cast<Lanes>(
        (reinterpret_cast<LaneBits>(yes) & mask) | (reinterpret_cast<LaneBits>(no) & ~mask));
}

}  // namespace FloatLanes
