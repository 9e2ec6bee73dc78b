/*
 * Checks how the engine reads, holds and asks for two index lists, contributions (message 2929)
 * and large orders (message 2932). Fixture-built answers go through receive, the parsers fill
 * indexgxlist and indexbiglist, and the rows' own getters turn raw numbers into texts and colours.
 * The recorder logs what is announced, so a test sees both what is held and what listeners were
 * told. The last test goes the other way and compares the bytes of queued requests.
 */
#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/IndexBigItem.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/Level2AnswerFixtures.h"
#include "Market/DataProvider/ListeningEngineTest.h"
#include "Market/DataProvider/Lists/IndexAnalysisFamily.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/RecordFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace Level2AnswerFixtures;

using IndexAnalysisAnswers = ListeningEngineTest;

// A body with no bytes leaves the list alone and is announced as NoData, while a body with a count
// of zero empties the list and is announced as IndexGX.
TEST_F(IndexAnalysisAnswers, ContributionRowsKeepTheirOrderAndAnEmptyAnswerHasNoData)
{
    receive(2929,
        contributions({{"SH600519", "贵州茅台", -1234, 250}, {"SH600000", "浦发银行", 1234, -90},
            {"SH601318", "中国平安", 0, 310}}));
    ASSERT_EQ(e->indexAnalysis().indexgxlist.size(), 3u);
    struct Row {
        const char* code;
        const char* bit;
        const char* value;
        const char* colour;
    };
    // The raw numbers are hundredths: 250 reads 2.50 and -90 reads -0.90. In the bit text a minus
    // sign costs a digit, so 1234 reads 12.34 but -1234 reads -12.3, and 0 gives no text at all.
    const Row rows[] = {{"SH600519", "-12.3", "2.50", "clrFall"},
        {"SH600000", "12.34", "-0.90", "clrRise"}, {"SH601318", "", "3.10", "clrPlane"}};
    for (size_t i = 0; i < 3; ++i) {
        IndexGXItem& row = *e->indexAnalysis().indexgxlist[i];
        EXPECT_EQ(row.getCodeString(), rows[i].code);
        EXPECT_EQ(row.getBitString(), rows[i].bit);
        EXPECT_EQ(row.getValueString(), rows[i].value);
        // Both colours follow the sign of the bit number, not of the value: the first row's value
        // is +2.50, yet it takes the falling colour because its bit number is -1234.
        EXPECT_EQ(row.getBitColor(), RecordFormat::namedColor(rows[i].colour));
        EXPECT_EQ(row.getValueColor(), RecordFormat::namedColor(rows[i].colour));
    }
    EXPECT_EQ(e->indexAnalysis().indexgxlist[0]->name, "贵州茅台");
    // A copy of the list of pointers, so the comparison after the empty answer holds only if the
    // very same row objects are still there.
    const auto held = e->indexAnalysis().indexgxlist;
    receive(2929, {});
    EXPECT_EQ(e->indexAnalysis().indexgxlist, held);
    receive(2929, contributions({}));
    EXPECT_TRUE(e->indexAnalysis().indexgxlist.empty());
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"IndexGX", "NoData", "IndexGX"}));
}

// The rows are stored in reverse, so the last one sent, SH600519, is at index 0. An answer with no
// bytes is not announced here, whereas the contributions report NoData for it.
TEST_F(IndexAnalysisAnswers, LargeOrdersListTheLatestFirst)
{
    receive(2932,
        largeOrders({{"SH600000", "浦发银行", 0, 905, 123456},
            {"SZ000001", "平安银行", 3, 1430, 900}, {"SH600519", "贵州茅台", 4, 935, 0}}));
    ASSERT_EQ(e->indexAnalysis().indexbiglist.size(), 3u);
    IndexBigItem& latest = *e->indexAnalysis().indexbiglist[0];
    EXPECT_EQ(latest.code, "SH600519");
    // Type 4 has neither a text nor a colour, so users of a row must expect an optional without a
    // value.
    EXPECT_EQ(latest.getTypeString(), "");
    EXPECT_FALSE(latest.getTypeColor().has_value());
    // The time is hours times 100 plus minutes, padded to two digits each: 935 reads 09:35. A
    // volume of 0 reads as two dashes.
    EXPECT_EQ(latest.getTimeString(), "09:35");
    EXPECT_EQ(latest.getVolString(), "--");
    IndexBigItem& middle = *e->indexAnalysis().indexbiglist[1];
    EXPECT_EQ(middle.getTypeString(), "机构吐货");
    EXPECT_EQ(middle.getTypeColor(), RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(middle.getTimeString(), "14:30");
    IndexBigItem& oldest = *e->indexAnalysis().indexbiglist[2];
    EXPECT_EQ(oldest.getTypeString(), "大笔买入");
    EXPECT_EQ(oldest.getTimeString(), "09:05");
    // 123456 is 12.3456 units of ten thousand, rounded to two decimals.
    EXPECT_EQ(oldest.getVolString(), "12.35万");
    const auto held = e->indexAnalysis().indexbiglist;
    receive(2932, {});
    EXPECT_EQ(e->indexAnalysis().indexbiglist, held);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"IndexBigInfo"});
}

TEST_F(IndexAnalysisAnswers, ACutAnswerLeavesTheListsAsTheyWere)
{
    // Each list first gets one row whose code the cut answers do not use, so a parser that touched
    // its list before it had read the whole answer would be noticed.
    receive(2929, contributions({{"SH600000", "浦发银行", 1, 2}}));
    receive(2932, largeOrders({{"SH600000", "浦发银行", 0, 905, 1}}));
    const auto contribution = e->indexAnalysis().indexgxlist;
    const auto large = e->indexAnalysis().indexbiglist;
    expectEveryCutRefused<IndexAnalysisFamily>({
        {&IndexAnalysisFamily::parseIndexGX,
            contributions({{"SZ000001", "平安银行", 5, 6}, {"SZ000858", "五粮液", 7, 8}})},
        {&IndexAnalysisFamily::parseIndexBigInfo,
            largeOrders(
                {{"SZ000001", "平安银行", 1, 1000, 5}, {"SZ000858", "五粮液", 2, 1001, 6}})},
    });
    EXPECT_EQ(e->indexAnalysis().indexgxlist, contribution);
    EXPECT_EQ(e->indexAnalysis().indexbiglist, large);
}

TEST_F(IndexAnalysisAnswers, RequestsNameTheMarketByItsPrefix)
{
    // The arguments are kept as well as sent, and the full market code is held although only its
    // two-letter prefix goes out.
    e->requestIndexGX("SZ399001", 1, 30, 20);
    EXPECT_EQ(std::string(fixedTextView(e->indexAnalysis().indexmarkettypel)), "SZ399001");
    EXPECT_EQ(std::vector<int32_t>({e->quoteLists().list.bDirect, e->quoteLists().list.wPos,
                  e->quoteLists().list.wNum}),
        std::vector<int32_t>({1, 30, 20}));
    e->requestIndexGX("SH0000011111", 0, 0, 30);  // too long to keep
    EXPECT_EQ(std::string(fixedTextView(e->indexAnalysis().indexmarkettypel)), "SZ399001");
    e->requestIndexBigInfo("SH000001", 0, 30);
    e->requestIndexBigInfo("S", 0, 30);
    // Four calls give three packets: the one with the overlong text is neither kept nor queued.
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 3u);
    const Bytes& contribution = EngineInternals::requestQueue(*e)[0]->data;
    // The first byte is compared with itself and so left open. Then come the message number 0x0B71
    // (2929), two zero bytes and the length 7, low bytes first. The body is two bare letters, one
    // byte for 1 and two bytes each for 30 and 20.
    EXPECT_EQ(
        contribution, (Bytes{contribution[0], 0x71, 0x0B, 0, 0, 7, 0, 'S', 'Z', 1, 30, 0, 20, 0}));
    const Bytes& large = EngineInternals::requestQueue(*e)[1]->data;
    // Here the prefix has a two-byte length of its own, so the body is 2 + 2 + 2 + 2 = 8 bytes.
    // 0x0B74 is message 2932.
    EXPECT_EQ(Bytes(large.begin() + 1, large.end()),
        (Bytes{0x74, 0x0B, 0, 0, 8, 0, 2, 0, 'S', 'H', 0, 0, 30, 0}));
    // 7 header bytes, 2 of text length, 1 letter and 4 bytes of numbers make 14, so a text shorter
    // than the prefix is sent as it is.
    EXPECT_EQ(
        EngineInternals::requestQueue(*e)[2]->data.size(), 14u);  // a market text of one letter
}

}  // namespace
