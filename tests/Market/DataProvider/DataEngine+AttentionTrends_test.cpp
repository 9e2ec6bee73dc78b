/*
 * Checks how attention trend answers for a stock and for a sector end up in the engine's attention
 * state. A full answer replaces the list, while an incremental one is merged into it by date; both
 * bring a new header. The first tests hand bodies straight to the parsers with the merge flag
 * chosen by hand. The later ones go through the request queue and the receive path, where the
 * request kind carried by the packet makes that choice.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/ListeningEngineTest.h"
#include "Market/DataProvider/Lists/AttentionFamily.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/MarkAnswerFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fx = MarkAnswerFixtures;
namespace fund = FundAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using Triples = std::vector<fx::Triple>;

class AttentionTrends : public ListeningEngineTest {
protected:
    // With merge false the answer replaces what is held; with merge true it is worked into the
    // held list by date.
    bool stock(const Bytes& body, bool merge)
    {
        return AttentionFamily::of(*e).parseAttentionTrendStock(
            body.data(), int(body.size()), merge);
    }
    bool plate(const Bytes& body, bool merge)
    {
        return AttentionFamily::of(*e).parseAttentionTrendPlate(
            body.data(), int(body.size()), merge);
    }
    // Copies the held points into plain triples of date, attention and price, the order the
    // fixtures use, so whole lists compare with one check.
    static Triples points(const DataEngine::RefList<AttentionTrendListItem>& list)
    {
        Triples held;
        for (const auto& point : list)
            held.push_back({point->date, point->attention, point->price});
        return held;
    }
    // Joins the list and its header values in one string, so a refused answer that changed any of
    // them shows up in a single comparison.
    std::string heldStock() const
    {
        return fund::heldState(e->attention().stockAttentionTrendList) + " " +
            std::to_string(e->attention().attenBitStock) + " " +
            std::to_string(e->attention().attenSortId);
    }
    std::string heldPlate() const
    {
        return fund::heldState(e->attention().plantAttentionTrendList) + " " +
            e->attention().attentionPlantCode + " " + e->attention().attentionPlantName + " " +
            std::to_string(e->attention().attentionBit);
    }
};

TEST_F(AttentionTrends, AFullAnswerReplacesTheListAndItsHeader)
{
    ASSERT_TRUE(stock(fx::stockTrend(2, 15, fx::days(26)), false));
    // The second answer is shorter than the first, so points left over from the 26 would be
    // noticed.
    ASSERT_TRUE(stock(fx::stockTrend(2, 15, fx::days(3, 5)), false));
    EXPECT_EQ(points(e->attention().stockAttentionTrendList), fx::days(3, 5));
    EXPECT_EQ(e->attention().attenBitStock, 2);
    EXPECT_EQ(e->attention().attenSortId, 15);

    ASSERT_TRUE(plate(fx::plateTrend("BK202", "酿酒", 2, fx::days(4)), false));
    EXPECT_EQ(points(e->attention().plantAttentionTrendList), fx::days(4));
    EXPECT_EQ(e->attention().attentionPlantCode, "BK202");
    EXPECT_EQ(e->attention().attentionPlantName, "酿酒");
    EXPECT_EQ(e->attention().attentionBit, 2);

    // An answer without points is still a full answer: it empties the list and its header is
    // taken, with negative values kept as they are.
    ASSERT_TRUE(stock(fx::stockTrend(-1, -3, {}), false));
    EXPECT_TRUE(e->attention().stockAttentionTrendList.empty());
    EXPECT_EQ(e->attention().attenBitStock, -1);
    EXPECT_EQ(e->attention().attenSortId, -3);
}

// A refresh rewrites the points of the dates it carries; a new day is added, never written over
// the day before.
TEST_F(AttentionTrends, AnIncrementalAnswerRewritesItsDatesAndAppendsNewDays)
{
    struct Case {
        const char* name;
        int held;
        Triples answer;
        Triples expectedTail;  // the last points held afterwards
        size_t expectedCount;
    };
    // The 26 held days end with 20120325 (124, 1024) and 20120326 (125, 1025). An answer for
    // 20120326 rewrites the last point and the count stays 26; one for 20120327 is appended and
    // makes 27. A date before the oldest held point is dropped, so three points stay three.
    const Case cases[] = {
        {"the newest day again", 26, {{20120326, 900, 2000}},
            {{20120325, 124, 1024}, {20120326, 900, 2000}}, 26},
        {"the two newest days", 26, {{20120325, 800, 1900}, {20120326, 900, 2000}},
            {{20120325, 800, 1900}, {20120326, 900, 2000}}, 26},
        {"a new day", 26, {{20120327, 900, 2000}}, {{20120326, 125, 1025}, {20120327, 900, 2000}},
            27},
        {"the newest and a new day", 26, {{20120326, 800, 1900}, {20120327, 900, 2000}},
            {{20120326, 800, 1900}, {20120327, 900, 2000}}, 27},
        {"a day older than any held", 3, {{20120228, 900, 2000}}, fx::days(3), 3},
        {"nothing held", 0, {{20120327, 900, 2000}}, {{20120327, 900, 2000}}, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(stock(fx::stockTrend(2, 15, fx::days(c.held)), false)) << c.name;
        // The first point is remembered by pointer, or as null when nothing is held, to show that
        // a merge keeps the existing point objects instead of building a new list.
        const auto first = e->attention().stockAttentionTrendList.empty()
            ? nullptr
            : e->attention().stockAttentionTrendList.front();
        // The header differs from the held one (3 and 9 against 2 and 15), because a merge must
        // take the new header too.
        ASSERT_TRUE(stock(fx::stockTrend(3, 9, c.answer), true)) << c.name;
        const Triples held = points(e->attention().stockAttentionTrendList);
        ASSERT_EQ(held.size(), c.expectedCount) << c.name;
        EXPECT_EQ(
            Triples(held.end() - std::ptrdiff_t(c.expectedTail.size()), held.end()), c.expectedTail)
            << c.name;
        EXPECT_TRUE(first == nullptr || e->attention().stockAttentionTrendList.front() == first)
            << c.name;
        EXPECT_EQ(e->attention().attenBitStock, 3) << c.name;
        EXPECT_EQ(e->attention().attenSortId, 9) << c.name;
    }

    ASSERT_TRUE(plate(fx::plateTrend("BK201", "银行", 2, fx::days(26)), false));
    ASSERT_TRUE(plate(fx::plateTrend("BK201", "银行", 2, {{20120327, 5, 6}}), true));
    EXPECT_EQ(e->attention().plantAttentionTrendList.size(), 27u);
    // Index 25 was the last point before the merge; it still has its own date, so the new day went
    // behind it.
    EXPECT_EQ(e->attention().plantAttentionTrendList[25]->date, 20120326);
}

TEST_F(AttentionTrends, CutAnswersLeaveEverythingAsItWas)
{
    ASSERT_TRUE(stock(fx::stockTrend(2, 15, fx::days(3)), false));
    ASSERT_TRUE(plate(fx::plateTrend("BK203", "保险", 2, fx::days(3)), false));
    // Both modes are tried, since a merge that wrote points as it read them could leave a
    // half-applied answer behind even if a full replacement did not.
    for (const bool merge : {false, true}) {
        fund::expectEveryPrefixRefused(
            "stock", [&](const Bytes& body) { return stock(body, merge); },
            fx::stockTrend(1, 7, fx::days(2, 3)), [&] { return heldStock(); });
        fund::expectEveryPrefixRefused(
            "plate", [&](const Bytes& body) { return plate(body, merge); },
            fx::plateTrend("BK201", "银行", 1, fx::days(2, 3)), [&] { return heldPlate(); });
    }
    EXPECT_EQ(points(e->attention().stockAttentionTrendList), fx::days(3));
}

TEST_F(AttentionTrends, TheSectorNameIsKeptWithinItsFieldAndMustBeText)
{
    std::string longName;
    for (int i = 0; i < 100; ++i)
        longName += "银";  // 300 bytes
    ASSERT_TRUE(plate(fx::plateTrend("BK201", longName, 2, fx::days(1)), false));
    // The limit of 255 bytes holds 85 whole characters of three bytes each, so this cut does not
    // split a character.
    EXPECT_EQ(e->attention().attentionPlantName, longName.substr(0, 255));
    // 0xFF never occurs in UTF-8 and 0xC3 needs a following byte, so both texts are kept as empty.
    // The answer itself is still accepted, and its one point is held.
    ASSERT_TRUE(plate(fx::plateTrend("BK\xFF", "\xC3", 2, fx::days(1)), false));
    EXPECT_EQ(e->attention().attentionPlantCode, "");
    EXPECT_EQ(e->attention().attentionPlantName, "");
    EXPECT_EQ(e->attention().plantAttentionTrendList.size(), 1u);
}

TEST_F(AttentionTrends, TheIncrementalRequestAsksForOneDateWithKindOne)
{
    // The member pointer lets the stock and the sector request run through the same checks. Each
    // is called with a count of 26, and count is what must be sent: 26 for a full request, 1 for
    // an incremental one.
    struct Case {
        void (DataEngine::*request)(std::string_view, uint16_t, bool);
        uint16_t type;
        bool merge;
        uint8_t count;
        int kind;
    };
    const Case cases[] = {
        {&DataEngine::requestAttentionTrendStock, 2960, false, 26, 0},
        {&DataEngine::requestAttentionTrendStock, 2960, true, 1, 1},
        {&DataEngine::requestAttentionTrendPlate, 2962, false, 26, 0},
        {&DataEngine::requestAttentionTrendPlate, 2962, true, 1, 1},
    };
    // The stock's own trends are held.
    EngineInternals::holdAsOf(EngineInternals::attention(*e).stockOwner, "SH600519");
    EngineInternals::holdAsOf(EngineInternals::attention(*e).sectorOwner, "SH600519");
    for (const Case& c : cases) {
        (e->*c.request)("SH600519", 26, c.merge);
        const Bytes sent = queued().back();
        // Type, length and text length are sent low byte first, so 2960 (0x0B90) becomes 0x90,
        // 0x0B. The body length 12 is two bytes of text length, eight of code and two of count.
        const Bytes expected = {uint8_t(c.type), uint8_t(c.type >> 8), 0, 0, 12, 0, 8, 0, 'S', 'H',
            '6', '0', '0', '5', '1', '9', c.count, 0};
        EXPECT_EQ(Bytes(sent.begin() + 1, sent.end()), expected) << c.type << c.merge;
        // The first byte is checked apart from the rest: its top two bits hold the request kind,
        // and its low six bits are not part of this check.
        EXPECT_EQ(sent[0] >> 6, c.kind) << c.type << c.merge;
    }
}

TEST_F(AttentionTrends, TheRequestKindOfTheAnswerChoosesTheMerge)
{
    receive(2962, fx::plateTrend("BK202", "酿酒", 2, fx::days(26)), 0);
    receive(2960, fx::stockTrend(2, 4, fx::days(26)), 0);
    // The last argument is the request kind: 1 merges, so 20120327 makes 27 points, while kind 1
    // for 20120326 below rewrites the last sector point and leaves 26.
    receive(2960, fx::stockTrend(2, 4, {{20120327, 1, 2}}), 1);
    receive(2962, fx::plateTrend("BK202", "酿酒", 2, {{20120326, 1, 2}}), 1);
    EXPECT_EQ(e->attention().stockAttentionTrendList.size(), 27u);
    EXPECT_EQ(points(e->attention().plantAttentionTrendList).back(), (fx::Triple{20120326, 1, 2}));
    receive(2960, fx::stockTrend(2, 4, fx::days(2)), 0);
    EXPECT_EQ(e->attention().stockAttentionTrendList.size(), 2u);

    // An empty body is announced as NoData with either kind and must not clear the lists, not even
    // with kind 0, which would otherwise replace them.
    receive(2960, {}, 1);
    receive(2962, {}, 0);
    EXPECT_EQ(recorder.heard,
        (std::vector<std::string>{"AttentionTrendPlate", "AttentionTrendStock",
            "AttentionTrendStock", "AttentionTrendPlate", "AttentionTrendStock", "NoData",
            "NoData"}));
    EXPECT_EQ(e->attention().stockAttentionTrendList.size(), 2u);
    EXPECT_EQ(e->attention().plantAttentionTrendList.size(), 26u);
}

}  // namespace
