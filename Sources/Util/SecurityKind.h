#pragma once

#include <cstdint>

// The security kinds as the quote server numbers them (the 32-bit `type` of static records and
// search entries). Only the kinds the client treats apart are listed: the index, the three
// futures kinds, and the kinds priced with more than two decimals (named by their decimals, as
// nothing else sets them apart). Any other number is a stock-like kind and is kept as it came.
enum class SecurityKind : int32_t {
    Index = 0,
    ThreeDecimals1 = 1,
    FourDecimals2 = 2,
    Futures7 = 7,
    Futures8 = 8,
    ThreeDecimals14 = 14,
    ThreeDecimals16 = 16,
    Futures17 = 17,
};

// The kind of a number read from the wire or a record; an unlisted number stays as it is.
constexpr SecurityKind securityKind(int32_t wireValue)
{
    return static_cast<SecurityKind>(wireValue);
}

constexpr bool isFuturesKind(SecurityKind kind)
{
    return kind == SecurityKind::Futures7 || kind == SecurityKind::Futures8 ||
        kind == SecurityKind::Futures17;
}

constexpr bool isIndexKind(SecurityKind kind)
{
    return kind == SecurityKind::Index;
}
