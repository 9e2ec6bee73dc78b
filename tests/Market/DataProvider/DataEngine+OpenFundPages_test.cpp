/*
 * Checks the pages of a single fund: its static data, trend, holdings, shares, structure, overview
 * and news. Fixture bodies are parsed by FundFamily into the engine's fund state, and each page is
 * replaced only by an answer that reads whole. Some answers do not say which fund they belong to,
 * so the engine ties them to the code of the latest request, which makes the order of request and
 * answer matter. The last test sends whole packets through the dispatch and records which observer
 * callbacks follow.
 */
#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateState.h"
#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundNewsItem.h"
#include "Market/DataProvider/OpenFundSharesItem.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/OpenFundStructItem.h"
#include "Market/DataProvider/OpenFundTrendItem.h"
#include "quote-server/QuoteReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fx = FundAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using FundPages = OfflineEngineTest;

// The two numbers at the end become the fund's type and bit.
const Bytes kInfo = fx::fundInfo("OF160105", "稳健成长混合", 1, 4);
// A trend row is date, value and lastvalue, three numbers of four bytes each. The overview of
// digits below relies on the second row's 12345 and 25065.
const Bytes kTrend = fx::valueRows({{20110314, 12290, 25010}, {20110315, 12345, 25065}});
// The four numbers are read as prestock, nowStock, fundper and fundstock. The two rows hold 40000
// and 50000 in opposite order, so taking the wrong row or swapping the two fields shows.
const Bytes kHoldings = fx::holdings({{"SH600519", "贵州茅台", {40000, 50000, 812, 35}},
    {"SZ000858", "五粮液", {50000, 40000, 455, 12}}});
// A shares row has four numbers, with fundstock last; a structure row has five, with prvitestock
// last. Checking the last number of a row also checks that the ones before it were stepped over
// correctly.
const Bytes kShares = fx::valueRows({{20101231, 152340000, 2100000, 3400000}});
const Bytes kStructure = fx::valueRows({{20101231, 35120, 4338, 60000000, 92340000}});
const Bytes kOverview = fx::text("本基金主要投资于成长型上市公司。");
const Bytes kNewsList = fx::newsList({{3101, "基金经理变更公告"}, {3102, "季度报告"}});
const Bytes kNewsText = fx::newsText("季度报告", "本季度基金净值增长2.3%。");

TEST_F(FundPages, EachAnswerReplacesWhatItsPageHeld)
{
    // All eight answers are read before anything is checked, so an answer that disturbed another
    // one's page would show below.
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundInfo, kInfo));
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundTrend, kTrend));
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundHolderStock, kHoldings));
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundShares, kShares));
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundStruct, kStructure));
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundDetail, kOverview));
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenNewsList, kNewsList));
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenNewsCentent, kNewsText));

    const OpenFundStatic& fund = *e->funds().openfund_static;
    EXPECT_EQ(fund.code, "OF160105");
    EXPECT_EQ(fund.market, 7);
    EXPECT_EQ(fund.name, "稳健成长混合");
    EXPECT_EQ(fund.type, 1);
    EXPECT_EQ(fund.bit, 4);
    ASSERT_EQ(e->funds().openfundtrendlist.size(), 2u);
    EXPECT_EQ(e->funds().openfundtrendlist[1]->date, 20110315);
    EXPECT_EQ(e->funds().openfundtrendlist[1]->value, 12345);
    EXPECT_EQ(e->funds().openfundtrendlist[1]->lastvalue, 25065);
    ASSERT_EQ(e->funds().openfundholdlist.size(), 2u);
    const OpenFundHoldItem& held = *e->funds().openfundholdlist[1];
    EXPECT_EQ(held.code, "SZ000858");
    EXPECT_EQ(held.market, 2);
    EXPECT_EQ(held.name, "五粮液");
    EXPECT_EQ(held.prestock, 50000);
    EXPECT_EQ(held.nowStock, 40000);
    EXPECT_EQ(held.fundper, 455);
    EXPECT_EQ(held.fundstock, 12);
    ASSERT_EQ(e->funds().openfundshareslist.size(), 1u);
    EXPECT_EQ(e->funds().openfundshareslist[0]->fundstock, 3400000);
    ASSERT_EQ(e->funds().openfundstructlist.size(), 1u);
    EXPECT_EQ(e->funds().openfundstructlist[0]->prvitestock, 92340000);
    EXPECT_EQ(e->funds().openfunddetail, "本基金主要投资于成长型上市公司。");
    ASSERT_EQ(e->funds().openfundnewslist.size(), 2u);
    EXPECT_EQ(e->funds().openfundnewslist[0]->newsid, 3101);
    EXPECT_EQ(e->funds().openfundnewslist[0]->title, "基金经理变更公告");
    EXPECT_EQ(e->funds().news_title, "季度报告");
    EXPECT_EQ(e->funds().news_content, "本季度基金净值增长2.3%。");

    // An answer with a count of zero is a valid one and empties its page, unlike a cut answer,
    // which leaves the page alone.
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenNewsList, fx::newsList({})));
    EXPECT_TRUE(e->funds().openfundnewslist.empty());
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundTrend, fx::valueRows({})));
    EXPECT_TRUE(e->funds().openfundtrendlist.empty());
}

// Net values take the fund's kind and digits; before the fund's static data arrives they are
// shown whole in eight characters.
TEST_F(FundPages, TrendValuesTakeTheFundsDigits)
{
    // The trend must be read while no static data is held, or the first check would not see the
    // unscaled form 12345.
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundTrend, kTrend));
    // The reference stays usable through the answers below because reading static data does not
    // replace the trend rows. The same item then prints differently, so its digits are looked up
    // when the string is made and not when the row is read.
    OpenFundTrendItem& point = *e->funds().openfundtrendlist[1];
    EXPECT_EQ(point.getValueString(), "12345");
    EXPECT_EQ(point.getDateString(), "20110315");
    ASSERT_TRUE(
        fx::parse(&FundFamily::parseOpenFundInfo, fx::fundInfo("OF160105", "稳健成长混合", 0, 4)));
    EXPECT_EQ(point.getValueString(), "1.2345");
    EXPECT_EQ(point.getLastValueString(), "2.5065");
    // With four digits this is 12345.6789. Kind 0 keeps eight characters, point included, and cuts
    // without rounding: 12345.67, where rounding would give 12345.68.
    point.value = 123456789;
    EXPECT_EQ(point.getValueString(), "12345.67");
    ASSERT_TRUE(
        fx::parse(&FundFamily::parseOpenFundInfo, fx::fundInfo("OF160105", "稳健成长混合", 1, 4)));
    EXPECT_EQ(point.getValueString(), "12345.6");  // seven characters for kind 1
}

// Titles and the overview have fields; a news text is the page itself and is kept whole.
TEST_F(FundPages, LongTextsAreCutToTheirFieldsButANewsTextIsKeptWhole)
{
    // Plain one-byte letters, so the limits show as exact byte counts: 99 for a title and 5127 for
    // the overview.
    const std::string longText(300, 'x');
    const std::string longOverview(6000, 'y');
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenNewsCentent, fx::newsText(longText, longText)));
    EXPECT_EQ(e->funds().news_title, longText.substr(0, 99));
    EXPECT_EQ(e->funds().news_content, longText);
    ASSERT_TRUE(fx::parse(&FundFamily::parseOpenFundDetail, fx::text(longOverview)));
    EXPECT_EQ(e->funds().openfunddetail, longOverview.substr(0, 5127));
    // The short title behind the long one proves that reading goes on after all 300 bytes, not
    // after the 99 kept.
    ASSERT_TRUE(
        fx::parse(&FundFamily::parseOpenNewsList, fx::newsList({{1, longText}, {2, "季度报告"}})));
    EXPECT_EQ(e->funds().openfundnewslist[0]->title.size(), 99u);
    EXPECT_EQ(e->funds().openfundnewslist[1]->title, "季度报告");
}

TEST_F(FundPages, CutOrGarbledAnswersLeaveThePagesAsTheyWere)
{
    // Every page must hold something first, because an unchanged empty page would say little about
    // a refused answer. Only the first pair spells out its type; the others are braced to match
    // it, so all the parsers listed need the same signature.
    for (auto [parse, body] : {std::pair{&FundFamily::parseOpenFundInfo, kInfo},
             {&FundFamily::parseOpenFundTrend, kTrend},
             {&FundFamily::parseOpenFundHolderStock, kHoldings},
             {&FundFamily::parseOpenFundShares, kShares},
             {&FundFamily::parseOpenFundStruct, kStructure},
             {&FundFamily::parseOpenFundDetail, kOverview},
             {&FundFamily::parseOpenNewsList, kNewsList},
             {&FundFamily::parseOpenNewsCentent, kNewsText}})
        ASSERT_TRUE(fx::parse(parse, body));
    // Joins all eight pages into one string, so a refused answer that touches a page other than
    // its own is caught too. The static data is represented by the address of its record, which
    // tells whether the record was replaced.
    const auto pages = [&] {
        return std::to_string(reinterpret_cast<uintptr_t>(e->funds().openfund_static.get())) +
            fx::heldState(e->funds().openfundtrendlist) +
            fx::heldState(e->funds().openfundholdlist) +
            fx::heldState(e->funds().openfundshareslist) +
            fx::heldState(e->funds().openfundstructlist) + e->funds().openfunddetail +
            fx::heldState(e->funds().openfundnewslist) + e->funds().news_title +
            e->funds().news_content;
    };
    struct Case {
        const char* name;
        fx::ParserOf<FundFamily> parse;
        Bytes whole;
    };
    // Each body differs from what its page holds, so a page replaced by mistake cannot look the
    // same as before.
    const Case cases[] = {
        {"static", &FundFamily::parseOpenFundInfo, fx::fundInfo("OF519001", "红利优选股票", 1, 3)},
        {"trend", &FundFamily::parseOpenFundTrend, fx::valueRows({{20110316, 12400, 25120}})},
        {"holdings", &FundFamily::parseOpenFundHolderStock,
            fx::holdings({{"SH600000", "浦发银行", {1, 2, 3, 4}}})},
        {"shares", &FundFamily::parseOpenFundShares, fx::valueRows({{20110630, 1, 2, 3}})},
        {"structure", &FundFamily::parseOpenFundStruct, fx::valueRows({{20110630, 1, 2, 3, 4}})},
        {"overview", &FundFamily::parseOpenFundDetail, fx::text("概述")},
        {"news list", &FundFamily::parseOpenNewsList, fx::newsList({{7, "公告"}})},
        {"news text", &FundFamily::parseOpenNewsCentent, fx::newsText("公告", "正文")},
    };
    for (const Case& c : cases)
        fx::expectEveryPrefixRefused(c.name, c.parse, c.whole, pages);

    // Taken after the cut answers, as the reference for the garbled ones, which have their full
    // length but a bad count or length inside.
    const std::string before = pages();
    Bytes negativeCount = kTrend;
    // The high byte of the little-endian row count: 02 00 becomes 02 FF, which is -254. The trend
    // refuses a negative count, while the fund lists read it as no rows.
    negativeCount[1] = 0xFF;
    Bytes negativeTitle = kNewsList;
    // The count takes two bytes and the first news id four, so the title's length is in bytes 6
    // and 7, and 7 is its high byte.
    negativeTitle[7] = 0xFF;  // the first title's length
    EXPECT_FALSE(fx::parse(&FundFamily::parseOpenFundTrend, negativeCount));
    EXPECT_FALSE(fx::parse(&FundFamily::parseOpenNewsList, negativeTitle));
    EXPECT_FALSE(fx::parse(&FundFamily::parseOpenFundShares, kTrend));  // rows of 12 bytes, not 16
    EXPECT_EQ(pages(), before);
}

// The overview, holdings, shares and structure answers carry no code: each is the fund its latest
// request named; a garbled answer leaves the page and its fund as they were.
TEST_F(FundPages, EachCodelessPageIsHeldForTheFundItsRequestNamed)
{
    using FundPage = DataEngine::FundPage;
    struct Case {
        FundPage page;
        void (DataEngine::*request)(std::string_view);
        fx::ParserOf<FundFamily> parse;
        Bytes answer;
    };
    // Each request is paired with the parser of its own answer, and one body serves for both funds
    // because nothing in it names the fund.
    const Case cases[] = {
        {FundPage::Overview, &DataEngine::requestOpenFundDetail, &FundFamily::parseOpenFundDetail,
            kOverview},
        {FundPage::Holdings, &DataEngine::requestOpenFundHolderStock,
            &FundFamily::parseOpenFundHolderStock, kHoldings},
        {FundPage::Shares, &DataEngine::requestOpenFundShares, &FundFamily::parseOpenFundShares,
            kShares},
        {FundPage::Structure, &DataEngine::requestOpenFundStruct, &FundFamily::parseOpenFundStruct,
            kStructure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.page));
        // No page has been asked for or read in this engine yet, so even the right code must be
        // denied.
        EXPECT_FALSE(e->holdsFundPageOf(c.page, "OF160105"));
        (e->*c.request)("OF160105");
        EXPECT_FALSE(e->holdsFundPageOf(c.page, "OF160105")) << "asked, not answered";
        ASSERT_TRUE(fx::parse(c.parse, c.answer));
        EXPECT_TRUE(e->holdsFundPageOf(c.page, "OF160105"));
        EXPECT_FALSE(e->holdsFundPageOf(c.page, "OF519001"));
        EXPECT_FALSE(e->holdsFundPageOf(c.page, ""));
        // Another fund asked for: the page held stays the first fund's until the answer.
        (e->*c.request)("OF519001");
        EXPECT_TRUE(e->holdsFundPageOf(c.page, "OF160105"));
        // One byte short, so the parser refuses it after the second fund was asked for. Neither
        // the page nor the fund it belongs to may change.
        EXPECT_FALSE(fx::parse(c.parse, Bytes(c.answer.begin(), c.answer.end() - 1)));
        EXPECT_TRUE(e->holdsFundPageOf(c.page, "OF160105"));
        EXPECT_FALSE(e->holdsFundPageOf(c.page, "OF519001"));
        // The refused answer did not use up the pending request: the next whole answer still
        // counts for OF519001, and the first fund loses the page.
        ASSERT_TRUE(fx::parse(c.parse, c.answer));
        EXPECT_TRUE(e->holdsFundPageOf(c.page, "OF519001"));
        EXPECT_FALSE(e->holdsFundPageOf(c.page, "OF160105"));
    }
}

TEST_F(FundPages, RequestsCarryTheFundsCodeOrTheNewsId)
{
    // In the order of the first seven requests below, since the loop matches them to the queue by
    // position. The news text request is checked apart because it carries an id and no code.
    const uint16_t codeTypes[] = {2310, 2311, 2312, 2313, 2314, 2315, 2320};
    e->requestOpenFundInfo("OF160105");
    e->requestOpenFundTrend("OF160105");
    e->requestOpenFundHolderStock("OF160105");
    e->requestOpenFundShares("OF160105");
    e->requestOpenFundStruct("OF160105");
    e->requestOpenFundDetail("OF160105");
    e->requestOpenNewsList("OF160105");
    e->requestOpenNewsCentent(-2);
    e->requestOpenFundInfo(std::string(99, '1'));  // does not fit its request: refused

    const std::vector<Bytes> sent = queued();
    // Nine calls but eight requests: the 99-character code is refused and leaves nothing in the
    // queue.
    ASSERT_EQ(sent.size(), 8u);
    for (size_t i = 0; i < std::size(codeTypes); ++i) {
        EXPECT_EQ(sent[i][0] >> 6, 0);
        // The type goes low byte first, then two zero bytes and the body length 10, made of a
        // two-byte text length of 8 and the eight characters of the code.
        EXPECT_EQ(Bytes(sent[i].begin() + 1, sent[i].end()),
            (Bytes{uint8_t(codeTypes[i]), uint8_t(codeTypes[i] >> 8), 0, 0, 10, 0, 8, 0, 'O', 'F',
                '1', '6', '0', '1', '0', '5'}))
            << codeTypes[i];
    }
    // Type 2321 is 0x0911, and the body is the id as four little-endian bytes, so -2 becomes FE FF
    // FF FF.
    EXPECT_EQ(Bytes(sent[7].begin() + 1, sent[7].end()),
        (Bytes{0x11, 0x09, 0, 0, 4, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

// Writes down the answer type for each callback, so the test can compare what was heard with the
// type it sent and also notice a callback of the wrong kind or one called twice.
struct FundListener : DataEngineOberverInterface {
    std::vector<std::string> heard;
    void responseOpenFundStockList(const void*) override { heard.push_back("2300"); }
    void responseOpenFundMemList(const void*) override { heard.push_back("2301"); }
    void responseOpenFundInfo(const void*) override { heard.push_back("2310"); }
    void responseOpenFundTrend(const void*) override { heard.push_back("2311"); }
    void responseOpenFundHolderStock(const void*) override { heard.push_back("2312"); }
    void responseOpenFundShares(const void*) override { heard.push_back("2313"); }
    void responseOpenFundStruct(const void*) override { heard.push_back("2314"); }
    void responseOpenFundDetail(const void*) override { heard.push_back("2315"); }
    void responseOpenNewsList(const void*) override { heard.push_back("2320"); }
    void responseOpenNewsCentent(const void*) override { heard.push_back("2321"); }
    void responseRMBRate(const void*) override { heard.push_back("2500"); }
};

// Every answer read is announced; a cut one never is; an empty one only for the static data,
// trend and holdings, whose pages then stop waiting.
TEST_F(FundPages, TheDispatchAnnouncesWhatWasReadAndTheEmptyPagesThatWaitForIt)
{
    // The listener lives on the stack and the engine is given its address, so it must be detached
    // before the test ends. The checks in between are EXPECTs, which do not return early and so
    // cannot skip the detaching.
    FundListener listener;
    e->observer->attachObserver(&listener);
    const std::pair<uint16_t, Bytes> answers[] = {
        {2300, fx::fundList({{"OF160105", "稳健成长混合", 4, {1, 2, 3, 4}}}, 1)},
        {2301, fx::fundList({{"OF270004", "安心货币A", 4, {1, 2, 3, 4, 5}}}, 1)},
        {2310, kInfo},
        {2311, kTrend},
        {2312, kHoldings},
        {2313, kShares},
        {2314, kStructure},
        {2315, kOverview},
        {2320, kNewsList},
        {2321, kNewsText},
        {2500, fx::rates(20110315, {{"美元", 4, 65781}})},
    };
    for (const auto& [type, body] : answers) {
        const std::string name = std::to_string(type);
        // Each type is sent whole, then one byte short, then empty. The whole body comes first, so
        // the other two meet a page that is already filled.
        for (const Bytes& sent : {body, Bytes(body.begin(), body.end() - 1), Bytes()}) {
            // Cleared for each packet, or a callback from the whole answer would be counted for
            // the cut one.
            listener.heard.clear();
            const Bytes packet =
                QuoteReply::packet(EngineInternals::ctag__(*e) & 0x3F, type, 0, sent).bytes();
            EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
            // The whole body counts by its size, and an empty one only for types 2310 to 2312. So
            // an empty 2311 is announced, but an empty 2313 is not.
            const bool announced =
                sent.size() == body.size() || (sent.empty() && type >= 2310 && type <= 2312);
            EXPECT_EQ(listener.heard,
                announced ? std::vector<std::string>{name} : std::vector<std::string>{})
                << type << " body of " << sent.size();
        }
    }
    // The rate row of the whole 2500 answer is still held after the cut and the empty one.
    EXPECT_EQ(e->rmbRates().rmbratelist.size(), 1u);
    e->observer->deatchObserver(&listener);
}

}  // namespace
