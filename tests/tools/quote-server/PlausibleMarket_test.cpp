#include "quote-server/answers/PlausibleMarket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

// A day told before the close: every security's points run from 09:30 to the clock's minute and
// stop there, the lunch break left out.
TEST(PlausibleMarket, TheDaySoFarEndsAtTheClock)
{
    struct Case {
        int32_t clock;
        std::size_t points;
    };
    for (const Case& c : {Case{PlausibleMarket::kMidday, 121}, Case{945, 16}, Case{1301, 122},
             Case{PlausibleMarket::kClose, 241}}) {
        for (const uint32_t seed : {PlausibleMarket::kDefaultSeed, 7u}) {
            const PlausibleMarket market({.seed = seed, .clock = c.clock});
            for (const Security& security : market.securities()) {
                SCOPED_TRACE(security.code + " at " + std::to_string(c.clock));
                ASSERT_EQ(security.day.size(), c.points);
                EXPECT_EQ(security.day.front().time, 930);
                EXPECT_EQ(security.day.back().time, c.clock);
            }
        }
    }
}

// Before the open nothing has traded: no minute point, and a price, open, high, low, average and
// volume of 0 beside the previous close.
TEST(PlausibleMarket, BeforeTheOpenEverySecurityHasOnlyItsPreviousClose)
{
    for (const int32_t clock : {900, 920, 929}) {
        for (const uint32_t seed : {PlausibleMarket::kDefaultSeed, 7u}) {
            const PlausibleMarket market({.seed = seed, .clock = clock});
            for (const Security& security : market.securities()) {
                SCOPED_TRACE(security.code + " at " + std::to_string(clock));
                EXPECT_TRUE(security.day.empty());
                EXPECT_GT(security.lastclose, 0);
                const PlausibleMarket::Minute& latest = security.latest();
                EXPECT_EQ(latest.price, 0);
                EXPECT_EQ(latest.volume, 0);
                EXPECT_EQ(latest.average, 0);
                EXPECT_EQ(security.open(), 0);
                EXPECT_EQ(security.high(), 0);
                EXPECT_EQ(security.low(), 0);
                EXPECT_EQ(security.change(), 0);
                EXPECT_EQ(security.amount, 0);
            }
        }
    }
}

// The market of the second walk of scripts/test (seed 4) is one a walk fitted to the default
// market trips on: its Shanghai list fits on one page, and its first two contracts share the
// six characters the keypad takes.
TEST(PlausibleMarket, TheSecondWalksMarketHasAOnePageListAndContractsSharingTheirStart)
{
    constexpr std::size_t kRowsPerPage = 20;
    constexpr std::size_t kTypedCharacters = 6;
    const PlausibleMarket market({.seed = 4});
    EXPECT_LE(market.shanghaiListRows(), kRowsPerPage);
    std::vector<std::string> contracts;
    for (const Security& security : market.securities()) {
        if (security.futures())
            contracts.push_back(security.code);
    }
    ASSERT_GE(contracts.size(), 2u);
    EXPECT_EQ(contracts[0].substr(0, kTypedCharacters), contracts[1].substr(0, kTypedCharacters));
}
