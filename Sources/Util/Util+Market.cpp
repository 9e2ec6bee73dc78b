/*
 * Turns market prefixes into numbers, and market numbers and security kinds into price decimals,
 * text widths and day lengths. Input that no case matches falls to a default instead of failing.
 */
#include "Util/Util.h"

#include "Util/SecurityKind.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, int>, 13> kMarkets{{
    {"SH", 1},
    {"SZ", 2},
    {"HK", 3},
    {"IX", 4},
    {"CK", 5},
    {"FE", 6},
    {"OF", 7},
    {"BI", 8},
    {"SF", 9},
    {"SC", 10},
    {"ZC", 11},
    {"DC", 12},
    {"SG", 13},
}};

// These must stay equal to the HK, IX and SF numbers in kMarkets, because nothing ties them
// together at compile time.
constexpr int kMarketHK = 3;
constexpr int kMarketIX = 4;
constexpr int kMarketSF = 9;

}  // namespace

int Util::converMarket(std::string_view market)
{
    for (const auto& [prefix, number] : kMarkets) {
        if (prefix == market)
            return number;
    }
    return 0;
}

bool Util::isShanghaiOrShenzhen(std::string_view code)
{
    // A code shorter than two characters is looked up as it stands and gives market 0, since
    // substr shortens its count.
    const int market = converMarket(code.substr(0, 2));
    return market == 1 || market == 2;
}

int Util::GetDigCount(int type)
{
    switch (securityKind(type)) {
    case SecurityKind::ThreeDecimals1:
    case SecurityKind::ThreeDecimals14:
    case SecurityKind::ThreeDecimals16: return 3;
    case SecurityKind::FourDecimals2: return 4;
    default: return 2;
    }
}

int Util::GetLenCount(int type)
{
    const SecurityKind kind = securityKind(type);
    return isIndexKind(kind) || isFuturesKind(kind) ? 8 : 7;
}

int Util::getMinLen(int market)
{
    return market == kMarketHK ? 301 : 241;
}

int Util::getMinLenEX(int market, int type)
{
    if (market == kMarketSF)
        return 271;
    if (market == kMarketIX && securityKind(type) == SecurityKind::Futures17)
        return 202;
    return 241;
}

int Util::getVolBit(int)
{
    return 1000;
}
