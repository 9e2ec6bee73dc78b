/*
 * Builds broker and server-time answers byte by byte, feeds them to the account parsers of an
 * offline engine and compares the account state that results. Within the broker test the answers
 * build on each other, so their order matters: each one must change the fields of its own kind and
 * leave the rest. The last test goes the other way and checks the bytes that two requests put in
 * the queue.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DelegateInfoList.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "quote-server/answers/AnswerBody.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
using StartupMessages = OfflineEngineTest;

Bytes brokerNames()
{
    // The leading 0 is the kind that ends up in securitiysend; the 16-bit 2 is the number of names
    // that follow.
    return AnswerBody().i8(0).i16(2).text("甲证券").text("乙证券").bytes();
}

// A broker's servers: two order servers and, when flagged, one quote server.
Bytes brokerServers(int8_t quoteFlag)
{
    AnswerBody body;
    body.i8(3).i8(quoteFlag).i8(5).i16(2);
    // 65535 does not fit a signed 16-bit port. It is written as FF FF and read back as -1, which
    // is what the first test expects.
    body.text("10.0.0.1").i16(int16_t(8001)).text("trade.example").i16(int16_t(65535));
    if (quoteFlag == 1)
        body.i16(1).text("10.0.0.9").i16(9001);
    return body.bytes();
}

// Flattens a list to address and port pairs, so one comparison covers count, order and content.
std::vector<std::pair<std::string, int>> servers(const DataEngine::RefList<DelegateInfoList>& list)
{
    std::vector<std::pair<std::string, int>> out;
    for (const auto& server : list)
        out.emplace_back(server->getAddrString(), server->port);
    return out;
}

TEST_F(StartupMessages, BrokerAnswersFillTheFieldsOfTheirKind)
{
    Bytes body = brokerServers(1);
    ASSERT_TRUE(AccountFamily::of(*e).parseDelegateInfo(body.data(), int(body.size())));
    EXPECT_EQ(e->account().securitiysend, 3);
    EXPECT_TRUE(e->account().delegateDic);
    EXPECT_EQ(servers(e->account().delegateInfo),
        (std::vector<std::pair<std::string, int>>{{"10.0.0.1", 8001}, {"trade.example", -1}}));
    EXPECT_EQ(servers(e->account().hangqingInfo),
        (std::vector<std::pair<std::string, int>>{{"10.0.0.9", 9001}}));

    body = brokerNames();
    ASSERT_TRUE(AccountFamily::of(*e).parseDelegateInfo(body.data(), int(body.size())));
    EXPECT_EQ(e->account().securitiysend, 0);
    EXPECT_EQ(e->account().securitiesTrader, (std::vector<std::string>{"甲证券", "乙证券"}));
    EXPECT_EQ(e->account().delegateInfo.size(), 2u);  // another kind's fields stay
    EXPECT_EQ(e->account().hangqingInfo.size(), 1u);

    // With flag 0 the answer has no quote part, and the quote list is emptied instead of keeping
    // its earlier entry.
    body = brokerServers(0);
    ASSERT_TRUE(AccountFamily::of(*e).parseDelegateInfo(body.data(), int(body.size())));
    EXPECT_TRUE(e->account().hangqingInfo.empty());
    EXPECT_EQ(e->account().securitiesTrader.size(), 2u);
}

TEST_F(StartupMessages, ServerTimeIsSignExtended)
{
    // The hour is the byte FF; an unsigned read would give 255 instead of -1.
    const Bytes body = AnswerBody().i16(2024).i8(6).i8(15).i8(-1).i8(59).i8(30).bytes();
    ASSERT_TRUE(AccountFamily::of(*e).parseServerTime(body.data(), int(body.size())));
    EXPECT_EQ((std::vector<int>{e->account().nYear, e->account().nMonth, e->account().nDay,
                  e->account().nHour, e->account().nMinute, e->account().nSecond}),
        (std::vector<int>{2024, 6, 15, -1, 59, 30}));
}

TEST_F(StartupMessages, ACutAnswerChangesNothing)
{
    using Parse = bool (AccountFamily::*)(const uint8_t*, int);
    const std::pair<Bytes, Parse> answers[] = {
        {brokerNames(), &AccountFamily::parseDelegateInfo},
        {brokerServers(1), &AccountFamily::parseDelegateInfo},
        {brokerServers(0), &AccountFamily::parseDelegateInfo},
        {AnswerBody().i16(2024).i8(6).i8(15).i8(9).i8(30).i8(0).bytes(),
            &AccountFamily::parseServerTime},
    };
    for (const auto& [whole, parse] : answers) {
        // The buffer stays whole and just the length shrinks, so the refusal must come from the
        // length passed in.
        for (size_t cut = 0; cut < whole.size(); ++cut)
            EXPECT_FALSE((AccountFamily::of(*e).*parse)(whole.data(), int(cut))) << cut;
    }
    // No whole answer is parsed in this test, so the starting values must still stand.
    EXPECT_EQ(e->account().securitiysend, 0);
    EXPECT_TRUE(e->account().securitiesTrader.empty() && e->account().delegateInfo.empty() &&
        e->account().hangqingInfo.empty());
    EXPECT_EQ(e->account().nYear, 0);
}

TEST_F(StartupMessages, RequestsCarryTheirFields)
{
    e->requestDelegageInfo(0x102, 0x10203);
    e->requestServerTime();
    const std::vector<Bytes> blocks = queued();
    ASSERT_EQ(blocks.size(), 2u);
    // The block's first byte is left out. Arguments are cut to their field widths: 0x102 goes out
    // as the byte 2, and 0x10203 as 03 02, low byte first.
    EXPECT_EQ(
        Bytes(blocks[0].begin() + 1, blocks[0].end()), (Bytes{0xE9, 0x03, 0, 0, 4, 0, 4, 2, 3, 2}));
    EXPECT_EQ(Bytes(blocks[1].begin() + 1, blocks[1].end()), (Bytes{0x93, 0x0B, 0, 0, 0, 0}));
}

}  // namespace
