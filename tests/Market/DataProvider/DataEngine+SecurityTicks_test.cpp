/*
 * Checks the trade ticks and minute values of a security, from the request bytes to the lists the
 * engine holds. The kind, carried in the top two bits of a packet's first byte, decides where an
 * answer goes: 0 replaces the tick page or the minute record, 1 slides the tick window or extends
 * the minute record. Requests matter to parsing too, since they note which security is asked for
 * and an answer for another one must not be merged. Most tests call the parsers directly; the last
 * sends whole packets through the dispatch.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/FuturesAnswerFixtures.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "quote-server/BitStreamEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fx = FuturesAnswerFixtures;

class SecurityTicks : public OfflineEngineTest {
protected:
    // Kind 0 fills pricevolumeList, kind 1 merges into mintradelistex; the body has the same
    // layout for both.
    bool ticks(const Bytes& body, int kind)
    {
        return TickFamily::of(*e).parseSecurityMinTrade(body.data(), int(body.size()), kind);
    }
    // Kind 0 replaces the minute record, while kind 1 needs one to be held already.
    bool values(const Bytes& body, int kind)
    {
        return TickFamily::of(*e).parseSecurityMinValue(body.data(), int(body.size()), kind);
    }
    // The times of the window, latest first.
    std::vector<int32_t> windowTimes() const
    {
        std::vector<int32_t> times;
        for (const auto& tick : e->ticks().mintradelistex)
            times.push_back(tick->dtime);
        return times;
    }
    // An answer as the server sends it, with the engine's current generation and the given kind.
    void receive(uint16_t type, const Bytes& body, int kind)
    {
        Bytes packet(7);
        DataEngine::setHeader(packet.data(), type, uint16_t(body.size()));
        // Written after setHeader so that the tag ends up in byte 0: the generation in the low six
        // bits, the kind above them. Generation 5 with kind 1 gives 0x45.
        packet[0] = uint8_t((EngineInternals::ctag__(*e) & 0x3F) | kind << 6);
        packet.insert(packet.end(), body.begin(), body.end());
        EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    }
    // For a packet that already has its header, such as a compressed one. Only the tag is
    // replaced, in a copy of the caller's bytes.
    void receivePacket(Bytes packet, int kind)
    {
        packet[0] = uint8_t((EngineInternals::ctag__(*e) & 0x3F) | kind << 6);
        EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    }
};

TEST_F(SecurityTicks, AFullTickAnswerReplacesThePage)
{
    // The page keeps the order of the answer, so index 2 is the latest tick, 93003, whereas the
    // window puts the latest first. Filling the page leaves the window empty.
    ASSERT_TRUE(ticks(fx::ticks(1, 230, fx::numbered(93001, 3)), 0));
    EXPECT_EQ(e->ticks().securitymindatalist->pos, 230);
    EXPECT_EQ(e->ticks().securitymindatalist->num, 3);
    EXPECT_EQ(e->ticks().pvl.total, 3);
    ASSERT_EQ(e->ticks().pricevolumeList.size(), 3u);
    EXPECT_EQ(e->ticks().pricevolumeList[2]->dtime, 93003);
    EXPECT_EQ(e->ticks().pricevolumeList[2]->position, 1523402);
    EXPECT_TRUE(e->ticks().mintradelistex.empty());

    // Without the flag no open interest is read: ticks are 12 bytes apart.
    ASSERT_TRUE(ticks(fx::ticks(0, 5, {{93001, 0x80000190u, 7, 99}, {93002, 400, 8, 99}}), 0));
    ASSERT_EQ(e->ticks().pricevolumeList.size(), 2u);
    EXPECT_EQ(e->ticks().pricevolumeList[1]->dtime, 93002);
    // The price has its top bit set and must come through unsigned and unmasked.
    EXPECT_EQ(e->ticks().pricevolumeList[0]->price, 0x80000190u);
    EXPECT_EQ(e->ticks().pricevolumeList[1]->position, 0);
}

// The window holds at most 20 ticks, latest first; pos and num describe its oldest tick and the
// count held.
TEST_F(SecurityTicks, TheWindowSlides)
{
    // The new position is the answer's position less the older ticks kept. With 20 held and 3 new,
    // 17 stay and 500 becomes 483; with 12 held and 10 new, 10 stay and 112 becomes 102. An answer
    // of 20 ticks, or one at position 0, keeps none of the older ticks.
    const struct {
        const char* what;
        int held;
        int32_t pos;
        int n;
        int32_t expectedPos, expectedNum;
        int dropped;  // oldest held ticks dropped; -1: the window restarts
    } cases[] = {
        {"20 held, 3 new drop the 3 oldest", 20, 500, 3, 483, 20, 3},
        {"12 held, 10 new drop the 2 oldest", 12, 112, 10, 102, 20, 2},
        {"5 held, 4 new are added", 5, 40, 4, 35, 9, 0},
        {"nothing held", 0, 40, 4, 40, 4, 0},
        {"a whole page restarts", 7, 300, 20, 300, 20, -1},
        {"the start of the day restarts", 7, 0, 4, 0, 4, -1},
    };
    for (const auto& c : cases) {
        // Emptying the list first lets the filling answer start a new window, so exactly c.held
        // ticks are in it whatever the case before left.
        EngineInternals::ticks(*e).mintradelistex.clear();
        if (c.held > 0) {
            ASSERT_TRUE(ticks(fx::ticks(1, 1000, fx::numbered(1, c.held)), 1)) << c.what;
        }
        const std::vector<int32_t> before = windowTimes();
        ASSERT_TRUE(ticks(fx::ticks(1, c.pos, fx::numbered(101, c.n)), 1)) << c.what;

        EXPECT_EQ(e->ticks().securitymindatalistex->pos, c.expectedPos) << c.what;
        EXPECT_EQ(e->ticks().securitymindatalistex->num, c.expectedNum) << c.what;
        std::vector<int32_t> expected;
        // numbered(101, n) gives the times 101 to 100 + n, and the window shows them backwards.
        for (int i = c.n; i > 0; --i)
            expected.push_back(100 + i);
        // The oldest ticks are at the back, so dropping them means leaving out the end of the
        // earlier list.
        if (c.dropped >= 0)
            expected.insert(expected.end(), before.begin(), before.end() - c.dropped);
        EXPECT_EQ(windowTimes(), expected) << c.what;
    }
}

TEST_F(SecurityTicks, TheLatestTicksRequestEmptiesTheWindowAtOnce)
{
    ASSERT_TRUE(ticks(fx::ticks(1, 1000, fx::numbered(1, 5)), 1));
    // Position -1 asks for the latest ticks and clears the window without waiting for the answer.
    // Asking from 995, as below, keeps the five ticks held.
    e->requestIncrementalMinTrade("SCRB2410", -1, -20);
    EXPECT_TRUE(e->ticks().mintradelistex.empty());
    ASSERT_TRUE(ticks(fx::ticks(1, 1000, fx::numbered(1, 5)), 1));
    e->requestIncrementalMinTrade("SCRB2410", 995, -20);
    EXPECT_EQ(e->ticks().mintradelistex.size(), 5u);
}

TEST_F(SecurityTicks, TicksOfAnotherSecurityAreNeverMergedIntoTheWindow)
{
    e->requestIncrementalMinTrade("SCRB2410", -1, -20);
    ASSERT_TRUE(ticks(fx::ticks(1, 1000, fx::numbered(1, 5)), 1));
    // Same security, so these five ticks join the five held.
    e->requestIncrementalMinTrade("SCRB2410", 995, -20);
    ASSERT_TRUE(ticks(fx::ticks(1, 990, fx::numbered(11, 5)), 1));
    EXPECT_EQ(e->ticks().mintradelistex.size(), 10u);

    // The answer for DCM2501 starts a new window of 3 ticks at position 2000. Merging would have
    // given 13 ticks at 1990, mixing two securities.
    e->requestIncrementalMinTrade("DCM2501", 2000, 20);
    ASSERT_TRUE(ticks(fx::ticks(1, 2000, fx::numbered(51, 3)), 1));
    EXPECT_EQ(windowTimes(), (std::vector<int32_t>{53, 52, 51}));
    EXPECT_EQ(e->ticks().securitymindatalistex->pos, 2000);
    EXPECT_EQ(e->ticks().securitymindatalistex->num, 3);
    EXPECT_TRUE(e->ticks().windowOwner.isOf("DCM2501"));
}

TEST_F(SecurityTicks, EveryCutOrGarbledTickAnswerLeavesTheListsAsTheyWere)
{
    ASSERT_TRUE(ticks(fx::ticks(1, 7, fx::numbered(1, 4)), 0));
    ASSERT_TRUE(ticks(fx::ticks(1, 7, fx::numbered(1, 4)), 1));
    // The lists hold pointers, so comparing these copies later shows that the very same tick
    // objects are still in place.
    const auto page = e->ticks().pricevolumeList;
    const auto window = e->ticks().mintradelistex;
    const auto windowHeader = e->ticks().securitymindatalistex;
    for (const uint8_t flag : {0, 1}) {
        const Bytes whole = fx::ticks(flag, 9, fx::numbered(50, 3));
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            const Bytes prefix(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
            // Each cut is tried with both kinds, as the page and the window must both survive it.
            EXPECT_FALSE(ticks(prefix, 0)) << cut;
            EXPECT_FALSE(ticks(prefix, 1)) << cut;
        }
    }
    // A body without ticks is a flag byte, a four-byte position and a two-byte count. Filling
    // bytes 5 and 6 with 0xFF makes the count -1.
    Bytes negative = fx::ticks(1, 9, {});
    negative[5] = 0xFF;
    negative[6] = 0xFF;
    EXPECT_FALSE(ticks(negative, 1));
    EXPECT_EQ(e->ticks().pricevolumeList, page);
    EXPECT_EQ(e->ticks().pvl.total, 4);
    EXPECT_EQ(e->ticks().mintradelistex, window);
    EXPECT_EQ(e->ticks().securitymindatalistex, windowHeader);
}

TEST_F(SecurityTicks, TickRequestsCarryCodePositionAndCount)
{
    e->requestSecurityMinTrade("SCRB2410", -1, -21);
    EXPECT_EQ(e->ticks().pvl.wRow, 211);
    e->requestIncrementalMinTrade("SCRB2410", 480, 20);
    EXPECT_EQ(e->ticks().pvl.wPos, 480);
    EXPECT_EQ(e->ticks().pvl.wNum, 20);
    // A two-byte length, 249 characters, the position and the count would come to 257 bytes.
    // Nothing is queued, hence two packets below and not three.
    e->requestSecurityMinTrade(std::string(249, 'X'), -1, -21);  // leaves no room for the fields

    const std::vector<Bytes> sent = queued();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0] >> 6, 0);
    // The body length 16 is the code with its length, 10 bytes, a four-byte position and a
    // two-byte count. The position -1 goes out as four FF bytes, and the count -21 as EB FF.
    EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()),
        (Bytes{0x7D, 0x0B, 0, 0, 16, 0, 8, 0, 'S', 'C', 'R', 'B', '2', '4', '1', '0', 0xFF, 0xFF,
            0xFF, 0xFF, 0xEB, 0xFF}));
    EXPECT_EQ(sent[1][0] >> 6, 1);
    // The position 480 is 0x01E0, sent low byte first, followed by the count 20.
    EXPECT_EQ(Bytes(sent[1].end() - 6, sent[1].end()), (Bytes{0xE0, 1, 0, 0, 20, 0}));
}

TEST_F(SecurityTicks, MinuteValuesReplaceOrExtendTheHeldRecord)
{
    e->requestSecurityMinValue("SCRB2410", 0);
    ASSERT_TRUE(values(fx::minuteValues(1, 29, fx::pointsFrom(3600, 30)), 0));
    // The reference stays usable through the incremental answer because that one changes the
    // record in place. A full answer may put another record there, so the last check goes through
    // the engine again.
    SecurityMinVal& held = *EngineInternals::ticks(*e).securityminvallist;
    EXPECT_EQ(held.pos, 29);
    EXPECT_EQ(held.num, 30);
    ASSERT_EQ(held.minvallist.size(), 30u);
    EXPECT_EQ(held.minvallist[29].position, 1523429);
    // A marker: rewriting the point has to reset it to 0, unlike the open interest, which is kept.
    held.minvallist[29].xs = 5;

    // The first point rewrites the last one held; without the flag its open interest stays.
    std::vector<fx::Point> update = fx::pointsFrom(3700, 3);
    // A time of its own shows that point 29 was rewritten rather than left as it was.
    update[0].time = 959;
    e->requestSecurityMinValue("SCRB2410", 29);
    ASSERT_TRUE(values(fx::minuteValues(0, 31, update), 1));
    // One of the three points rewrites the last of 30 and two are added, giving 32.
    ASSERT_EQ(held.minvallist.size(), 32u);
    EXPECT_EQ(held.minvallist[28].newprice, 3628);
    EXPECT_EQ(held.minvallist[29].dtime, 959);
    EXPECT_EQ(held.minvallist[29].newprice, 3700);
    EXPECT_EQ(held.minvallist[29].position, 1523429);
    EXPECT_EQ(held.minvallist[29].xs, 0);
    EXPECT_EQ(held.minvallist[31].newprice, 3702);
    EXPECT_EQ(held.minvallist[31].position, 0);
    EXPECT_EQ(held.pos, 31);
    // num is the count in the latest answer, not the length of the list.
    EXPECT_EQ(held.num, 3);

    // A full answer without points empties the record. The next incremental answer then has no
    // last point to rewrite, so both of its points are added.
    ASSERT_TRUE(values(fx::minuteValues(1, 0, {}), 0));
    ASSERT_TRUE(
        values(fx::minuteValues(1, 2, fx::pointsFrom(3800, 2)), 1));  // nothing held: appended
    EXPECT_EQ(e->ticks().securityminvallist->minvallist.size(), 2u);
}

TEST_F(SecurityTicks, AnIncrementalAnswerNeedsAHeldRecordOfTheSameSecurity)
{
    // With nothing held an incremental answer still returns true but creates no record.
    EXPECT_TRUE(
        values(fx::minuteValues(1, 2, fx::pointsFrom(3800, 2)), 1));  // read nothing, announced
    EXPECT_EQ(e->ticks().securityminvallist, nullptr);

    e->requestSecurityMinValue("SCRB2410", 0);
    ASSERT_TRUE(values(fx::minuteValues(1, 29, fx::pointsFrom(3600, 30)), 0));
    // Asking for another security leaves the old record in place, but its owner no longer matches.
    // The incremental answer is therefore refused, where the one before any record was merely
    // skipped.
    e->requestSecurityMinValue("DCM2501", 29);
    EXPECT_FALSE(values(fx::minuteValues(1, 31, fx::pointsFrom(3100, 3)), 1));
    EXPECT_EQ(e->ticks().securityminvallist->minvallist.size(), 30u);
    EXPECT_EQ(e->ticks().securityminvallist->minvallist[29].newprice, 3629);
}

TEST_F(SecurityTicks, EveryCutOrGarbledMinuteValueAnswerLeavesTheRecordAsItWas)
{
    ASSERT_TRUE(values(fx::minuteValues(1, 4, fx::pointsFrom(3600, 5)), 0));
    // Holding on to the pointer allows two checks: that the engine still has this record, and that
    // its points were not changed in place.
    const auto held = e->ticks().securityminvallist;
    for (const uint8_t flag : {0, 1}) {
        const Bytes whole = fx::minuteValues(flag, 6, fx::pointsFrom(3700, 3));
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            const Bytes prefix(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
            EXPECT_FALSE(values(prefix, 0)) << cut;
            EXPECT_FALSE(values(prefix, 1)) << cut;
        }
    }
    EXPECT_EQ(e->ticks().securityminvallist, held);
    ASSERT_EQ(held->minvallist.size(), 5u);
    EXPECT_EQ(held->pos, 4);
    EXPECT_EQ(held->minvallist[4].newprice, 3604);
}

TEST_F(SecurityTicks, MinuteValueRequestsAcceptACompressedAnswer)
{
    e->requestSecurityMinValue("SCRB2410", 0);
    const std::vector<Bytes> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0] >> 6, 0);
    // The byte after the type is 2, where the tick requests send 0; it tells the server that a
    // compressed answer is accepted. The position takes two bytes here instead of four, so the
    // body is 12 bytes long.
    EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()),
        (Bytes{0x7E, 0x0B, 2, 0, 12, 0, 8, 0, 'S', 'C', 'R', 'B', '2', '4', '1', '0', 0, 0}));
    // Removes the first request so that the next one can be examined alone.
    e->clearRequestQueue(false);
    e->requestSecurityMinValue("SCRB2410", 240);
    const std::vector<Bytes> incremental = queued();
    ASSERT_EQ(incremental.size(), 1u);
    // A starting position above 0 makes the request incremental, so its answer will extend the
    // record instead of replacing it.
    EXPECT_EQ(incremental[0][0] >> 6, 1);
    EXPECT_EQ(Bytes(incremental[0].end() - 2, incremental[0].end()), (Bytes{240, 0}));
}

TEST_F(SecurityTicks, TheDispatchExpandsAndAnnouncesMinuteValuesAndTicks)
{
    struct Listener : DataEngineOberverInterface {
        std::vector<std::string> heard;
        void responseSecurityMin(const void*) override { heard.push_back("ticks"); }
        void responseSecurityMinVal(const void*) override { heard.push_back("values"); }
        void responseNoData() override { heard.push_back("no data"); }
    } listener;
    e->observer->attachObserver(&listener);

    BitStreamEncoder::MinuteSeries series;
    series.head = fx::minuteValues(1, 2, {});
    // The head was built without points and so carries a count of 0, while three coded points
    // follow.
    series.head[5] = 3;  // the point count
    series.sessions = {{2100, 230}, {900, 1015}, {1030, 1130}, {1330, 1500}};
    series.coded = {{3600, 10, 3600, 1523400}, {3602, 12, 3601, 1523410}, {3599, 7, 3600, 1523390}};
    receivePacket(
        BitStreamEncoder::compressedPacket(2942, BitStreamEncoder::futuresMinuteBody(series)), 0);
    ASSERT_NE(e->ticks().securityminvallist, nullptr);
    const std::vector<SecurityMinValItem>& points = e->ticks().securityminvallist->minvallist;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].dtime, 2100);
    EXPECT_EQ(points[2].newprice, 3599);
    EXPECT_EQ(points[2].position, 1523390);
    // The night session from 21:00 to 02:30 crosses midnight and has 330 minutes. With 75, 60 and
    // 90 for the day sessions that makes 555, and one more for the opening point gives 556.
    EXPECT_EQ(e->ticks().futureMinLineDspNum, 556);

    receive(2942, fx::minuteValues(1, 3, fx::pointsFrom(3610, 2)), 1);
    // Of the two points one rewrites the third held and the other becomes the fourth.
    EXPECT_EQ(e->ticks().securityminvallist->minvallist.size(), 4u);
    EXPECT_EQ(e->ticks().futureMinLineDspNum, 556);  // an incremental answer leaves the day's count

    receive(2941, fx::ticks(1, 4, fx::numbered(1, 2)), 1);
    // An empty tick answer is announced as no data and leaves the two ticks of the window alone.
    receive(2941, {}, 0);
    EXPECT_EQ(e->ticks().mintradelistex.size(), 2u);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"values", "values", "ticks", "no data"}));
    e->observer->deatchObserver(&listener);
}

}  // namespace
