/*
 * Checks how FundFamily reads the open-fund and money-fund list answers and how DataEngine asks
 * for them. Hand-built answer bodies go through fx::parse into the engine's fund state, where the
 * two lists have separate rows and separate totals. An answer that is read replaces both rows and
 * total, and a refused one changes neither. The request test reads the queued bytes back and
 * compares them with the paging fields the engine keeps beside each total.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/OpenFundList.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fx = FundAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using FundLists = OfflineEngineTest;

// The numbers of a row are read as value, lastvalue, numvalue and date, and the digit before them
// becomes bit.
const std::vector<fx::FundRow> kOpenFunds = {
    {"OF160105", "稳健成长混合", 4, {12345, 12001, 25010, 20110315}},
    {"OF519001", "红利优选股票", 3, {987, 1002, 3050, 20110314}},
};
// A money-fund row carries one number more: vvalue stands between numvalue and date.
const std::vector<fx::FundRow> kMoneyFunds = {
    {"OF270004", "安心货币A", 4, {12876, 31250, 12750, 30870, 20110315}},
};

TEST_F(FundLists, AnAnswerReplacesThePageAndItsTotal)
{
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundList, fx::fundList(kOpenFunds, 57)));
    ASSERT_EQ(e->funds().openfundstocklist.size(), 2u);
    const OpenFundList_Stock& first = *e->funds().openfundstocklist[0];
    EXPECT_EQ(first.code, "OF160105");
    EXPECT_EQ(first.market, 7);
    EXPECT_EQ(first.name, "稳健成长混合");
    EXPECT_EQ(first.bit, 4);
    EXPECT_EQ(first.lastvalue, 12001);
    EXPECT_EQ(first.numvalue, 25010);
    EXPECT_EQ(first.date, 20110315);
    EXPECT_EQ(e->funds().openfundstocklist[1]->value, 987);
    EXPECT_EQ(e->funds().stockfund.total, 57);

    // This page is shorter than the first, so rows appended or left over would show in the size.
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundList, fx::fundList({kOpenFunds[1]}, 56)));
    ASSERT_EQ(e->funds().openfundstocklist.size(), 1u);
    EXPECT_EQ(e->funds().openfundstocklist[0]->code, "OF519001");
    EXPECT_EQ(e->funds().stockfund.total, 56);

    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundMoneyList, fx::fundList(kMoneyFunds, 12)));
    ASSERT_EQ(e->funds().openfundmoneylist.size(), 1u);
    const OpenFundList_Memory& money = *e->funds().openfundmoneylist[0];
    EXPECT_EQ(money.name, "安心货币A");
    EXPECT_EQ(money.lastvalue, 31250);
    EXPECT_EQ(money.numvalue, 12750);
    EXPECT_EQ(money.vvalue, 30870);
    EXPECT_EQ(money.date, 20110315);
    EXPECT_EQ(e->funds().moneyfund.total, 12);
    EXPECT_EQ(e->funds().openfundstocklist.size(), 1u);
}

// A page without rows still carries the total; a negative count reads no rows and the total
// follows it directly.
TEST_F(FundLists, APageWithoutRowsStillCarriesTheTotal)
{
    struct Case {
        Bytes body;
        int32_t total;
    };
    // A body starts with a little-endian 16-bit count, then the 16-bit total: FF FF is -1 and 00
    // 80 is -32768, the lowest count possible. With no rows read, the next two bytes, such as 41
    // 0, give the total 41.
    const Case cases[] = {
        {fx::fundList({}, 40), 40},
        {{0xFF, 0xFF, 41, 0}, 41},
        {{0x00, 0x80, 42, 0}, 42},
    };
    for (const Case& c : cases) {
        // Refills the list for each case, since a list left empty by the case before would pass
        // the check below without proving anything.
        ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundList, fx::fundList(kOpenFunds, 57)));
        ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundList, c.body)) << c.total;
        EXPECT_TRUE(e->funds().openfundstocklist.empty()) << c.total;
        EXPECT_EQ(e->funds().stockfund.total, c.total);
        ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundMoneyList, c.body)) << c.total;
        EXPECT_EQ(e->funds().moneyfund.total, c.total);
    }
}

// A name longer than its field is cut after a whole character, and the row goes on after the
// whole name.
TEST_F(FundLists, ALongNameIsCutAndTheRowReadOnAfterIt)
{
    // One byte and forty characters of three bytes each make 121 bytes. A limit of 99 leaves 98
    // after the A, room for 32 whole characters, so the cut falls at 1 + 32 x 3 = 97.
    std::string longName = "A";
    for (int i = 0; i < 40; ++i)
        longName += "基";
    fx::FundRow row = kOpenFunds[0];
    row.name = longName;
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundList, fx::fundList({row, kOpenFunds[1]}, 2)));
    EXPECT_EQ(e->funds().openfundstocklist[0]->name,
        longName.substr(0, 97));  // 99 would split a character
    // The date follows the name in the row, so it is right only if reading skipped all 121 bytes
    // and not just the 97 kept.
    EXPECT_EQ(e->funds().openfundstocklist[0]->date, 20110315);
    EXPECT_EQ(e->funds().openfundstocklist[1]->name, "红利优选股票");
}

TEST_F(FundLists, CutOrGarbledAnswersLeaveThePagesAsTheyWere)
{
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundList, fx::fundList(kOpenFunds, 57)));
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundMoneyList, fx::fundList(kMoneyFunds, 12)));
    // The cut answers carry the total 3 while 57 is held, so a total stored before the rows proved
    // whole would change the text the lambda returns.
    fx::expectEveryPrefixRefused(
        "open funds", &FundFamily::parseOpenFundList, fx::fundList(kOpenFunds, 3), [&] {
            return fx::heldState(e->funds().openfundstocklist) +
                std::to_string(e->funds().stockfund.total);
        });
    fx::expectEveryPrefixRefused(
        "money funds", &FundFamily::parseOpenFundMoneyList, fx::fundList(kMoneyFunds, 3), [&] {
            return fx::heldState(e->funds().openfundmoneylist) +
                std::to_string(e->funds().moneyfund.total);
        });
    Bytes negativeName = fx::fundList(kOpenFunds, 3);
    negativeName[13] = 0x80;  // the first name's length
    EXPECT_FALSE(fx::parse(&FundFamily::parseOpenFundList, negativeName));
    // Money-fund rows are four bytes longer: an open-fund page is not one.
    EXPECT_FALSE(fx::parse(&FundFamily::parseOpenFundMoneyList, fx::fundList(kOpenFunds, 3)));
    EXPECT_EQ(e->funds().openfundstocklist.size(), 2u);
    EXPECT_EQ(e->funds().stockfund.total, 57);
    EXPECT_EQ(e->funds().moneyfund.total, 12);
}

TEST_F(FundLists, RequestsCarryTheirPageAndKeepItForPaging)
{
    // Puts a row in the list without an answer, so the check after the requests can tell whether
    // asking cleared the page.
    EngineInternals::funds(*e).openfundstocklist.push_back(std::make_shared<OpenFundList_Stock>());
    e->requestOpenFundList(9, 0, 20, 20);
    e->requestOpenFundMoneyList(2, 255, 300, 7);

    const std::vector<Bytes> sent = queued();
    ASSERT_EQ(sent.size(), 2u);
    // After byte 0 come the type 0x08FC, which is 2300, two zero bytes and the body length 6. The
    // body is one byte each for type id and direction, then two each for position and count.
    EXPECT_EQ(Bytes(sent[0].begin() + 1, sent[0].end()),
        (Bytes{0xFC, 0x08, 0, 0, 6, 0, 9, 0, 20, 0, 20, 0}));
    EXPECT_EQ(sent[0][0] >> 6, 0);
    EXPECT_EQ(Bytes(sent[1].begin() + 1, sent[1].end()),
        (Bytes{0xFD, 0x08, 0, 0, 6, 0, 2, 255, 0x2C, 0x01, 7, 0}));
    EXPECT_EQ(e->funds().openfundstocklist.size(), 1u);  // the page shown stays until the answer
    EXPECT_EQ(
        (std::vector<int32_t>{e->funds().stockfund.wRow, e->funds().stockfund.wTypeid,
            e->funds().stockfund.bDirect, e->funds().stockfund.wPos, e->funds().stockfund.wNum}),
        (std::vector<int32_t>{0, 9, 0, 20, 20}));
    // The direction 255 is sent as the byte FF but kept as its signed value, -1. The position 300
    // is 0x012C, sent as 2C 01.
    EXPECT_EQ(
        (std::vector<int32_t>{e->funds().moneyfund.wRow, e->funds().moneyfund.wTypeid,
            e->funds().moneyfund.bDirect, e->funds().moneyfund.wPos, e->funds().moneyfund.wNum}),
        (std::vector<int32_t>{0, 2, -1, 300, 7}));
}

}  // namespace
