/*
 * Checks the time mark of message 2957 and the ex-rights records of message 2958. Some tests hand
 * bodies straight to the KLineFamily parsers to see what is accepted and then held; others go
 * through receive, where announcements are seen too, or compare queued request bytes. The two
 * parsers treat short bodies differently: the mark needs its four bytes, while the records need
 * only a count and keep what fits. A mark also depends on the order of calls, since it belongs to
 * the security named by the request before it.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/ListeningEngineTest.h"
#include "Market/DataProvider/MarkAnswerFixtures.h"
#include "Market/DataProvider/stockERListItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fx = MarkAnswerFixtures;
namespace fund = FundAnswerFixtures;
using Bytes = std::vector<uint8_t>;

class InfoMineAndExRights : public ListeningEngineTest {
protected:
    // Turns the held records into one string, adding the dates to what heldState gives, so that a
    // change in the list shows as a changed string.
    std::string heldRecords() const
    {
        std::string state = fund::heldState(e->marks().stockERList);
        for (const auto& record : e->marks().stockERList) {
            state += ' ';
            state += std::to_string(record->date);
        }
        return state;
    }
};

// The three numbers of a record are read back as date, mutiplier and addnumber.
const Bytes kTwoRecords = fx::exRights({{20110603, 9880, -1600}, {20120518, 10000, -3000}});

TEST_F(InfoMineAndExRights, TheMarkIsTheFirstFourBytesAndTheNextRequestCarriesIt)
{
    ASSERT_TRUE(fund::parse(&KLineFamily::parseInfoMinTime, fx::infoMine(1030)));
    EXPECT_EQ(e->marks().infoMineTime, 1030);
    Bytes trailing = fx::infoMine(1342);
    // Bytes after the fourth are ignored: the mark comes out as 1342 and the parse still succeeds.
    trailing.insert(trailing.end(), {0xFF, 0xFF, 0xFF});
    ASSERT_TRUE(fund::parse(&KLineFamily::parseInfoMinTime, trailing));
    EXPECT_EQ(e->marks().infoMineTime, 1342);
    // 1501 differs from the held 1342, so a prefix that got through would change the string the
    // lambda returns.
    fund::expectEveryPrefixRefused("mark", &KLineFamily::parseInfoMinTime, fx::infoMine(1501),
        [&] { return std::to_string(e->marks().infoMineTime); });

    e->requestInfoMinTime("SH600000", e->marks().infoMineTime);
    const std::vector<Bytes> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    // 0x0B8D is 2957, low byte first. The length 14 is 2 bytes of text length, 8 of code and 4 of
    // mark, and 1342 is 0x053E, hence 0x3E, 0x05, 0, 0.
    const Bytes expected = {
        0x8D, 0x0B, 0, 0, 14, 0, 8, 0, 'S', 'H', '6', '0', '0', '0', '0', '0', 0x3E, 0x05, 0, 0};
    EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()), expected);
    EXPECT_EQ(sent[0][0] >> 6, 0);
}

// The mark's answer carries no code: it is the security's its request named, and no other
// security has a mark meanwhile.
TEST_F(InfoMineAndExRights, TheMarkIsTheSecuritysItsRequestNamed)
{
    EXPECT_EQ(e->infoMineTimeOf("SH600000"), 0);
    e->requestInfoMinTime("SH600000", 0);
    ASSERT_TRUE(fund::parse(&KLineFamily::parseInfoMinTime, fx::infoMine(1030)));
    EXPECT_EQ(e->infoMineTimeOf("SH600000"), 1030);
    EXPECT_EQ(e->infoMineTimeOf("SH000001"), 0);
    EXPECT_EQ(e->infoMineTimeOf(""), 0);
    // The request carries 0, because the mark held at this moment is another security's.
    e->requestInfoMinTime("SH000001", e->infoMineTimeOf("SH000001"));
    EXPECT_EQ(e->infoMineTimeOf("SH600000"), 1030) << "held until the answer";
    // One byte is too short and is refused, but the request still counts: the next whole answer
    // goes to SH000001 without a new request.
    EXPECT_FALSE(fund::parse(&KLineFamily::parseInfoMinTime, Bytes{0x01}));
    EXPECT_EQ(e->infoMineTimeOf("SH000001"), 0) << "a garbled answer is no mark";
    ASSERT_TRUE(fund::parse(&KLineFamily::parseInfoMinTime, fx::infoMine(1342)));
    EXPECT_EQ(e->infoMineTimeOf("SH000001"), 1342);
    // One security's mark is held at a time, so the answer for SH000001 takes away that of
    // SH600000.
    EXPECT_EQ(e->infoMineTimeOf("SH600000"), 0);
}

TEST_F(InfoMineAndExRights, AnAnswerReplacesTheRecordsInTheOrderSent)
{
    struct Case {
        const char* name;
        Bytes body;
        std::vector<int32_t> dates;
    };
    Bytes trailing = kTwoRecords;
    trailing.push_back(7);
    // A negative count is read as no records, even with record bytes behind it, and the parse
    // succeeds. Bytes left over after the counted records are ignored.
    const Case cases[] = {
        {"two records", kTwoRecords, {20110603, 20120518}},
        {"trailing byte", trailing, {20110603, 20120518}},
        {"count 0", fx::exRights({}), {}},
        {"count -1", fx::exRights({}, -1), {}},
        {"count -1 before bytes", fx::exRights({{20100101, 1, 1}}, -1), {}},
    };
    for (const Case& c : cases) {
        // The list starts with three entries, so a case that expects no records proves that it was
        // emptied. The three pointers share one item, which is enough because only their removal
        // matters.
        EngineInternals::marks(*e).stockERList.assign(3, std::make_shared<stockERListItem>());
        ASSERT_TRUE(fund::parse(&KLineFamily::parseStockEXRight, c.body)) << c.name;
        std::vector<int32_t> dates;
        for (const auto& record : e->marks().stockERList)
            dates.push_back(record->date);
        EXPECT_EQ(dates, c.dates) << c.name;
    }
    ASSERT_TRUE(fund::parse(&KLineFamily::parseStockEXRight, kTwoRecords));
    EXPECT_EQ(e->marks().stockERList[0]->mutiplier, 9880);
    EXPECT_EQ(e->marks().stockERList[0]->addnumber, -1600);
    EXPECT_EQ(e->marks().stockERList[1]->addnumber, -3000);
}

TEST_F(InfoMineAndExRights, RecordsThatRunPastTheBodyKeepTheWholeOnesThatFit)
{
    const Bytes whole =
        fx::exRights({{20100715, 7692, -1154}, {20110603, 10000, -1600}, {20120518, 9000, 0}});
    // The count takes 2 bytes and each record 12, so the records end at bytes 14, 26 and 38. 25
    // bytes therefore hold one whole record and 37 hold two, although the count says three.
    const struct {
        size_t cut;
        std::vector<int32_t> dates;
    } cases[] = {
        {2, {}},
        {13, {}},
        {14, {20100715}},
        {25, {20100715}},
        {26, {20100715, 20110603}},
        {37, {20100715, 20110603}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(fund::parse(&KLineFamily::parseStockEXRight,
            Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(c.cut))))
            << c.cut;
        std::vector<int32_t> dates;
        for (const auto& record : e->marks().stockERList)
            dates.push_back(record->date);
        EXPECT_EQ(dates, c.dates) << c.cut;
    }
    ASSERT_TRUE(fund::parse(&KLineFamily::parseStockEXRight, kTwoRecords));
    // The prefixes of {2, 0} are no bytes and one byte, both too short for the count, so they are
    // refused and the two records stay. A count with no record behind it, as in the cut of 2, is
    // accepted and leaves an empty list.
    fund::expectEveryPrefixRefused(
        "no count", &KLineFamily::parseStockEXRight, Bytes{2, 0}, [&] { return heldRecords(); });
}

// The type is sent in either case; change decides only whether it also becomes the held mode.
TEST_F(InfoMineAndExRights, TheRequestNamesTheAdjustmentAndMaySetTheMode)
{
    struct Case {
        int8_t type;
        bool change;
        int32_t modeAfter;
    };
    for (const Case c : {Case{1, true, 1}, Case{0, true, 0}, Case{1, false, 2}}) {
        // Mode 2 is neither of the types sent, so a write of 0 or 1 can be told from no write.
        EngineInternals::marks(*e).stockERType = 2;
        e->requestStockEXRight("SZ000858", c.type, c.change);
        EXPECT_EQ(e->marks().stockERType, c.modeAfter);
        // The queue grows over the loop, so this case's packet is the last. 0x0B8E is 2958, and
        // the length 11 is 2 + 8 bytes of code text and 1 of type.
        const Bytes sent = queued().back();
        const Bytes expected = {
            0x8E, 0x0B, 0, 0, 11, 0, 8, 0, 'S', 'Z', '0', '0', '0', '8', '5', '8', uint8_t(c.type)};
        EXPECT_EQ(Bytes(sent.begin() + 1, sent.end()), expected);
    }
}

TEST_F(InfoMineAndExRights, EmptyAnswersChangeNothingAndAreNotAnnounced)
{
    EngineInternals::marks(*e).infoMineTime = 930;
    ASSERT_TRUE(fund::parse(&KLineFamily::parseStockEXRight, kTwoRecords));
    receive(2957, {});
    receive(2958, {});
    // Two bytes are not enough for the mark, so this is treated like an empty body: nothing is
    // held and no listener hears of it.
    receive(2957, {1, 2});
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(e->marks().infoMineTime, 930);
    EXPECT_EQ(e->marks().stockERList.size(), 2u);

    receive(2957, fx::infoMine(1400));
    // A count of -1 is a real answer, unlike a body without bytes: it empties the records and is
    // announced.
    receive(2958, fx::exRights({}, -1));
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"InfoMineTime", "StockEXRight"}));
    EXPECT_EQ(e->marks().infoMineTime, 1400);
    EXPECT_TRUE(e->marks().stockERList.empty());
}

}  // namespace
