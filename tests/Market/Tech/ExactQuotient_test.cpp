#include "Market/Tech/ExactQuotient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The quotient against the float division, bit for bit, over floats of every exponent and
// both signs (a stride through all bit patterns, whose low bits vary too), zeros, subnormals,
// the largest floats and infinities, for divisors whose reciprocals are far from exact: odd
// ones, ones with a power of two in them and one below 2; the four-lane form in every lane.
TEST(ExactQuotient, GivesTheFloatDivisionsBits)
{
    struct Case {
        float divisor;
        ExactQuotient quotient;
    };
    constexpr Case cases[] = {{3.0f, ExactQuotient(3.0)}, {1.5f, ExactQuotient(1.5)},
        {10.0f, ExactQuotient(10.0)}, {13.0f, ExactQuotient(13.0)}, {27.0f, ExactQuotient(27.0)},
        {50.0f, ExactQuotient(50.0)}, {1000.0f, ExactQuotient(1000.0)},
        {16777213.0f, ExactQuotient(16777213.0)}};
    const float edges[] = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(), 1.0f,
        16777215.0f};
    for (const Case& c : cases) {
        const auto expectSame = [&](float x) {
            ASSERT_EQ(
                std::bit_cast<uint32_t>(c.quotient.of(x)), std::bit_cast<uint32_t>(x / c.divisor))
                << x << " / " << c.divisor;
            const FloatLanes::Lanes lanes = c.quotient.of(FloatLanes::Lanes{x, -x, x, -x});
            for (size_t l = 0; l < FloatLanes::kLanes; ++l) {
                ASSERT_EQ(std::bit_cast<uint32_t>(lanes[l]),
                    std::bit_cast<uint32_t>((l % 2 == 0 ? x : -x) / c.divisor))
                    << x << " / " << c.divisor << " in lane " << l;
            }
        };
        for (const float x : edges)
            expectSame(x);
        for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 65521) {
            const float x = std::bit_cast<float>(static_cast<uint32_t>(bits));
            if (!std::isnan(x))
                expectSame(x);
        }
    }
}

}  // namespace
