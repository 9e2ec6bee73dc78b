#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/FuturesAnswerFixtures.h"
#include "Market/DataProvider/MarkAnswerFixtures.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/QueuedEngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fund = FundAnswerFixtures;
namespace futures = FuturesAnswerFixtures;
namespace marks = MarkAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using FundPage = DataEngine::FundPage;

// No answer comes later than this after its request went out.
constexpr double kNetworkLimit = 40;
// How often the engine sweeps out what waited too long.
constexpr double kSweepInterval = 2.3;

// Failures are reported to it: none may start a network thread to a server the machine runs.
class RecordOwners : public QueuedEngineTest {
protected:
    void SetUp() override
    {
        QueuedEngineTest::SetUp();
        keepSchedulingServersUnlisted();
    }
    void TearDown() override
    {
        Config::Instance().reset();
        QueuedEngineTest::TearDown();
    }
};

// A record whose answers carry no code: how it is asked for, how its answer comes, and whether
// the engine holds it as a security's.
struct OwnedRecord {
    const char* name;
    const char* first;
    const char* second;
    void (*ask)(DataEngine&, const std::string&);
    uint16_t type;
    int kind;
    Bytes answer;
    bool (*holds)(const DataEngine&, const std::string&);
};

template <FundPage Page> bool holdsFundPage(const DataEngine& e, const std::string& code)
{
    return e.holdsFundPageOf(Page, code);
}

const std::vector<OwnedRecord>& ownedRecords()
{
    static const std::vector<OwnedRecord> records = {
        {"fund overview", "OF160105", "OF519001",
            [](DataEngine& e, const std::string& code) { e.requestOpenFundDetail(code); }, 2315, 0,
            fund::text("本基金主要投资于成长型上市公司。"), holdsFundPage<FundPage::Overview>},
        {"fund holdings", "OF160105", "OF519001",
            [](DataEngine& e, const std::string& code) { e.requestOpenFundHolderStock(code); },
            2312, 0, fund::holdings({{"SH600519", "贵州茅台", {40000, 50000, 812, 35}}}),
            holdsFundPage<FundPage::Holdings>},
        {"fund shares", "OF160105", "OF519001",
            [](DataEngine& e, const std::string& code) { e.requestOpenFundShares(code); }, 2313, 0,
            fund::valueRows({{20101231, 152340000, 2100000, 3400000}}),
            holdsFundPage<FundPage::Shares>},
        {"fund structure", "OF160105", "OF519001",
            [](DataEngine& e, const std::string& code) { e.requestOpenFundStruct(code); }, 2314, 0,
            fund::valueRows({{20101231, 35120, 4338, 60000000, 92340000}}),
            holdsFundPage<FundPage::Structure>},
        {"news mark", "SH600000", "SH000001",
            [](DataEngine& e, const std::string& code) { e.requestInfoMinTime(code, 0); }, 2957, 0,
            marks::infoMine(1030),
            [](const DataEngine& e, const std::string& code) {
                return e.infoMineTimeOf(code) != 0;
            }},
        {"ex-rights", "SH600000", "SH600519",
            [](DataEngine& e, const std::string& code) { e.requestStockEXRight(code, 0, false); },
            2958, 0, marks::exRights({{20110603, 9880, -1600}}),
            [](const DataEngine& e, const std::string& code) { return e.holdsExRightsOf(code); }},
        {"tick window", "SCRB2410", "DCM2501",
            [](DataEngine& e, const std::string& code) {
                e.requestIncrementalMinTrade(code, -1, -20);
            },
            2941, 1, futures::ticks(1, 1000, futures::numbered(1, 5)),
            [](const DataEngine& e, const std::string& code) {
                return e.ticks().windowOwner.isOf(code);
            }},
        {"minute values", "SCRB2410", "DCM2501",
            [](DataEngine& e, const std::string& code) { e.requestSecurityMinValue(code, 0); },
            2942, 0, futures::minuteValues(1, 29, futures::pointsFrom(3600, 30)),
            [](const DataEngine& e, const std::string& code) {
                return e.ticks().minuteValuesOwner.isOf(code);
            }},
        {"fund chart record", "OF160105", "OF519001",
            [](DataEngine& e, const std::string& code) { e.requestOpenFundInfo(code); }, 2310, 0,
            fund::fundInfo("OF160105", "南方积配", 1, 4),
            [](const DataEngine& e, const std::string& code) {
                return e.funds().openfund_static && e.funds().infoOwner.isOf(code);
            }},
        {"fund value trend", "OF160105", "OF519001",
            [](DataEngine& e, const std::string& code) { e.requestOpenFundTrend(code); }, 2311, 0,
            fund::valueRows({{20101231, 10230, 10110}}),
            [](const DataEngine& e, const std::string& code) {
                return !e.funds().openfundtrendlist.empty() && e.funds().trendOwner.isOf(code);
            }},
    };
    return records;
}

// The blocks queued so far go out, as the network thread takes them.
void handOverQueue(DataEngine& e)
{
    EngineInternals::handOverQueue(e);
}

// What waits for its line to clear goes, as the run loop turns.
void sendWaitingRequests()
{
    RunLoop::main().runPending();
}

// Answers come in the order their requests went out: the first fund's answer arriving after the
// second was asked for is the first fund's, never the second's, which goes once the first's came.
TEST_F(RecordOwners, ALateAnswerIsCreditedToTheRequestItAnswers)
{
    for (const OwnedRecord& r : ownedRecords()) {
        SCOPED_TRACE(r.name);
        r.ask(*e, r.first);
        r.ask(*e, r.second);
        receive(r.type, r.answer, r.kind);
        EXPECT_FALSE(r.holds(*e, r.second)) << "the late answer is the first one's";
        EXPECT_TRUE(r.holds(*e, r.first));
        sendWaitingRequests();
        receive(r.type, r.answer, r.kind);
        EXPECT_TRUE(r.holds(*e, r.second));
        EXPECT_FALSE(r.holds(*e, r.first));
        handOverQueue(*e);
    }
}

// A garbled or empty answer is dropped, but it answered its request all the same: each later
// answer is the next request's.
TEST_F(RecordOwners, ADroppedAnswerStillAnswersItsRequest)
{
    for (const Bytes& dropped : {Bytes{0x01}, Bytes{}}) {
        for (const OwnedRecord& r : ownedRecords()) {
            SCOPED_TRACE(std::string(r.name) + (dropped.empty() ? ", empty" : ", garbled"));
            r.ask(*e, r.first);
            r.ask(*e, r.second);
            receive(r.type, dropped, r.kind);
            sendWaitingRequests();
            receive(r.type, r.answer, r.kind);
            EXPECT_TRUE(r.holds(*e, r.second));
            EXPECT_FALSE(r.holds(*e, r.first));
            r.ask(*e, r.first);
            receive(r.type, r.answer, r.kind);
            EXPECT_TRUE(r.holds(*e, r.first));
            handOverQueue(*e);
        }
    }
}

// Requests of one code go one after another; a request for another code waits while one may
// still be answered, and the newest waiting one stands for the page: asking for the first code
// again, or for a third, drops the request that waited.
TEST_F(RecordOwners, ARequestForAnotherCodeWaitsAndTheNewestAskStands)
{
    for (const OwnedRecord& r : ownedRecords()) {
        SCOPED_TRACE(r.name);
        r.ask(*e, r.first);
        r.ask(*e, r.first);
        EXPECT_EQ(queuedOfType(r.type), 2u) << "the same code goes at once";
        r.ask(*e, r.second);
        r.ask(*e, r.first);
        EXPECT_EQ(queuedOfType(r.type), 3u) << "the second waited, then gave way";
        handOverQueue(*e);
        for (int answer = 0; answer < 3; ++answer)
            receive(r.type, r.answer, r.kind);
        sendWaitingRequests();
        EXPECT_TRUE(queuedTypes().empty()) << "nothing waited any more";
        EXPECT_TRUE(r.holds(*e, r.first));
    }
}

// Requests that will never be answered leave the line, so the next request goes at once and the
// next answer is its; a request still waiting to go out when the connection ended goes over the
// next one and is answered first.
TEST_F(RecordOwners, OnlyRequestsThatCanNoLongerBeAnsweredLeaveTheLine)
{
    const struct {
        const char* what;
        void (*event)(DataEngine&);
        bool firstAnswered;
    } events[] = {
        {"the connection ended after the request went out",
            [](DataEngine& e) {
                handOverQueue(e);
                const uint8_t nothing = 0;
                EngineInternals::recvDataFunc(e, &nothing, 0);
            },
            false},
        {"the connection failed after the request went out",
            [](DataEngine& e) {
                handOverQueue(e);
                EngineInternals::recvDataFunc(e, nullptr, 5);
            },
            false},
        {"the queue was cleared before the request went out",
            [](DataEngine& e) { e.clearRequestQueue(true); }, false},
        {"the request, and the one asked again, went unanswered for longer than any answer takes",
            [](DataEngine& e) {
                handOverQueue(e);
                RunLoop::main().advance(DataEngine::kPendingLifetime);
                EngineInternals::sweepUnanswered(e);
                handOverQueue(e);
                RunLoop::main().advance(kNetworkLimit);
                EngineInternals::sweepUnanswered(e);
            },
            false},
        {"the connection ended before the request went out",
            [](DataEngine& e) {
                const uint8_t nothing = 0;
                EngineInternals::recvDataFunc(e, &nothing, 0);
            },
            true},
    };
    for (const auto& event : events) {
        for (const OwnedRecord& r : ownedRecords()) {
            SCOPED_TRACE(std::string(event.what) + ": " + r.name);
            r.ask(*e, r.first);
            event.event(*e);
            r.ask(*e, r.second);
            if (event.firstAnswered) {
                receive(r.type, r.answer, r.kind);
                EXPECT_TRUE(r.holds(*e, r.first));
                EXPECT_FALSE(r.holds(*e, r.second));
            }
            sendWaitingRequests();
            receive(r.type, r.answer, r.kind);
            EXPECT_TRUE(r.holds(*e, r.second));
            EXPECT_FALSE(r.holds(*e, r.first));
            handOverQueue(*e);
        }
    }
}

// The server never answers the first request: the request for the next code waits until no
// answer can come for the first any more, and the answer to it is its own, as are those after it.
TEST_F(RecordOwners, AnAnswerTheServerSkipsShiftsNoLaterOne)
{
    for (const OwnedRecord& r : ownedRecords()) {
        SCOPED_TRACE(r.name);
        r.ask(*e, r.first);
        handOverQueue(*e);
        r.ask(*e, r.second);
        // The server answers the second request as soon as it goes, which the sweep lets it.
        for (double waited = 0; queuedOfType(r.type) == 0 && waited <= kNetworkLimit;
             waited += kSweepInterval) {
            RunLoop::main().advance(kSweepInterval);
            EngineInternals::sweepUnanswered(*e);
            sendWaitingRequests();
        }
        handOverQueue(*e);
        receive(r.type, r.answer, r.kind);
        EXPECT_TRUE(r.holds(*e, r.second));
        EXPECT_FALSE(r.holds(*e, r.first));
        r.ask(*e, r.first);
        receive(r.type, r.answer, r.kind);
        EXPECT_TRUE(r.holds(*e, r.first)) << "a later walk is not shifted either";
        handOverQueue(*e);
    }
}

// An answer later than the pending lifetime but within the network limit: the request is asked
// for again when its pending entry is given up, and the late answer and the one asked again are
// both the first code's, never the next one's the user walked to meanwhile.
TEST_F(RecordOwners, AnAnswerLaterThanTheGiveUpIsStillTheRequestsItAnswers)
{
    for (const OwnedRecord& r : ownedRecords()) {
        SCOPED_TRACE(r.name);
        r.ask(*e, r.first);
        handOverQueue(*e);
        RunLoop::main().advance(DataEngine::kPendingLifetime);
        EngineInternals::sweepUnanswered(*e);
        EXPECT_EQ(queuedOfType(r.type), 1u) << "asked for again";
        handOverQueue(*e);
        r.ask(*e, r.second);
        RunLoop::main().advance(3);
        receive(r.type, r.answer, r.kind);
        EXPECT_TRUE(r.holds(*e, r.first));
        EXPECT_FALSE(r.holds(*e, r.second)) << "the late answer is the first code's";
        receive(r.type, r.answer, r.kind);
        EXPECT_TRUE(r.holds(*e, r.first));
        sendWaitingRequests();
        handOverQueue(*e);
        receive(r.type, r.answer, r.kind);
        EXPECT_TRUE(r.holds(*e, r.second));
    }
}

// The engine says whether an ask is still to go out: one unanswered is, until it was asked for
// again; one held back is, until it went and was answered.
TEST_F(RecordOwners, TheEngineSaysWhileAnAskIsStillToGo)
{
    for (const OwnedRecord& r : ownedRecords()) {
        SCOPED_TRACE(r.name);
        r.ask(*e, r.first);
        handOverQueue(*e);
        EXPECT_TRUE(e->hasAskStillToGo()) << "asked again once overdue";
        RunLoop::main().advance(DataEngine::kPendingLifetime);
        EngineInternals::sweepUnanswered(*e);
        handOverQueue(*e);
        EXPECT_FALSE(e->hasAskStillToGo()) << "asked again";
        r.ask(*e, r.second);
        EXPECT_TRUE(e->hasAskStillToGo()) << "held back";
        receive(r.type, r.answer, r.kind);
        receive(r.type, r.answer, r.kind);
        sendWaitingRequests();
        handOverQueue(*e);
        EXPECT_TRUE(e->hasAskStillToGo()) << "went, unanswered";
        receive(r.type, r.answer, r.kind);
        EXPECT_FALSE(e->hasAskStillToGo()) << "answered";
        EXPECT_TRUE(r.holds(*e, r.second));
    }
}

}  // namespace
