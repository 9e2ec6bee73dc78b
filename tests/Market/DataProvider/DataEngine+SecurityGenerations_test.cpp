#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/FuturesAnswerFixtures.h"
#include "Market/DataProvider/MarketAnswerFixtures.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Protocol/MessageType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fx = MarketAnswerFixtures;

class SecurityGenerations : public QueuedEngineTest {
protected:
    // The answers to askChartGroup, of the given generation.
    void answerGroup(uint8_t generation, const std::string& code)
    {
        namespace futures = FuturesAnswerFixtures;
        const uint8_t other = (generation ^ EngineInternals::ctag__(*e)) & 0x3F;
        receive(MessageType::kSecurityStatic, fx::staticData({.code = code}), 0, 0, other);
        receive(MessageType::kDynamic, fx::dynamicQuote(), 0, 0, other);
        receive(MessageType::kMinute, fx::minute(1000, fx::morning(3)), 0, 0, other);
        receive(MessageType::kSecurityDynamic, fx::securityDynamic(0, 2), 0, 0, other);
        receive(MessageType::kSecurityMinValue,
            futures::minuteValues(0, 0, futures::pointsFrom(3600, 3)), 0, 0, other);
    }
};

const std::string kFirst = "SH600000";
const std::string kSecond = "SZ000001";

// A chart screen's group for a security: its static record, quote, minute trend, futures-layout
// quote and minute values. Only the static record's answer names its security.
void askChartGroup(DataEngine& e, const std::string& code)
{
    e.openSecurity({.code = code, .name = code});
    RequestGroup group(e, QueueStart::Keep);
    e.requestSecuritySData(code);
    e.requestDynamic(code);
    e.requestMinute(code);
    e.requestSecurityDData(code);
    e.requestSecurityMinValue(code, 0);
}

// How many of the group's records, bar the minute values, are held.
int heldRecords(const DataEngine& e)
{
    const SecurityState& held = e.security();
    return int(held.securitystaticlist != nullptr) + int(held.stk_dynamic != nullptr) +
        int(held.stk_minute && !held.stk_minute->mins.empty()) +
        int(held.securitydynamiclist != nullptr);
}

// The code of the static record held; empty when none is.
std::string staticCode(const DataEngine& e)
{
    return e.security().securitystaticlist ? e.security().securitystaticlist->code : "";
}

// The first screen's group is on its way when a screen asks for a security's group again, and
// the server answers the first group late: its answers are held only when the second group asks
// for the same security, and they leave the second group's requests pending when they are
// dropped. The second group's own answers are always read, its minute values asked for once the
// first one's are answered, and no request is left pending.
TEST_F(SecurityGenerations, ALateGroupIsHeldOnlyWhenTheGroupAskedSinceIsOfItsSecurity)
{
    const struct {
        const char* what;
        std::string askedSince;
        int heldOfFirst;
        std::vector<int32_t> pendingAfterFirst;
    } cases[] = {
        {"another security", kSecond, 0,
            {MessageType::kSecurityStatic, MessageType::kDynamic, MessageType::kMinute,
                MessageType::kSecurityDynamic, MessageType::kSecurityMinValue}},
        {"the same security", kFirst, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOfflineEngine();

        askChartGroup(*e, kFirst);
        const uint8_t generationOfFirst = EngineInternals::ctag__(*e) & 0x3F;
        EngineInternals::handOverQueue(*e);
        askChartGroup(*e, c.askedSince);
        EngineInternals::handOverQueue(*e);

        answerGroup(generationOfFirst, kFirst);
        EXPECT_EQ(heldRecords(*e), c.heldOfFirst);
        EXPECT_EQ(staticCode(*e), c.heldOfFirst > 0 ? kFirst : "");
        EXPECT_EQ(pendingTypes(), c.pendingAfterFirst);

        RunLoop::main().runPending();  // the second group's minute values, when they waited
        EngineInternals::handOverQueue(*e);
        answerGroup(EngineInternals::ctag__(*e) & 0x3F, c.askedSince);
        EXPECT_EQ(heldRecords(*e), 4);
        EXPECT_EQ(staticCode(*e), c.askedSince);
        EXPECT_NE(e->minuteValuesOf(c.askedSince), nullptr);
        EXPECT_TRUE(pendingTypes().empty());
    }
}

}  // namespace
