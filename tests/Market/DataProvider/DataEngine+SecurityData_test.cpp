/*
 * Checks how answers about one security become the engine's static record, dynamic record and
 * quote, and how requests for them are built. The parsing tests pass bodies to the SecurityFamily
 * of the shared engine instance and then read the result through the engine's state. A static
 * answer also reorders the recently viewed list, so a dropped answer has to leave both the record
 * and that list untouched. The request test reads the queue directly and follows the generation in
 * the low six bits of each packet's first byte.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/MarketAnswerFixtures.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Socket/ServerInfoList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fx = MarketAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using SecurityData = EngineTest;

// Takes the parser as a member pointer, so one helper serves all three answer kinds and a table of
// cases can name the parser to run.
bool parse(bool (SecurityFamily::*method)(const uint8_t*, int), const Bytes& body)
{
    return (SecurityFamily::of(DataEngine::Instance()).*method)(body.data(), int(body.size()));
}

TEST_F(SecurityData, AStaticAnswerDescribesTheCurrentSecurityAndJoinsTheRecentlyViewed)
{
    DataEngine& e = DataEngine::Instance();
    // These are the values given before any static answer has arrived; the type changes to 3 once
    // one is read.
    EXPECT_EQ(e.getSecurityType(), 1);
    EXPECT_EQ(e.getSecurityBit(), 2);
    EXPECT_EQ(e.getSecurityVolUnit(), 100);
    // The list runs from latest to oldest. SCRB2410 is new and goes to the front, then SH600000
    // moves there from the back, so it appears once and the list ends with three entries rather
    // than four.
    EngineInternals::settings(e).historystocklist = {"SZ000001", "SH600000"};

    fx::Static futures{"SCRB2410", "螺纹钢2410", 7, 0, 10, 3650, 3900, 3400, 1523400, 3648};
    ASSERT_TRUE(parse(&SecurityFamily::parseSecuritySData, fx::staticData(futures)));
    ASSERT_TRUE(parse(&SecurityFamily::parseSecuritySData, fx::staticData()));

    const SecurityStatic& s = *e.security().securitystaticlist;
    EXPECT_EQ(s.code, "SH600000");
    EXPECT_EQ(s.name, "浦发银行");
    EXPECT_EQ(s.market, 1);
    EXPECT_EQ(s.stopprice, 893);
    EXPECT_EQ(e.settings().historystocklist,
        (std::vector<std::string>{"SH600000", "SCRB2410", "SZ000001"}));
    EXPECT_EQ(e.getSecurityType(), 3);
    EXPECT_EQ(e.getSecurityLastClose(), 812);
}

TEST_F(SecurityData, ADynamicAnswerReadsTheFuturesFieldsOnlyWithTheirFlag)
{
    DataEngine& e = DataEngine::Instance();
    // Flag 2 must be treated like 0: only 1 announces the futures fields. The ratio and the price
    // levels are checked as well, because wrongly reading the absent fields would shift everything
    // after them.
    for (uint8_t flag : {0, 2}) {
        ASSERT_TRUE(parse(&SecurityFamily::parseSecurityDData, fx::securityDynamic(flag, 2)));
        const SecurityDynamic& d = *e.security().securitydynamiclist;
        EXPECT_EQ(d.avgprice, 3655);
        EXPECT_EQ(d.settlement, 0);
        EXPECT_EQ(d.position, 0);
        EXPECT_EQ(d.ratio, 115);
        ASSERT_EQ(d.buysellitems.size(), 2u);
        EXPECT_EQ(d.buysellitems[1].price, 3664);
    }
    // Flag 1 brings the open interest, and a level count of 0 must leave an empty list instead of
    // the two levels held from the answer before.
    ASSERT_TRUE(parse(&SecurityFamily::parseSecurityDData, fx::securityDynamic(1, 0)));
    EXPECT_EQ(e.security().securitydynamiclist->position, 1532000);
    EXPECT_EQ(e.security().securitydynamiclist->num, 0);
    EXPECT_TRUE(e.security().securitydynamiclist->buysellitems.empty());
}

TEST_F(SecurityData, ADynamicQuoteIgnoresBytesAfterItsSixteenValues)
{
    // One byte too many is accepted, unlike one too few, which the cut test below refuses.
    Bytes body = fx::dynamicQuote();
    body.push_back(9);
    ASSERT_TRUE(parse(&SecurityFamily::parseDynamic, body));
    EXPECT_EQ(DataEngine::Instance().security().stk_dynamic->newprice, 1062);
    EXPECT_EQ(DataEngine::Instance().security().stk_dynamic->xs, 300);
}

// Each answer cut short at every length, and each with a field that cannot be, is dropped and
// the record held before stays.
TEST_F(SecurityData, EveryCutOrGarbledAnswerLeavesTheHeldRecordAsItWas)
{
    DataEngine& e = DataEngine::Instance();
    fx::Static longName;
    // A name of 100 characters is refused although the body is complete and its length field is
    // right.
    longName.name = std::string(100, 'x');
    Bytes negativeLevels = fx::securityDynamic(1, 0);
    // With no levels the body ends in the level count, so setting the top bit of its last byte
    // makes the count negative.
    negativeLevels[negativeLevels.size() - 1] = 0x80;
    Bytes tooManyLevels = fx::securityDynamic(0, 3);
    // Three levels are announced but the last one lacks its final byte.
    tooManyLevels.resize(tooManyLevels.size() - 1);
    struct Case {
        const char* name;
        bool (SecurityFamily::*parse)(const uint8_t*, int);
        Bytes whole;
        std::vector<Bytes> garbled;
        // Gives the address of the record held now. An unchanged address shows that no new record
        // took its place; the values checked after the loop show that the old one was not altered
        // either.
        std::function<const void*()> held;
    };
    const Case cases[] = {
        {"dynamic quote", &SecurityFamily::parseDynamic, fx::dynamicQuote(), {},
            [&] { return (const void*)e.security().stk_dynamic.get(); }},
        {"static", &SecurityFamily::parseSecuritySData, fx::staticData(),
            {fx::staticData(longName)},
            [&] { return (const void*)e.security().securitystaticlist.get(); }},
        {"security dynamic", &SecurityFamily::parseSecurityDData, fx::securityDynamic(1, 4),
            {negativeLevels, tooManyLevels},
            [&] { return (const void*)e.security().securitydynamiclist.get(); }},
    };
    for (const Case& c : cases) {
        // The whole answer goes first, so that there is a record to lose.
        ASSERT_TRUE(parse(c.parse, c.whole)) << c.name;
        const void* held = c.held();
        const std::vector<std::string> history = e.settings().historystocklist;
        // Runs from the empty body up to one byte short of the whole.
        for (size_t cut = 0; cut < c.whole.size(); ++cut)
            EXPECT_FALSE(
                parse(c.parse, Bytes(c.whole.begin(), c.whole.begin() + std::ptrdiff_t(cut))))
                << c.name << " " << cut;
        for (const Bytes& bad : c.garbled)
            EXPECT_FALSE(parse(c.parse, bad)) << c.name;
        EXPECT_EQ(c.held(), held) << c.name;
        EXPECT_EQ(e.settings().historystocklist, history) << c.name;
    }
    EXPECT_EQ(e.security().stk_dynamic->newprice, 1062);
    EXPECT_EQ(e.security().securitystaticlist->name, "浦发银行");
    EXPECT_EQ(e.security().securitydynamiclist->buysellitems.size(), 4u);
}

}  // namespace

namespace {

TEST_F(SecurityData, CodeRequestsCarryTheCodeAndAStaticRequestStartsANewGeneration)
{
    DataEngine& e = DataEngine::Instance();
    // The queue must not be sent, or there would be nothing left to inspect.
    ClearServerInfo();  // queued requests stay where the test reads them
    e.leaveSchedulingPhase();
    const uint8_t before = EngineInternals::ctag__(e) & 0x3F;
    // Two static requests in a row show that each moves to a new generation, while the dynamic
    // request after them keeps the second one's.
    e.requestSecuritySData("SH6");
    e.requestSecuritySData("SH60");
    e.requestSecurityDData("SCRB2410");
    e.requestDynamic("SH600000");
    e.requestDynamic(std::string(300, '1'));  // does not fit its request: refused

    ASSERT_EQ(EngineInternals::requestQueue(e).size(), 4u);
    const Bytes& first = EngineInternals::requestQueue(e)[0]->data;
    // The first byte is compared with itself because its generation is checked separately below.
    // Then come the type, 0x0B7B or 2939, two zero bytes, the body length 5, and the code as a
    // two-byte length and three characters.
    EXPECT_EQ(first, (Bytes{uint8_t(first[0]), 0x7B, 0x0B, 0, 0, 5, 0, 3, 0, 'S', 'H', '6'}));
    const uint8_t second = EngineInternals::requestQueue(e)[1]->data[0] & 0x3F;
    EXPECT_NE(first[0] & 0x3F, before);
    EXPECT_NE(second, first[0] & 0x3F);
    EXPECT_EQ(EngineInternals::requestQueue(e)[2]->data[0] & 0x3F, second);
    // Type 0x089B is 2203, and the body length 10 is two length bytes plus the eight characters of
    // the code.
    EXPECT_EQ(Bytes(EngineInternals::requestQueue(e)[3]->data.begin() + 1,
                  EngineInternals::requestQueue(e)[3]->data.begin() + 7),
        (Bytes{0x9B, 0x08, 0, 0, 10, 0}));
    ClearServerInfo();
}

}  // namespace
