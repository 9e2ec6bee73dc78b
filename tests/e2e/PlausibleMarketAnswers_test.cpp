/*
 * Sends hand-built requests to the quote server and lets the singleton engine read the answers
 * into its state. It covers opening a share, a futures contract and a fund, as well as fund lists,
 * exchange rates and text lookups. Because the engine doesn't queue these requests, the fixture
 * sets the tag, the message type and the little-endian body itself. State stays in the engine from
 * one request to the next, and several tests use this to show that an answer for an unknown code
 * leaves the previous record alone.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateState.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/DataProvider/OpenFundNewsItem.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/OpenFundTrendItem.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/RMBRateItem.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/StockID.h"
#include "Protocol/MessageType.h"
#include "e2e/WithQuoteServer.h"
#include "quote-server/answers/AnswerBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The local quote server's answers, read by the engine as they arrive from the network.
class PlausibleMarketAnswers : public WithQuoteServer<EngineTest> {
protected:
    // Sends one request with the engine's generation and the kind, and hands the whole answer
    // to the engine's dispatch.
    void ask(uint16_t type, const std::string& code, int kind = 0, const Bytes& after = {})
    {
        // The code is written as text with its length in front, and the extra bytes follow it
        // unchanged.
        Bytes body = AnswerBody().text(code).bytes();
        body.insert(body.end(), after.begin(), after.end());
        askWithBody(type, body, kind);
    }
    void askWithBody(uint16_t type, const Bytes& body, int kind = 0)
    {
        // The low six bits hold the generation and the top two the kind, which leaves room for
        // kinds 0 to 3. Generation 5 with kind 1 gives 5 + 64 = 69.
        const uint8_t tag =
            uint8_t((EngineInternals::ctag__(DataEngine::Instance()) & 0x3F) | kind << 6);
        carry(RawSocketClient::request(tag, type, type == 2201 ? 2 : 0, body));
    }
};

// Works on any list of pointers to records with a code, so that both lookups can be compared with
// the same expected values.
template <typename List> std::vector<std::string> codesOf(const List& found)
{
    std::vector<std::string> codes;
    for (const auto& record : found)
        codes.push_back(record->code);
    return codes;
}

TEST_F(PlausibleMarketAnswers, AShareOpensWithItsWholeDay)
{
    DataEngine& e = DataEngine::Instance();
    ask(2939, "SH600519");
    ask(2203, "SH600519");
    ask(2201, "SH600519");
    ASSERT_NE(e.security().securitystaticlist, nullptr);
    EXPECT_EQ(e.security().securitystaticlist->name, "贵州茅台");
    // Opening the share also puts it at the head of the recently viewed list.
    EXPECT_EQ(e.settings().historystocklist.front(), "SH600519");
    ASSERT_NE(e.security().stk_dynamic, nullptr);
    EXPECT_EQ(e.security().stk_dynamic->lastclose, 168800);
    EXPECT_GT(e.security().stk_dynamic->shindex, 0);
    ASSERT_NE(e.security().stk_minute, nullptr);
    std::vector<StkMinuteItem>& day = EngineInternals::security(e).stk_minute->mins;
    ASSERT_EQ(day.size(), 241u);
    EXPECT_EQ(day[0].getTimeString(), "09:30");
    // 120 minutes after 09:30 is 11:30. The next point jumps over the break to 13:01, so index 121
    // starts the afternoon.
    EXPECT_EQ(day[120].time, 1130);
    EXPECT_EQ(day[121].time, 1301);
    EXPECT_EQ(day.back().price, e.security().stk_dynamic->newprice);
    EXPECT_EQ(e.security().minLineDspNum, 241);

    // 241 as four little-endian bytes is the number of minutes already held. Nothing is newer, so
    // the refresh must not add or repeat a point.
    ask(2201, "SH600519", 1, {241, 0, 0, 0});
    EXPECT_EQ(e.security().stk_minute->mins.size(), 241u);
}

TEST_F(PlausibleMarketAnswers, TheFuturesContractCarriesItsSettlementAndBook)
{
    DataEngine& e = DataEngine::Instance();
    // The static record comes first, then the dynamic one, which carries the position and the ten
    // book entries.
    ask(2939, "SCRB2410");
    ask(2940, "SCRB2410");
    ASSERT_NE(e.security().securitydynamiclist, nullptr);
    EXPECT_NE(e.security().securitydynamiclist->position, 0);
    EXPECT_EQ(e.security().securitydynamiclist->buysellitems.size(), 10u);
    EXPECT_EQ(e.getSecurityYSettlement(), 3648);
    EXPECT_FALSE(e.security().securitydynamiclist->getZFString().empty());

    // The server knows no XX, so the contract opened before must still be there.
    ask(2939, "XX");  // no such security: the record stays
    EXPECT_EQ(e.security().securitystaticlist->code, "SCRB2410");
}

TEST_F(PlausibleMarketAnswers, FundListsArePagedAndAFundOpensWithItsPages)
{
    DataEngine& e = DataEngine::Instance();
    // Three 16-bit numbers: 9, then the first row 2, then the row count 20. From row 2 on, 3 of
    // the 5 funds are left, while the total stays 5.
    askWithBody(2300, {9, 0, 2, 0, 20, 0});
    ASSERT_EQ(e.funds().openfundstocklist.size(), 3u);
    EXPECT_EQ(e.funds().stockfund.total, 5);
    EXPECT_EQ(e.funds().openfundstocklist[0]->market, 7);
    // The same layout from row 0, so both money funds come back.
    askWithBody(2301, {2, 0, 0, 0, 20, 0});
    ASSERT_EQ(e.funds().openfundmoneylist.size(), 2u);
    EXPECT_EQ(e.funds().openfundmoneylist[0]->name, "安心货币A");
    EXPECT_EQ(e.funds().openfundmoneylist[0]->getLastValueString(), "2.385");

    // Each of these requests fills a different part of the fund's state, and the checks wait until
    // all of them are answered.
    ask(2310, "OF160105");
    ask(2311, "OF160105");
    ask(2312, "OF160105");
    ask(2313, "OF160105");
    ask(2314, "OF160105");
    ask(2315, "OF160105");
    ask(2320, "OF160105");
    ASSERT_NE(e.funds().openfund_static, nullptr);
    EXPECT_EQ(e.funds().openfund_static->name, "稳健成长混合");
    ASSERT_FALSE(e.funds().openfundtrendlist.empty());
    EXPECT_EQ(e.funds().openfundtrendlist.back()->date, 20241011);
    EXPECT_EQ(e.funds().openfundtrendlist.back()->getValueString(), "1.2345");
    ASSERT_FALSE(e.funds().openfundholdlist.empty());
    EXPECT_EQ(e.funds().openfundholdlist[0]->name, "贵州茅台");
    EXPECT_FALSE(e.funds().openfundshareslist.empty());
    EXPECT_EQ(e.funds().openfundstructlist.size(), 2u);
    EXPECT_FALSE(e.funds().openfunddetail.empty());
    ASSERT_FALSE(e.funds().openfundnewslist.empty());

    // The article is requested by an id from the news list, so that list has to be loaded first.
    // The id goes out with its lowest byte first: 258 would become 2, 1, 0, 0.
    const int32_t id = e.funds().openfundnewslist[1]->newsid;
    askWithBody(2321, {uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)});
    EXPECT_EQ(e.funds().news_title, e.funds().openfundnewslist[1]->title);
    EXPECT_FALSE(e.funds().news_content.empty());

    // An unknown fund must not clear or replace the one that is open.
    ask(2310, "OF999999");  // no such fund: the record stays
    EXPECT_EQ(e.funds().openfund_static->code, "OF160105");
}

TEST_F(PlausibleMarketAnswers, ExchangeRatesComeWithTheirDigits)
{
    DataEngine& e = DataEngine::Instance();
    askWithBody(2500, {0});
    EXPECT_EQ(e.rmbRates().rmbratedate, 20241011);
    ASSERT_EQ(e.rmbRates().rmbratelist.size(), 5u);
    EXPECT_EQ(e.rmbRates().rmbratelist[0]->name, "美元");
    // The number of decimals comes with each rate: four for this one, five for the fourth.
    EXPECT_EQ(e.rmbRates().rmbratelist[0]->getValueString(), "7.0810");
    EXPECT_EQ(e.rmbRates().rmbratelist[3]->getValueString(), "0.91118");
}

// Both lookups find, in the market's order, the securities whose code starts with the text (with
// or without the market), whose name holds it, or whose name's pinyin initials start with it, in
// small letters or capitals; a text cut short or of no security finds none.
TEST_F(PlausibleMarketAnswers, ALookupFindsCodesNamesAndInitials)
{
    using namespace MessageType;
    DataEngine& e = DataEngine::Instance();
    struct Case {
        std::string text;
        std::vector<std::string> codes;
    };
    // Results keep the market's order and aren't sorted by code, which is why SH600036 comes after
    // SH600519. "Dp25" mixes small letters with capitals and runs on from the initials into the
    // digits of the contract.
    const std::vector<Case> cases = {
        {"600", {"SH600000", "SH600519", "SH600036"}},
        {"SZ00000", {"SZ000001", "SZ000002"}},
        {"平安", {"SH601318", "SZ000001"}},
        {"ZGPA", {"SH601318"}},
        {"lwg", {"SCRB2410", "SCRB2501"}},
        {"Dp25", {"DCM2501"}},
        {"YH", {}},  // the initials only from their start
        {"XYZ", {}},
        {"", {}},
        {std::string(4000, 'Z'), {}},
    };
    for (const Case& c : cases) {
        // Cut to twelve bytes so that the text of 4000 letters doesn't flood the failure message.
        SCOPED_TRACE(c.text.substr(0, 12));
        ask(kKeyQuery, c.text);
        // A text that finds nothing must empty the list: "YH" comes right after a case with a
        // match, and leftover rows would show here.
        EXPECT_EQ(codesOf(e.queries().keyquery), c.codes);
        ask(kSecurityQuery, c.text);
        EXPECT_EQ(codesOf(e.queries().securityQueryData), c.codes);
    }

    ask(kSecurityQuery, "zgpa");
    ASSERT_EQ(e.queries().securityQueryData.size(), 1u);
    EXPECT_EQ(e.queries().securityQueryData[0]->name, "中国平安");
    EXPECT_EQ(e.queries().securityQueryData[0]->type, 3);
    // The first two bytes are the length, 200 with the low byte first, and only two letters
    // follow.
    askWithBody(kKeyQuery, {200, 0, 'Z', 'G'});  // says 200 bytes, carries two
    EXPECT_TRUE(e.queries().keyquery.empty());
}

// A keystroke's static-data request: a text that starts the code of one security gets its static
// data; one that finds several, or one by its name or initials, gets the list to show; one that
// finds none gets nothing.
TEST_F(PlausibleMarketAnswers, AKeystrokeGetsTheSecurityItsCodeStartsOrTheListOfWhatItFinds)
{
    DataEngine& e = DataEngine::Instance();
    struct Case {
        std::string text;
        std::string opened;  // the static record's code, when one came
        std::vector<std::string> listed;
    };
    // "60051" fits one code and opens it. "000001" fits a code in each market and so gives a list,
    // and "ZGPA" gives a list even though it finds just one share, because it matches by initials.
    const std::vector<Case> cases = {
        {"60051", "SH600519", {}},
        {"SH600000", "SH600000", {}},
        {"000001", "", {"SH000001", "SZ000001"}},
        {"ZGPA", "", {"SH601318"}},
        {"万科", "", {"SZ000002"}},
        {"银行", "", {"SH600000", "SZ000001", "SH600036"}},
        {"NOPE", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both results are reset for each case. An answer that finds nothing changes neither, so
        // what the case before left would look like a reply.
        EngineInternals::security(e).securitystaticlist = nullptr;
        EngineInternals::queries(e).securityQueryData.clear();
        ask(MessageType::kSecurityStatic, c.text);
        // No record counts as an empty code, so one comparison covers both the opened and the
        // unopened cases.
        EXPECT_EQ(
            e.security().securitystaticlist ? e.security().securitystaticlist->code : "", c.opened);
        EXPECT_EQ(codesOf(e.queries().securityQueryData), c.listed);
    }
}

}  // namespace
