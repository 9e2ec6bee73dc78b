#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/FundAnswerFixtures.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Level2AnswerFixtures.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/MarkAnswerFixtures.h"
#include "Market/DataProvider/MarketAnswerFixtures.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"
#include "Protocol/MessageType.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Level2AnswerFixtures;
namespace marks = MarkAnswerFixtures;
using ShownSecurityRecords = QueuedEngineTest;

const std::string kBefore = "SH600000";
const std::string kShown = "SZ000001";

using Ask = void (*)(DataEngine&, const std::string&);

// A record of the shown security whose answers carry no code: how the page asks for it, the
// request that was in flight for the security shown before when the user walked on (the same
// unless given), an answer to each, and what is held as a number that tells the two answers
// apart (0 when nothing is held).
struct ShownRecord {
    const char* name;
    Ask ask;
    Ask askBefore;
    uint16_t type;
    int beforeKind;
    Bytes beforeAnswer, shownAnswer;
    int (*held)(const DataEngine&);
    int shownHeld;
};

// The series of the security shown before is held and the refresh timer asks for its newest
// minutes.
void askNewestMinuteDDX(DataEngine& e, const std::string& code)
{
    holdStatic(e, code);
    Level2State& held = EngineInternals::level2(e);
    held.minddx_ddx = {0.1f, 0.2f, 0.3f};
    held.minddx_count = 3;
    e.requestMargLevel2MinDDX();
}

template <auto Request> void ask(DataEngine& e, const std::string& code)
{
    (e.*Request)(code);
}

void askLargeOrders(DataEngine& e, const std::string& code)
{
    e.requestLevel2Scatter(code, 0, 10);
}

void askQueues(DataEngine& e, const std::string& code)
{
    e.requestDelegateQueue(code, 0);
}

void askStockAttention(DataEngine& e, const std::string& code)
{
    e.requestAttentionTrendStock(code, 30, false);
}

void askSectorAttention(DataEngine& e, const std::string& code)
{
    e.requestAttentionTrendPlate(code, 30, false);
}

void askUpDownCounts(DataEngine& e, const std::string& code)
{
    e.requestZDJSData(code, 0);
}

int upDownValues(const DataEngine& e)
{
    const auto& series = e.importantIndexes().adjsItemList;
    return series ? int(series->zdjsData.size()) : 0;
}

int futuresBookLevels(const DataEngine& e)
{
    const auto& quote = e.security().securitydynamiclist;
    return quote ? int(quote->buysellitems.size()) : 0;
}

int tenLevelRows(const DataEngine& e)
{
    return e.level2().l2exbuysellinfo ? e.level2().l2exbuysellinfo->count : 0;
}

int moneyFlowDDX(const DataEngine& e)
{
    return e.level2().capitalinfoitem ? e.level2().capitalinfoitem->ddx : 0;
}

int minuteDDXPoints(const DataEngine& e)
{
    return e.level2().minddx_count;
}

int largeTrades(const DataEngine& e)
{
    return e.level2().level2catter ? e.level2().level2catter->count : 0;
}

const std::vector<ShownRecord>& shownRecords()
{
    const std::vector<marks::Triple> threeDays = {
        {20110601, 10, 1000}, {20110602, 11, 1010}, {20110603, 12, 1020}};
    const std::vector<marks::Triple> twoDays = {{20110602, 20, 2000}, {20110603, 21, 2010}};
    static const std::vector<ShownRecord> records = {
        {"ten-level book", ask<&DataEngine::requestLevel2BuySellInfo>, nullptr, 2915, 0,
            tenLevel(10), tenLevel(6), tenLevelRows, 6},
        {"order queues", askQueues, nullptr, 2917, 0, queues(2, {5, 6}, {7}), queues(1, {8}),
            [](const DataEngine& e) { return e.level2().wttype1_sell; }, 1},
        {"money flow", ask<&DataEngine::requestCapitalInfo>, nullptr, 2930, 0, capital(-1234),
            capital(777), moneyFlowDDX, 777},
        {"minute DDX", ask<&DataEngine::requestLevel2MinDDX>, nullptr, 2922, 0,
            runningDDX({10, 20, 30}), runningDDX({40, 50}), minuteDDXPoints, 2},
        {"newest minutes of the minute DDX", ask<&DataEngine::requestLevel2MinDDX>,
            askNewestMinuteDDX, 2922, 1, runningDDX({30, 40, 50, 60}), runningDDX({40, 50}),
            minuteDDXPoints, 2},
        {"order-count difference", ask<&DataEngine::requestLevel2MinDiffer>, nullptr, 2923, 0,
            differences({1, 2, 3}), differences({4, 5}),
            [](const DataEngine& e) { return e.level2().mindiffer_count; }, 2},
        {"buy and sell volumes", ask<&DataEngine::requestLevel2BuySellVol>, nullptr, 2924, 0,
            buySellVolumes({{1, 2}, {3, 4}, {5, 6}}), buySellVolumes({{7, 8}, {9, 10}}),
            [](const DataEngine& e) { return int(e.level2().level2minbuysellvollist.size()); }, 2},
        {"trade-size distribution", askLargeOrders, nullptr, 2931, 0,
            distribution({{0, 930, 500}, {1, 931, 600}}), distribution({{1, 932, 700}}),
            largeTrades, 1},
        {"trade-size shares", ask<&DataEngine::requestStockScatter>, nullptr, 2927, 0, shares(),
            shares(),
            [](const DataEngine& e) { return int(e.level2().stockscatteritem != nullptr); }, 1},
        {"stock attention", askStockAttention, nullptr, 2960, 0, marks::stockTrend(2, 5, threeDays),
            marks::stockTrend(2, 5, twoDays),
            [](const DataEngine& e) { return int(e.attention().stockAttentionTrendList.size()); },
            2},
        {"sector attention", askSectorAttention, nullptr, 2962, 0,
            marks::plateTrend("BK0001", "银行", 2, threeDays),
            marks::plateTrend("BK0002", "保险", 2, twoDays),
            [](const DataEngine& e) { return int(e.attention().plantAttentionTrendList.size()); },
            2},
        {"index up/down counts", askUpDownCounts, nullptr, 2965, 0,
            MarketAnswerFixtures::upDownCounts({1, 2, 3}), MarketAnswerFixtures::upDownCounts({4}),
            upDownValues, 1},
        {"futures dynamic record", ask<&DataEngine::requestSecurityDData>, nullptr,
            MessageType::kSecurityDynamic, 0, MarketAnswerFixtures::securityDynamic(1, 4),
            MarketAnswerFixtures::securityDynamic(1, 2), futuresBookLevels, 2},
        {"fund announcements", ask<&DataEngine::requestOpenNewsList>, nullptr, 2320, 0,
            FundAnswerFixtures::newsList({{1, "季度报告"}, {2, "分红公告"}}),
            FundAnswerFixtures::newsList({{3, "基金经理变更公告"}}),
            [](const DataEngine& e) { return int(e.funds().openfundnewslist.size()); }, 1},
    };
    return records;
}

void open(DataEngine& e, const std::string& code)
{
    e.openSecurity({.code = code, .name = code});
}

// What the chart, Level-2, attention and fund news pages forget when they are cleared for another security.
void forgetShownRecords(DataEngine& e)
{
    e.forgetLevel2MinuteSeries();
    e.forgetTenLevelBook();
    e.forgetOrderQueues();
    e.forgetCapitalInfo();
    e.forgetLevel2Scatter();
    e.forgetStockScatter();
    e.forgetAttentionTrends();
    e.forgetFundNews();
    e.forgetShown({DataEngine::ShownRecord::MinuteTrend, DataEngine::ShownRecord::UpDownCounts,
        DataEngine::ShownRecord::SecurityDynamic});
}

// The user walks on while a request for the security shown is in flight: its late answer is
// dropped, and the answer to the request for the security shown now is that security's.
TEST_F(ShownSecurityRecords, ALateAnswerOfTheSecurityShownBeforeIsNeverTheShownOnes)
{
    for (const ShownRecord& r : shownRecords()) {
        SCOPED_TRACE(r.name);
        open(*e, kBefore);
        (r.askBefore ? r.askBefore : r.ask)(*e, kBefore);
        open(*e, kShown);
        forgetShownRecords(*e);
        r.ask(*e, kShown);
        receive(2204, orderBook());  // the book the ten-level rows complete is the shown one's
        receive(r.type, r.beforeAnswer, r.beforeKind);
        EXPECT_EQ(r.held(*e), 0) << "the answer for " << kBefore << " is not " << kShown << "'s";
        RunLoop::main().runPending();
        receive(r.type, r.shownAnswer);
        EXPECT_EQ(r.held(*e), r.shownHeld);
        forgetShownRecords(*e);
    }
}

// Walking back before the answer comes makes it the shown security's again.
TEST_F(ShownSecurityRecords, AnAnswerIsTakenWhenItsSecurityIsShownAgain)
{
    open(*e, kBefore);
    e->requestLevel2MinDDX(kBefore);
    open(*e, kShown);
    e->requestLevel2MinDDX(kShown);
    open(*e, kBefore);
    receive(2922, runningDDX({10, 20, 30}));
    EXPECT_EQ(e->level2().minddx_count, 3);
    receive(2922, runningDDX({40, 50}));
    EXPECT_EQ(e->level2().minddx_count, 3) << kShown << "'s answer is dropped";
}

// No answer comes later than this after its request went out.
constexpr double kNetworkLimit = 40;
// How often the engine sweeps out what waited too long.
constexpr double kSweepInterval = 2.3;

// The request in flight when the user walked on is never answered, or answered later than its
// pending entry lasts (and asked for again then): the answers for the security shown before are
// dropped, and the shown security's own answer, asked for once no other can come, is taken.
TEST_F(ShownSecurityRecords, ASkippedOrLateAnswerNeverCostsTheShownSecurityItsOwn)
{
    const struct {
        const char* what;
        double silence;  // seconds before the user walks on
        int lateAnswers;
        double thenWait;  // the longest the shown security's request may wait
    } servers[] = {
        {"the answer is skipped", 1, 0, kNetworkLimit},
        {"the answer comes after the give-up", DataEngine::kPendingLifetime, 2, kSweepInterval},
    };
    for (const auto& server : servers) {
        for (const ShownRecord& r : shownRecords()) {
            SCOPED_TRACE(std::string(server.what) + ": " + r.name);
            open(*e, kBefore);
            (r.askBefore ? r.askBefore : r.ask)(*e, kBefore);
            EngineInternals::handOverQueue(*e);
            RunLoop::main().advance(server.silence);
            EngineInternals::sweepUnanswered(*e);
            EngineInternals::handOverQueue(*e);
            open(*e, kShown);
            forgetShownRecords(*e);
            r.ask(*e, kShown);
            receive(2204, orderBook());
            for (int late = 0; late < server.lateAnswers; ++late)
                receive(r.type, r.beforeAnswer, r.beforeKind);
            EXPECT_EQ(r.held(*e), 0) << "no answer for " << kBefore << " is " << kShown << "'s";
            // The server answers the shown security's request as soon as it goes.
            for (double waited = 0; queuedOfType(r.type) == 0 && waited <= server.thenWait;
                 waited += kSweepInterval) {
                RunLoop::main().advance(kSweepInterval);
                EngineInternals::sweepUnanswered(*e);
                RunLoop::main().runPending();
            }
            EngineInternals::handOverQueue(*e);
            receive(r.type, r.shownAnswer);
            EXPECT_EQ(r.held(*e), r.shownHeld);
            forgetShownRecords(*e);
            EngineInternals::requestObserver(*e).clear();
        }
    }
}

// A web page's link asks for the attention trends of a stock other than the one open: its
// answers are taken for the attention screen the link opens.
TEST_F(ShownSecurityRecords, TheAttentionTrendsALinkAsksForAreTaken)
{
    for (const ShownRecord& r : shownRecords()) {
        if (r.type != 2960 && r.type != 2962)
            continue;
        SCOPED_TRACE(r.name);
        open(*e, kBefore);
        r.ask(*e, kShown);
        receive(r.type, r.shownAnswer);
        EXPECT_EQ(r.held(*e), r.shownHeld);
        forgetShownRecords(*e);
    }
}

// The bytes a request body holds: a code as the wire writes it, then fixed fields.
Bytes codeThen(const std::string& code, std::initializer_list<std::pair<uint32_t, int>> fields)
{
    Bytes body;
    for (const std::size_t byte : {code.size() & 0xFF, code.size() >> 8})
        body.push_back(uint8_t(byte));
    for (const char c : code)
        body.push_back(uint8_t(c));
    for (const auto& [value, width] : fields) {
        for (int at = 0; at < width; ++at)
            body.push_back(uint8_t(value >> (8 * at)));
    }
    return body;
}

// A record whose refresh goes on from what is held (a count of points, the newest date): the
// whole record asked for a security, its answer, the refresh, the body a request for the whole
// record of a security has, and what is held as a number.
struct RefreshedRecord {
    const char* name;
    Ask askWhole;
    uint16_t type;
    Bytes answer;
    void (*refresh)(DataEngine&, const std::string& shown);
    Bytes (*wholeBody)(const std::string& code);
    int (*held)(const DataEngine&);
};

const std::vector<RefreshedRecord>& refreshedRecords()
{
    const std::vector<marks::Triple> threeDays = {
        {20110601, 10, 1000}, {20110602, 11, 1010}, {20110603, 12, 1020}};
    const auto fromStart = [](const std::string& code) { return codeThen(code, {{0, 4}}); };
    const auto thirtyDays = [](const std::string& code) { return codeThen(code, {{30, 2}}); };
    static const std::vector<RefreshedRecord> records = {
        {"minute trend", ask<&DataEngine::requestMinute>, 2201,
            MarketAnswerFixtures::minute(1000, MarketAnswerFixtures::morning(3)),
            [](DataEngine& e, const std::string&) { e.requestMargMinute(); }, fromStart,
            [](const DataEngine& e) {
                return e.security().stk_minute ? int(e.security().stk_minute->mins.size()) : 0;
            }},
        {"minute DDX", ask<&DataEngine::requestLevel2MinDDX>, 2922, runningDDX({10, 20, 30}),
            [](DataEngine& e, const std::string&) { e.requestMargLevel2MinDDX(); }, fromStart,
            minuteDDXPoints},
        // The index chart asks for the values after the minute points of the index shown.
        {"index up/down counts", askUpDownCounts, 2965,
            MarketAnswerFixtures::upDownCounts({1, 2, 3}),
            [](DataEngine& e, const std::string& code) { e.requestZDJSData(code, 3); },
            [](const std::string& code) {
                return codeThen(code, {{0, 2}});
            },
            upDownValues},
        {"order-count difference", ask<&DataEngine::requestLevel2MinDiffer>, 2923,
            differences({1, 2, 3}),
            [](DataEngine& e, const std::string&) { e.requestMargLevel2MinDiffer(); }, fromStart,
            [](const DataEngine& e) { return e.level2().mindiffer_count; }},
        {"buy and sell volumes", ask<&DataEngine::requestLevel2BuySellVol>, 2924,
            buySellVolumes({{1, 2}, {3, 4}, {5, 6}}),
            [](DataEngine& e, const std::string&) { e.requestMargLevel2BuySellVol(); }, fromStart,
            [](const DataEngine& e) { return int(e.level2().level2minbuysellvollist.size()); }},
        {"stock attention", askStockAttention, 2960, marks::stockTrend(2, 5, threeDays),
            [](DataEngine& e, const std::string& code) {
                e.requestAttentionTrendStock(code, 30, true);
            },
            thirtyDays,
            [](const DataEngine& e) { return int(e.attention().stockAttentionTrendList.size()); }},
        {"sector attention", askSectorAttention, 2962,
            marks::plateTrend("BK0001", "银行", 2, threeDays),
            [](DataEngine& e, const std::string& code) {
                e.requestAttentionTrendPlate(code, 30, true);
            },
            thirtyDays,
            [](const DataEngine& e) { return int(e.attention().plantAttentionTrendList.size()); }},
    };
    return records;
}

// A's record is held and B is shown: the refresh asks for B's whole record, never for what
// follows A's, and B's answer replaces A's record rather than adding to it.
TEST_F(ShownSecurityRecords, ARefreshOfAnotherSecuritysRecordAsksForTheShownOneFromTheStart)
{
    for (const RefreshedRecord& r : refreshedRecords()) {
        SCOPED_TRACE(r.name);
        open(*e, kBefore);
        r.askWhole(*e, kBefore);
        receive(r.type, r.answer);
        const int heldOfA = r.held(*e);
        ASSERT_GT(heldOfA, 0);
        e->clearRequestQueue(true);

        open(*e, kShown);
        holdStatic(*e, kShown);
        r.refresh(*e, kShown);
        std::optional<Frame> asked;
        for (const Bytes& block : queued()) {
            for (const Frame& frame : framesOf(block).value_or(std::vector<Frame>{}))
                if (frame.type == r.type)
                    asked = frame;
        }
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(asked->tag >> 6, 0) << "a request for the whole record";
        EXPECT_EQ(asked->body, r.wholeBody(kShown));

        receive(r.type, r.answer);
        EXPECT_EQ(r.held(*e), heldOfA) << "the answer replaced the record";
        forgetShownRecords(*e);
        e->clearRequestQueue(true);
        EngineInternals::requestObserver(*e).clear();
    }
}

}  // namespace
