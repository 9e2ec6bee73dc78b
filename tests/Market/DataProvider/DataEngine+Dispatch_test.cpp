/*
 * Follows received bytes through the engine: they are gathered in a buffer, cut into packets,
 * checked for their generation, expanded if compressed and passed to the route of their type,
 * which announces the result to observers. The tests feed the network callback or the packet walk
 * with built packets and compare what a recorder heard. They also watch the state the path shares:
 * the receive buffer, the pending requests, the user status and the connection flags. Several
 * loops put that state back between cases because one answer changes how the next is treated.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/AnswerRecorder.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/ServerListAnswer.h"
#include "Protocol/MessageType.h"
#include "quote-server/QuoteReply.h"
#include "quote-server/BitStreamEncoder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
using Heard = std::vector<std::string>;

Bytes packet(uint8_t tag, uint16_t type, const Bytes& body = {}, uint16_t attributes = 0)
{
    return QuoteReply::packet(tag, type, attributes, body).bytes();
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Attaches a recorder to the engine's observer for the length of each test and offers short ways
// to deliver bytes and to add or look up pending requests.
class AnswerDispatch : public OfflineEngineTest {
protected:
    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        e->observer->attachObserver(&recorder);
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture, so it has to be detached before the fixture
        // goes, or the observer would keep a pointer to a destroyed object.
        e->observer->deatchObserver(&recorder);
        OfflineEngineTest::TearDown();
    }

    // Delivers bytes as the network does, so they may hold part of a packet, one packet or
    // several.
    void receive(const Bytes& bytes)
    {
        EngineInternals::recvDataFunc(*e, bytes.data(), unsigned(bytes.size()));
    }
    // Enters a request of this type as still waiting for its answer; the tests then see through
    // isPending whether an answer settled it.
    void pending(int32_t type)
    {
        auto request = std::make_shared<RequestData>();
        request->reqId = type;
        e->addRequestObserver(request);
    }
    bool isPending(int32_t type) const
    {
        for (const auto& entry : EngineInternals::requestObserver(*e)) {
            if (entry->reqId == type)
                return true;
        }
        return false;
    }
    // The generation takes the low six bits of the tag byte; the top two carry the request kind
    // and are masked off.
    uint8_t currentTag() const { return EngineInternals::ctag__(*e) & 0x3F; }

    AnswerRecorder recorder;
};

TEST_F(AnswerDispatch, AnswersSplitAtEveryByteOrSentTogetherAreHeardTheSame)
{
    ServerListAnswer list;
    list.quoteServers = {"127.0.0.1:9000"};
    list.login = "欢迎";
    // The stream mixes packets with and without a body, so the splits fall inside headers, inside
    // a body and exactly between packets.
    const Bytes stream = concat({packet(currentTag(), 2207), packet(0x7B, 1000, list.body()),
        packet(currentTag(), 2950), packet(0x7B, 2907)});
    const Heard expected = {"Index", "ServerList:1", "NoData", "ACCOUNTERR"};

    receive(stream);
    ASSERT_EQ(recorder.heard, expected);
    for (size_t split = 1; split < stream.size(); ++split) {
        recorder.heard.clear();
        // The account error at the end of the stream changes the status and is not announced again
        // while it stays so. The status is reset before each round, or ACCOUNTERR would be missing
        // from the second round on.
        EngineInternals::settings(*e).bUserStatus = 1;
        receive(Bytes(stream.begin(), stream.begin() + std::ptrdiff_t(split)));
        receive(Bytes(stream.begin() + std::ptrdiff_t(split), stream.end()));
        EXPECT_EQ(recorder.heard, expected) << "split at " << split;
        // Bytes left in the buffer would be joined to the next round's stream and put it out of
        // step.
        EXPECT_TRUE(EngineInternals::_rcvdBytes(*e).empty()) << "split at " << split;
    }
}

TEST_F(AnswerDispatch, EmptyBodiesFollowTheRuleOfTheirType)
{
    struct Case {
        uint16_t type;
        Heard heard;
    };
    const Case cases[] = {
        {2207, {"Index"}},  // announced even without a body
        {2922, {"Level2MinDDX"}},
        {2950, {"NoData"}},  // announces that there is nothing
        {2939, {"NoData"}},
        {0, {"NoData"}},
        {2203, {}},  // a plain answer announces nothing
        {2925, {}},  // a type the engine does not read
        {2907, {"ACCOUNTERR"}},
    };
    for (const Case& c : cases) {
        recorder.heard.clear();
        // The request is entered first to show that an empty answer settles it in each of these
        // cases, even where nothing is announced or the type is not read.
        pending(c.type);
        receive(packet(currentTag(), c.type));
        EXPECT_EQ(recorder.heard, c.heard) << c.type;
        EXPECT_FALSE(isPending(c.type)) << c.type;
    }
}

TEST_F(AnswerDispatch, AccountErrorIsAnnouncedOnce)
{
    // The first error sets the status to 2, which silences the second one although that one has a
    // body.
    receive(concat({packet(0x7B, 2907), packet(0x7B, 2907, {1, 2})}));
    EXPECT_EQ(recorder.heard, Heard{"ACCOUNTERR"});
    EXPECT_EQ(e->settings().bUserStatus, 2);
}

TEST_F(AnswerDispatch, StaleAnswersAreDroppedAndLeaveTheirPendingEntry)
{
    LogCapture log;
    // The mask wraps the generation, so 63 is followed by 0 and the tag stays within six bits.
    const uint8_t stale = uint8_t((currentTag() + 1) & 0x3F);
    pending(2203);
    pending(2944);
    // Setting 0x40 gives the minute answer request kind 1, so it is logged as an incremental
    // minute line; the generation below it is still the stale one.
    receive(concat({packet(stale, 2203, {1, 2, 3}), packet(stale | 0x40, 2201, {1}),
        packet(stale, 2944, {1})}));

    EXPECT_TRUE(log.contains("--忽略动态数据--"));
    EXPECT_TRUE(log.contains("--忽略增量分钟线--"));
    EXPECT_TRUE(log.contains("--忽略K线数据--"));
    EXPECT_TRUE(isPending(2203));
    EXPECT_FALSE(isPending(2944));  // K-line answers settle their request on arrival
}

// The generations are logged for the minute trends (with their request kind), the static data
// and the ticks, and for no other answer.
TEST_F(AnswerDispatch, GenerationsAreLoggedForTheMinuteStaticAndTickAnswers)
{
    struct Case {
        uint16_t type;
        uint8_t kind;
        std::string logged;  // empty: no generation line
    };
    const uint8_t tag = currentTag();
    // Both numbers are the same because the answers are sent with the current generation.
    const std::string ids = "reqid:" + std::to_string(tag) + " tagid:" + std::to_string(tag);
    const Case cases[] = {
        {2201, 1, "分钟线 1 " + ids},
        {2942, 0, "分钟线 0 " + ids},
        {2939, 0, ids},
        {2941, 0, ids},
        {2203, 0, ""},
        {2944, 0, ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of earlier answers out of the count.
        LogCapture log;
        // The kind is shifted above the six generation bits: kind 1 adds 0x40 to the tag.
        receive(packet(uint8_t(tag | c.kind << 6), c.type, {0xFF}));
        std::vector<std::string> generations;
        for (const std::string& line : log.lines()) {
            if (line.starts_with("reqid:") || line.starts_with("分钟线"))
                generations.push_back(line);
        }
        EXPECT_EQ(
            generations, c.logged.empty() ? std::vector<std::string>{} : std::vector{c.logged})
            << c.type;
    }
}

TEST_F(AnswerDispatch, CompressedAnswerIsExpandedAndAMalformedOneDropped)
{
    BitStreamEncoder::MinuteSeries series;
    series.head.resize(20);
    series.sessions = {{930, 1130}, {1300, 1500}};
    series.coded = {{1000, 10, 1000}, {1001, 20, 1000}};
    Bytes good = BitStreamEncoder::compressedPacket(
        2201, BitStreamEncoder::minuteBody(series), currentTag());
    // The attribute 0x02 marks the body as compressed, but these three bytes do not expand to a
    // minute answer.
    Bytes bad = packet(currentTag(), 2201, {0xFF, 0xFF, 0xFF}, 0x02);
    pending(2201);

    LogCapture log;
    receive(bad);
    EXPECT_TRUE(log.contains("compressed answer 2201 dropped"));
    // A dropped answer does not settle its request, so the request is still waiting when the good
    // answer comes.
    EXPECT_TRUE(isPending(2201));
    receive(good);
    // Two sessions of 120 minutes each and the opening point make 241, although the series codes
    // just two points.
    EXPECT_EQ(e->security().minLineDspNum,
        241);  // the expansion of a full answer counts the day's points
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"Minute:0"});  // the good answer alone
}

// The second packet is whole and well formed, yet it is not read either: the walk gives up the run
// at its first byte.
TEST_F(AnswerDispatch, RunStartingWithAZeroByteIsDroppedWhole)
{
    Bytes run = concat({packet(0x7B, 2207), packet(0x7B, 2207)});
    run[0] = 0;
    EngineInternals::procResponse(*e, run.data(), int(run.size()));
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(AnswerDispatch, WalkNeverReadsPastTheRun)
{
    const Bytes whole = concat({packet(0x7B, 2207), packet(0x7B, 2207, {1, 2, 3, 4})});
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        recorder.heard.clear();
        // The run is copied to its exact size, so a read past its end would leave the allocation
        // and could be caught by a memory checker.
        const Bytes run(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        EngineInternals::procResponse(*e, run.data(), int(run.size()));
        // A packet without a body is its seven-byte header: tag, two bytes each of type and
        // attributes, and length. The second packet needs 11 more bytes, 18 in all, and the
        // longest cut is 17, so it is never heard.
        EXPECT_EQ(recorder.heard, cut >= 7 ? Heard{"Index"} : Heard{}) << cut;
    }
}

// A header with an impossible length, or of a type the protocol does not have, cannot begin a
// packet: the stream is out of step, and the connection is reset at once, without waiting for
// the body its header declares.
TEST_F(AnswerDispatch, AnOutOfStepHeaderResetsTheConnectionAfterTheWholePacketsBeforeIt)
{
    struct Case {
        const char* name;
        Bytes header;
    };
    // The first header names the known type 1000 but ends in 00 00 00 7F, which is 0x7F000000 low
    // byte first. The second has the type 0x8B97 with a length of 0x9AEA, 39658 bytes, which alone
    // would look like a large answer still on its way.
    const Case cases[] = {
        {"oversized body", {0x7B, 0xE8, 0x03, 0x08, 0x00, 0x00, 0x00, 0x00, 0x7F}},
        {"unknown type, plausible length", {0x7B, 0x97, 0x8B, 0x00, 0x00, 0xEA, 0x9A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.heard.clear();
        // The flag is cleared for each case, since the reset of the case before has left it set.
        EngineInternals::network(*e).isCreatNewSockCtx = false;
        // The packet before the bad header must still be heard, while the header and the three
        // bytes behind it are thrown away together.
        receive(concat({packet(0x7B, 2207), c.header, {1, 2, 3}}));
        EXPECT_EQ(recorder.heard, Heard{"Index"});
        EXPECT_TRUE(EngineInternals::_rcvdBytes(*e).empty());
        EXPECT_TRUE(e->network().isCreatNewSockCtx);
    }
}

// Whatever ends a connection, the half answer it left behind is not joined to the next one's
// answers. A close leaves the request pending for its time-out; a failure clears the queue.
TEST_F(AnswerDispatch, HalfAnswerOfAnEndedConnectionIsDropped)
{
    // The callback tells the endings apart by its arguments: a pointer with length 0 is a close,
    // and a null pointer makes the number a failure code.
    struct Case {
        const char* end;
        const uint8_t* data;
        unsigned code;
        bool staysPending;
    };
    // The byte is never meant to be read; it lends the close a pointer that is not null.
    static const uint8_t kClosed = 0;
    const Case cases[] = {
        {"closed", &kClosed, 0, true}, {"failed", nullptr, 5, false}, {"idle", nullptr, 2, false}};
    const Bytes index = packet(currentTag(), 2207, {1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        recorder.heard.clear();
        pending(2207);
        // Nine of the 11 bytes arrive: the whole header and two of the four body bytes.
        receive(Bytes(index.begin(), index.begin() + 9));
        EngineInternals::recvDataFunc(*e, c.data, c.code);
        EXPECT_TRUE(EngineInternals::_rcvdBytes(*e).empty());
        EXPECT_EQ(isPending(2207), c.staysPending);
        // If the nine bytes were kept, the first two bytes of this packet would complete the old
        // body, and Index would be heard instead of the account error.
        receive(packet(0x7B, 2907));
        EXPECT_EQ(recorder.heard, Heard{"ACCOUNTERR"});
        EngineInternals::settings(*e).bUserStatus = 1;
    }
}

TEST_F(AnswerDispatch, ReceivedDataResetsTheTipsAndAParsedAnswerDismissesTheTip)
{
    EngineInternals::network(*e).requestFailureCount = 4;
    EngineInternals::network(*e).requestMaxFailCount = 100;
    EngineInternals::network(*e).nNetWorkStatus = 5;
    e->showNetworkAlert("x");
    const Bytes answer = packet(0x7B, 2207);

    // Three bytes are less than a header. They are enough to reset the failure counters, but the
    // tip stays up until a whole answer has been parsed.
    receive(Bytes(answer.begin(), answer.begin() + 3));
    EXPECT_EQ(e->network().requestFailureCount, 0);
    EXPECT_EQ(e->network().requestMaxFailCount, 1);
    EXPECT_TRUE(alerts.withdrawn.empty());
    receive(Bytes(answer.begin() + 3, answer.end()));
    EXPECT_EQ(alerts.withdrawn, std::vector<EngineAlert::Kind>{EngineAlert::Kind::NetworkTip});
    EXPECT_EQ(e->network().nNetWorkStatus, 0);
}

TEST_F(AnswerDispatch, TenLevelBookTakesTheOrderBookOnlyWhenItHasTenRows)
{
    EngineInternals::orderBook(*e).buyselldata = std::make_shared<BuySellData>();
    EngineInternals::orderBook(*e).buyselldata->buysellitem.resize(10);
    for (int i = 0; i < 10; ++i) {
        e->orderBook().buyselldata->buysellitem[size_t(i)].price = 100 + i;
        e->orderBook().buyselldata->buysellitem[size_t(i)].vol = 10 * i;
    }
    // The ten rows go in the middle of twenty, with five empty rows on either side: row 5 gets the
    // book's first price, 100, and row 14 its last, 109.
    EngineInternals::rebuildTenLevelBook(*e);
    const auto& rows = e->level2().l2exbuysellinfo->L2Exbuyselllist;
    ASSERT_EQ(rows.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const bool filled = i >= 5 && i < 15;
        EXPECT_EQ(rows[i].price, filled ? 100 + i - 5 : 0) << i;
        EXPECT_EQ(rows[i].vol, filled ? 10 * (i - 5) : 0) << i;
    }

    // With eight rows the earlier twenty must not linger, so the list is emptied rather than left
    // or partly filled.
    EngineInternals::orderBook(*e).buyselldata->buysellitem.resize(8);
    EngineInternals::rebuildTenLevelBook(*e);
    EXPECT_TRUE(e->level2().l2exbuysellinfo->L2Exbuyselllist.empty());
}

// The families list their rows apart; merged, every answer type the engine reads has exactly one
// route, in type order for the lookup. A row lost or listed twice changes this list. Each is a
// type of the protocol, which the receive buffer's cutter lets through.
TEST(AnswerRoutes, EveryReadTypeHasOneRouteInTypeOrder)
{
    const std::vector<uint16_t> routed = {1000, 1001, 1902, 1903, 1904, 2000, 2201, 2203, 2204,
        2206, 2207, 2300, 2301, 2310, 2311, 2312, 2313, 2314, 2315, 2320, 2321, 2500, 2600, 2602,
        2902, 2903, 2904, 2906, 2907, 2908, 2910, 2911, 2912, 2913, 2914, 2915, 2917, 2918, 2919,
        2920, 2922, 2923, 2924, 2927, 2928, 2929, 2930, 2931, 2932, 2933, 2936, 2937, 2938, 2939,
        2940, 2941, 2942, 2943, 2944, 2945, 2946, 2947, 2948, 2949, 2950, 2951, 2952, 2953, 2954,
        2955, 2957, 2958, 2960, 2962, 2963, 2964, 2965};
    std::vector<uint16_t> types;
    for (const AnswerRouting::AnswerRoute& route : AnswerRouting::answerRoutes()) {
        types.push_back(route.type);
        EXPECT_TRUE(MessageType::isKnown(route.type)) << route.type;
    }
    // Comparing the two lists in order also finds a route in the wrong place, which a lookup
    // relying on the type order could miss. A newly read type has to be entered above at its
    // sorted position.
    EXPECT_EQ(types, routed);
}

}  // namespace
