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
// Four 32-bit integers whose sums are taken to 2^32.
using Words = uint32_t __attribute__((vector_size(16)));
constexpr size_t kLanes = 4;

inline Lanes lanesAt(const float* values)
{
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

// Four signed 32-bit integers from memory.
inline LaneBits laneBitsAt(const int32_t* values)
{
    LaneBits lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

// Four 32-bit values, signed or not, as their bits.
inline Words wordsAt(const void* values)
{
    Words words;
    std::memcpy(&words, values, sizeof words);
    return words;
}

// Four running sums: each lane plus the lanes before it plus `before`, the sum before the first
// lane, which then holds the last of the four in every lane. The chain from one four to the
// next is a single add.
template <typename Integers> Integers runningSums(Integers four, Integers& before)
{
    four += __builtin_shufflevector(four, Integers{}, 4, 0, 1, 2);
    four += __builtin_shufflevector(four, Integers{}, 4, 4, 0, 1);
    four += before;
    before = __builtin_shufflevector(four, four, 3, 3, 3, 3);
    return four;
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
