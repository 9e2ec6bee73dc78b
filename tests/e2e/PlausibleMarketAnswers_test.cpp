#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The local quote server's answers, read by the engine as they arrive from the network.
class PlausibleMarketAnswers : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        installPlausibleAnswers(server_);
        ASSERT_TRUE(server_.start());
        ASSERT_TRUE(client_.connectTo(server_.port()));
    }
    void TearDown() override
    {
        server_.stop();
        EngineTest::TearDown();
    }

    // Sends one request with the engine's generation and the kind, and hands the whole answer
    // to the engine's dispatch.
    void ask(uint16_t type, const std::string& code, int kind = 0, const Bytes& after = {})
    {
        DataEngine& e = DataEngine::Instance();
        Bytes body = AnswerBody().text(code).bytes();
        body.insert(body.end(), after.begin(), after.end());
        const uint8_t tag = uint8_t((e.ctag__ & 0x3F) | kind << 6);
        ASSERT_TRUE(client_.send(RawSocketClient::request(tag, type, type == 2201 ? 2 : 0, body)));
        Bytes answer = client_.receive(7);
        ASSERT_EQ(answer.size(), 7u);
        const size_t length = size_t(answer[5] | answer[6] << 8);
        const Bytes rest = client_.receive(length);
        ASSERT_EQ(rest.size(), length);
        answer.insert(answer.end(), rest.begin(), rest.end());
        e.procResponse(answer.data(), int(answer.size()));
    }

    QuoteServer server_;
    RawSocketClient client_;
};

TEST_F(PlausibleMarketAnswers, AShareOpensWithItsWholeDay)
{
    DataEngine& e = DataEngine::Instance();
    ask(2939, "SH600519");
    ask(2203, "SH600519");
    ask(2201, "SH600519");
    ASSERT_NE(e.securitystaticlist, nullptr);
    EXPECT_EQ(e.securitystaticlist->name, "贵州茅台");
    EXPECT_EQ(e.historystocklist.front(), "SH600519");
    ASSERT_NE(e.stk_dynamic, nullptr);
    EXPECT_EQ(e.stk_dynamic->lastclose, 168800);
    EXPECT_GT(e.stk_dynamic->shindex, 0);
    ASSERT_NE(e.stk_minute, nullptr);
    std::vector<StkMinuteItem>& day = e.stk_minute->mins;
    ASSERT_EQ(day.size(), 241u);
    EXPECT_EQ(day[0].getTimeString(), "09:30");
    EXPECT_EQ(day[120].time, 1130);
    EXPECT_EQ(day[121].time, 1301);
    EXPECT_EQ(day.back().price, e.stk_dynamic->newprice);
    EXPECT_EQ(e.minLineDspNum, 241);

    ask(2201, "SH600519", 1, {241, 0, 0, 0});
    EXPECT_EQ(e.stk_minute->mins.size(), 241u);
}

TEST_F(PlausibleMarketAnswers, TheFuturesContractCarriesItsSettlementAndBook)
{
    DataEngine& e = DataEngine::Instance();
    ask(2939, "SCRB2410");
    ask(2940, "SCRB2410");
    ASSERT_NE(e.securitydynamiclist, nullptr);
    EXPECT_NE(e.securitydynamiclist->position, 0);
    EXPECT_EQ(e.securitydynamiclist->buysellitems.size(), 10u);
    EXPECT_EQ(e.getSecurityYSettlement(), 3648);
    EXPECT_FALSE(e.securitydynamiclist->getZFString().empty());

    ask(2939, "XX");  // no such security: the record stays
    EXPECT_EQ(e.securitystaticlist->code, "SCRB2410");
}

} // namespace
