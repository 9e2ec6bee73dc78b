/*
 * Checks how the engine builds, extends and protects the minute trend it holds for a security. A
 * full answer replaces the trend, an incremental one continues from its last point, and a damaged
 * one must leave it alone. Most tests call the two parsers directly, while the compressed test
 * sends whole packets through procResponse, where the kind in the first byte matters. Requests are
 * read from the queue, which works because the server list is emptied first.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/MarketAnswerFixtures.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Socket/ServerInfoList.h"
#include "quote-server/BitStreamEncoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace fx = MarketAnswerFixtures;
using Bytes = std::vector<uint8_t>;

// Keeps the announced kinds in order, so a test can check both how many answers were announced and
// which.
struct MinuteListener : DataEngineOberverInterface {
    std::vector<int32_t> kinds;
    void responseMinute(int32_t kind) override { kinds.push_back(kind); }
};

class MinuteTrendAnswers : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        e = &DataEngine::Instance();
        ClearServerInfo();  // queued requests stay where the tests read them
        e->leaveSchedulingPhase();
    }
    void TearDown() override
    {
        ClearServerInfo();
        EngineTest::TearDown();
    }

    bool full(const Bytes& body)
    {
        return SecurityFamily::of(*e).parseMinute(body.data(), int(body.size()));
    }
    // Unlike full, this works on the trend already held and fails when there are no points to
    // continue from.
    bool merge(const Bytes& body)
    {
        return SecurityFamily::of(*e).parseMargMinute(body.data(), int(body.size()));
    }
    // An answer as the server sends it, with the engine's current generation and the given kind.
    void receive(Bytes packet, int kind)
    {
        // The generation takes the low six bits and the kind the top two: generation 5 with kind 1
        // gives 0x45. The packet is a copy, so the caller's bytes stay as they were.
        packet[0] = uint8_t((EngineInternals::ctag__(*e) & 0x3F) | kind << 6);
        EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    }
    static Bytes plainPacket(const Bytes& body)
    {
        // Leaves room for the seven-byte header. receive fills in the first byte later, since it
        // depends on the engine's state at that moment.
        Bytes packet(7);
        DataEngine::setHeader(packet.data(), 2201, uint16_t(body.size()));
        packet.insert(packet.end(), body.begin(), body.end());
        return packet;
    }

    DataEngine* e = nullptr;
};

TEST_F(MinuteTrendAnswers, AFullAnswerReplacesTheTrend)
{
    ASSERT_TRUE(full(fx::minute(1000, fx::morning(3))));
    const StkMinute& trend = *e->security().stk_minute;
    EXPECT_EQ(trend.closeprice, 1000);
    EXPECT_EQ(trend.vol, 300);
    EXPECT_EQ(trend.amount, 5321);
    EXPECT_TRUE(trend.isbomb);
    EXPECT_EQ(trend.star, -2);
    EXPECT_EQ(trend.pos, 7);
    EXPECT_EQ(trend.count, 3);
    ASSERT_EQ(trend.mins.size(), 3u);
    EXPECT_EQ(trend.mins[2].time, 932);
    EXPECT_EQ(trend.mins[2].price, 1002);

    // An answer without points must empty the list, which shows that nothing is carried over from
    // the trend before.
    ASSERT_TRUE(full(fx::minute(990, {})));
    EXPECT_EQ(e->security().stk_minute->closeprice, 990);
    EXPECT_TRUE(e->security().stk_minute->mins.empty());
}

TEST_F(MinuteTrendAnswers, AnIncrementalAnswerRewritesTheLastPointAndAppendsTheRest)
{
    ASSERT_TRUE(full(fx::minute(1000, fx::morning(100))));
    // The answers do not bring xs, so the merge has to keep it when it overwrites the price of
    // this point.
    EngineInternals::security(*e).stk_minute->mins[99].xs = 44;  // worked out by the chart

    std::vector<fx::Point> update = fx::morning(102, 2000);
    // Leaves points 99, 100 and 101. The first rewrites the held last point and the other two are
    // appended, so 100 points become 102. Prices starting at 2000 tell new points from old: point
    // 98 keeps 1098 and point 99 becomes 2099.
    update.erase(update.begin(), update.begin() + 99);
    ASSERT_TRUE(merge(fx::minute(1010, update)));

    const StkMinute& trend = *e->security().stk_minute;
    ASSERT_EQ(trend.mins.size(), 102u);
    EXPECT_EQ(trend.mins[98].price, 1098);
    EXPECT_EQ(trend.mins[99].price, 2099);
    EXPECT_EQ(trend.mins[99].xs, 44);
    EXPECT_EQ(trend.mins[101].time, 1111);
    EXPECT_EQ(trend.closeprice, 1010);
    EXPECT_EQ(trend.count, 100);  // the count of the full answer

    // Without points, an incremental answer still updates the closing price and leaves the points
    // alone.
    ASSERT_TRUE(merge(fx::minute(1020, {})));
    EXPECT_EQ(e->security().stk_minute->closeprice, 1020);
    EXPECT_EQ(e->security().stk_minute->mins.size(), 102u);
}

// Covers both ways of having no last point to rewrite: no trend at all, and a trend whose list is
// empty.
TEST_F(MinuteTrendAnswers, AnIncrementalAnswerNeedsHeldPoints)
{
    EXPECT_FALSE(merge(fx::minute(1000, fx::morning(2))));
    EXPECT_EQ(e->security().stk_minute, nullptr);
    ASSERT_TRUE(full(fx::minute(1000, {})));
    EXPECT_FALSE(merge(fx::minute(1000, fx::morning(2))));
    EXPECT_TRUE(e->security().stk_minute->mins.empty());
}

TEST_F(MinuteTrendAnswers, EveryCutOrGarbledAnswerLeavesTheHeldTrendAsItWas)
{
    ASSERT_TRUE(full(fx::minute(1000, fx::morning(5))));
    const auto held = e->security().stk_minute;
    // Its closing price and point prices differ from the held ones, so a partly applied answer
    // would show in the checks at the end.
    const Bytes whole = fx::minute(1010, fx::morning(3, 2000));
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const Bytes prefix(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        EXPECT_FALSE(full(prefix)) << cut;
        EXPECT_FALSE(merge(prefix)) << cut;
    }
    Bytes negative = whole;
    // These two bytes end the twenty-byte head. With both at 0xFF they read as -1 in a signed
    // number.
    negative[18] = 0xFF;
    negative[19] = 0xFF;
    EXPECT_FALSE(full(negative));
    EXPECT_FALSE(SecurityFamily::of(*e).parseMinute(nullptr, 0));
    EXPECT_EQ(e->security().stk_minute, held);
    EXPECT_EQ(held->closeprice, 1000);
    ASSERT_EQ(held->mins.size(), 5u);
    EXPECT_EQ(held->mins[4].price, 1004);
}

TEST_F(MinuteTrendAnswers, RequestsCarryTheCodeAndTheStartIndex)
{
    full(fx::minute(1000, fx::morning(100)));
    e->requestMargMinute();  // no static record: nothing is sent
    EngineInternals::security(*e).securitystaticlist = std::make_shared<SecurityStatic>();
    EngineInternals::security(*e).securitystaticlist->code = "SH600000";
    EngineInternals::security(*e).minuteTrendCode = "SH600000";  // the trend held is its own
    e->requestMargMinute();
    e->requestMinute("SZ000001");
    // Asking for a whole trend drops the held one at once, before any answer arrives.
    EXPECT_EQ(e->security().stk_minute, nullptr);

    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 2u);
    const Bytes& incremental = EngineInternals::requestQueue(*e)[0]->data;
    // The body is the code, preceded by its length 8, and then the start index 100 in four bytes.
    // 100 is the number of points held, and the fourteen bytes match the length in the header.
    const Bytes expectedBody = {8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0', 100, 0, 0, 0};
    EXPECT_EQ(incremental[0] >> 6, 1);
    EXPECT_EQ(Bytes(incremental.begin() + 1, incremental.begin() + 7),
        (Bytes{0x99, 0x08, 0x02, 0x00, 14, 0}));
    EXPECT_EQ(Bytes(incremental.begin() + 7, incremental.end()), expectedBody);
    const Bytes& whole = EngineInternals::requestQueue(*e)[1]->data;
    EXPECT_EQ(whole[0] >> 6, 0);
    EXPECT_EQ(whole.size(), 7u + 14u);
    // A start index of 0 asks for the trend from its first point.
    EXPECT_EQ(Bytes(whole.end() - 4, whole.end()), (Bytes{0, 0, 0, 0}));
}

TEST_F(MinuteTrendAnswers, ACompressedAnswerReplacesTheTrendWhicheverRequestItAnswers)
{
    MinuteListener listener;
    e->observer->attachObserver(&listener);
    full(fx::minute(1000, fx::morning(100)));

    BitStreamEncoder::MinuteSeries series;
    const Bytes head = fx::minute(1000, fx::morning(3));
    // Only the twenty-byte head is taken from the plain answer, because the points are given in
    // coded form below.
    series.head.assign(head.begin(), head.begin() + 20);
    series.sessions = {{930, 1130}, {1300, 1500}};
    series.coded = {{1000, 100, 1000, 0}, {1001, 200, 1000, 0}, {1003, 300, 1001, 0}};
    // Sent with the incremental kind, yet the 100 held points give way to these three: for a
    // compressed answer the form decides, not the kind.
    receive(BitStreamEncoder::compressedPacket(2201, BitStreamEncoder::minuteBody(series)), 1);
    ASSERT_EQ(e->security().stk_minute->mins.size(), 3u);
    EXPECT_EQ(e->security().stk_minute->mins[2].time, 932);

    std::vector<fx::Point> update = fx::morning(4, 2000);
    // Keeps points 2 and 3. Point 2 rewrites the last of the three held and point 3 is appended,
    // which makes four.
    update.erase(update.begin(), update.begin() + 2);
    receive(plainPacket(fx::minute(1000, update)), 1);
    ASSERT_EQ(e->security().stk_minute->mins.size(), 4u);
    EXPECT_EQ(e->security().stk_minute->mins[2].price, 2002);

    receive(plainPacket(fx::minute(1000, update)), 2);  // not read
    // The two answers of kind 1 were announced and the one of kind 2 was not.
    EXPECT_EQ(listener.kinds, (std::vector<int32_t>{1, 1}));
    e->observer->deatchObserver(&listener);
}

}  // namespace
