#include "quote-server/answers/PlausibleMarket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using Security = PlausibleMarket::Security;

std::set<std::string> codesWhere(const PlausibleMarket& market, bool (Security::*kind)() const)
{
    std::set<std::string> codes;
    for (const Security& security : market.securities()) {
        if ((security.*kind)())
            codes.insert(security.code);
    }
    return codes;
}

}  // namespace

// The default market holds shares of both kinds and keeps its first share, the one the tour's
// pictures show first.
TEST(PlausibleMarket, TheDefaultMarketHoldsSharesOfBothKinds)
{
    const PlausibleMarket market({});
    std::set<int> kinds;
    for (const Security& security : market.securities()) {
        if (security.share())
            kinds.insert(security.type);
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 3}));
    EXPECT_EQ(*codesWhere(market, &Security::share).begin(), "SH600000");
    EXPECT_EQ(market.shanghaiListRows(), 45u);
}

// Another seed plays another market around the same indexes: none of the default market's shares
// or contracts, contracts still of the two futures classes, every sector member one of its shares.
TEST(PlausibleMarket, AnotherSeedPlaysAnotherMarket)
{
    const PlausibleMarket usual({});
    const PlausibleMarket other({.seed = 7});
    EXPECT_EQ(other.shanghaiIndex().code, usual.shanghaiIndex().code);
    EXPECT_EQ(other.shenzhenIndex().code, usual.shenzhenIndex().code);
    for (auto kind : {&Security::share, &Security::futures}) {
        const std::set<std::string> otherCodes = codesWhere(other, kind);
        EXPECT_FALSE(otherCodes.empty());
        for (const std::string& code : codesWhere(usual, kind))
            EXPECT_EQ(otherCodes.count(code), 0u) << code;
    }
    for (const std::string& code : codesWhere(other, &Security::futures))
        EXPECT_TRUE(code.starts_with("SCRB") || code.starts_with("DCM")) << code;
    for (const PlausibleMarket::Sector& sector : other.sectors()) {
        for (const std::string& member : sector.members)
            EXPECT_NE(other.findShare(member), nullptr) << member;
    }
    EXPECT_NE(other.shanghaiListRows(), usual.shanghaiListRows());
}

// A day told at mid-day: every security's points run from 09:30 to 11:30 and stop there.
TEST(PlausibleMarket, AMorningOnlyDayEndsAtMidday)
{
    for (const uint32_t seed : {PlausibleMarket::kDefaultSeed, 7u}) {
        const PlausibleMarket market({.seed = seed, .morningOnly = true});
        for (const Security& security : market.securities()) {
            SCOPED_TRACE(security.code);
            ASSERT_EQ(security.day.size(), 121u);
            EXPECT_EQ(security.day.front().time, 930);
            EXPECT_EQ(security.day.back().time, 1130);
        }
    }
}
