#pragma once

#include "Market/Tech/FloatLanes.h"

// A float divided by a fixed divisor, to the bit of the float division, through one multiply
// in double precision: a division costs several multiplies, in throughput and on a chain that
// carries from bar to bar.
//
// Why the bits are the same, for a divisor d of at least 1 that some power of two 2^t (t >= 0)
// makes a whole number D = d 2^t below 2^25: around x / d, for a float x, the floats and the
// midpoints between them lie on a grid of spacing g, a power of two no larger than the
// midpoints' spacing around x (x / d is no larger than x), so x / g is a whole number X and
// (x / d) / g = X 2^t / D is either a whole number or at least 1 / D from one. As x / d is
// below 2^24 g, that is at least 2^-24 / D, more than 2^-49, of x / d. A whole number here is
// a float, never a midpoint: a midpoint has one significant bit more than a float, and so has
// its product by D's odd part, which is x times a power of two. The reciprocal and the product
// in double each round by at most 2^-53 of their value, so the product lies closer to x / d
// than any midpoint does, and rounds to the float that the division rounds to.
class ExactQuotient {
public:
    explicit consteval ExactQuotient(double divisor)
        : m_reciprocal(1.0 / divisor)
    {
        double whole = divisor;
        while (whole != static_cast<double>(static_cast<long long>(whole)) && whole < 0x1p25)
            whole *= 2.0;
        if (divisor < 1.0 || whole >= 0x1p25)
            throw "a divisor of at least 1 that a power of two makes a whole number below 2^25";
    }

    float of(float x) const { return static_cast<float>(static_cast<double>(x) * m_reciprocal); }

    // Four floats, each as `of` gives it.
    FloatLanes::Lanes of(FloatLanes::Lanes x) const
    {
        using Doubles = double __attribute__((vector_size(32)));
        return __builtin_convertvector(
            __builtin_convertvector(x, Doubles) * m_reciprocal, FloatLanes::Lanes);
    }

private:
    double m_reciprocal;
};
