/*
 * Pins down the life cycle of the single DataEngine: the state it starts in, that it is made once
 * and anew after destroyInstance, and that timers, delayed work, notification handlers and held
 * records end with it. A block of concepts and static_asserts first proves at compile time that
 * the engine's inner steps cannot be called from here. The tests read state through the engine's
 * accessors and use EngineInternals to plant values or reach private fields. EngineTest gives each
 * engine case an empty documents folder and a manual clock, so neither stored files nor real time
 * change a result.
 */
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/Lists/StockPoolState.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/TimerState.h"
#include "support/EngineInternals.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/SPoolNewerInfo.h"
#include "Market/DataProvider/SPoolPoolInfo.h"
#include "Market/DataProvider/SPoolStockList.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/StockScatterItem.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "Market/DataProvider/EngineTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace {

// The engine's own steps: taking in what the network thread received, walking answers, the
// handlers of its timers and notifications, its start-up and the builders behind the named
// requests. Outside the engine a call to any of them does not compile: a screen could otherwise
// feed the dispatch bytes no server sent, or send a request no screen asks for. Tests reach them
// through EngineInternals.
using Bars = DataEngine::BarSeries;
// clang-format off
template <typename E> concept ReachesProcResponse = requires(E& e, const uint8_t* p) { e.procResponse(p, 0); };
// These concepts work by substitution: with a template parameter E, a call that is not accessible
// makes the requires-expression false, whereas the same call written on DataEngine outside a
// template would be a compile error. A concept is false as well when the name does not exist or
// the arguments do not fit, so a step that is renamed or takes other parameters has to be changed
// here too, or its assertion holds without testing access.
template <typename E> concept ReachesRecvDataFunc = requires(E& e, const uint8_t* p) { e.recvDataFunc(p, 0u); };
template <typename E> concept ReachesParserData = requires(E& e) { e.parserData(); };
template <typename E> concept ReachesDropUnfinishedAnswer = requires(E& e) { e.dropUnfinishedAnswer(); };
template <typename E> concept ReachesRebuildTenLevelBook = requires(E& e) { e.rebuildTenLevelBook(); };
// Parameters of a requires-expression are only notation: no Timer is made, nothing is scheduled
// and the handler does not run. They merely supply an lvalue of the right type for the call.
template <typename E> concept ReachesTimerouttimer = requires(E& e, Timer& t) { e.timerouttimer(t); };
template <typename E> concept ReachesTimerListeningFired = requires(E& e, Timer& t) { e.timerListeningFired(t); };
template <typename E> concept ReachesUpdatehandleTimer = requires(E& e, Timer& t) { e.updatehandleTimer(t); };
template <typename E> concept ReachesRequsetCallBack = requires(E& e, const Notification& n) { e.requsetCallBack(n); };
template <typename E> concept ReachesResponseCallback = requires(E& e, const Notification& n) { e.responseCallback(n); };
template <typename E> concept ReachesHideNetworkActivity = requires(E& e) { e.hideNetworkActivity(); };
template <typename E> concept ReachesDoSendRequest = requires(E& e) { e.doSendRequest(); };
template <typename E> concept ReachesInitialRequest = requires(E& e) { e.initialRequest(); };
template <typename E> concept ReachesSendCodeRequest = requires(E& e) { e.sendCodeRequest(uint16_t(0), "", 0u); };
template <typename E> concept ReachesSendLevel2Request = requires(E& e, std::span<const uint8_t> f) { e.sendLevel2Request(uint16_t(0), "", f, 0); };
template <typename E> concept ReachesSendSpanRequest = requires(E& e) { e.sendSpanRequest(uint16_t(0), "", 0, 0, 0); };
// Asked of a const engine, since this step and the next one only look at what is held. The Bars
// alias stands outside any template, so BarSeries itself has to stay accessible or the build stops
// there.
template <typename E> concept ReachesAnswerFitsHeldBars = requires(const E& e) { e.answerFitsHeldBars(Bars::DDX, uint8_t(0)); };
template <typename E> concept ReachesHoldsBarsOfCurrentSecurity = requires(const E& e) { e.holdsBarsOfCurrentSecurity(); };
template <typename E> concept ReachesInitSockMangeServerList = requires(E& e) { e.InitSockMangeServerList(); };
template <typename E> concept ReachesFallBackToSchedulingServers = requires(E& e) { e.fallBackToSchedulingServers(); };
template <typename E> concept ReachesStoredFileNotSaved = requires(E& e) { e.storedFileNotSaved(); };
template <typename E> concept ReachesTipClosedAnswer = requires(E& e) { e.tipClosedAnswer(); };
template <typename E> concept ReachesNetworkTipClosed = requires(E& e) { e.networkTipClosed(); };
template <typename E> concept ReachesInitMainPageIconList = requires(E& e) { e.InitMainPageIconList(); };
template <typename E> concept ReachesLoadStockLists = requires(E& e) { e.loadStockLists(); };
template <typename E> concept ReachesInitUserInfo = requires(E& e) { e.InitUserInfo(); };
// clang-format on
static_assert(!ReachesProcResponse<DataEngine>);
// Checked from namespace scope, which has no friend rights. Making one of these steps public turns
// its concept true and stops the build here, before a single case runs.
static_assert(!ReachesRecvDataFunc<DataEngine>);
static_assert(!ReachesParserData<DataEngine>);
static_assert(!ReachesDropUnfinishedAnswer<DataEngine>);
static_assert(!ReachesRebuildTenLevelBook<DataEngine>);
static_assert(!ReachesTimerouttimer<DataEngine>);
static_assert(!ReachesTimerListeningFired<DataEngine>);
static_assert(!ReachesUpdatehandleTimer<DataEngine>);
static_assert(!ReachesRequsetCallBack<DataEngine>);
static_assert(!ReachesResponseCallback<DataEngine>);
static_assert(!ReachesHideNetworkActivity<DataEngine>);
static_assert(!ReachesDoSendRequest<DataEngine>);
static_assert(!ReachesInitialRequest<DataEngine>);
static_assert(!ReachesSendCodeRequest<DataEngine>);
static_assert(!ReachesSendLevel2Request<DataEngine>);
static_assert(!ReachesSendSpanRequest<DataEngine>);
static_assert(!ReachesAnswerFitsHeldBars<DataEngine>);
static_assert(!ReachesHoldsBarsOfCurrentSecurity<DataEngine>);
static_assert(!ReachesInitSockMangeServerList<DataEngine>);
static_assert(!ReachesFallBackToSchedulingServers<DataEngine>);
static_assert(!ReachesStoredFileNotSaved<DataEngine>);
static_assert(!ReachesTipClosedAnswer<DataEngine>);
static_assert(!ReachesNetworkTipClosed<DataEngine>);
static_assert(!ReachesInitMainPageIconList<DataEngine>);
static_assert(!ReachesLoadStockLists<DataEngine>);
static_assert(!ReachesInitUserInfo<DataEngine>);

using DataEngineTest = EngineTest;

// Compares the numeric defaults through one table. Values are widened to double so that flags,
// integers and float periods fit the same column, and the text, container and pointer defaults
// follow one by one.
TEST_F(DataEngineTest, StartsWithTheDefaultsOfANewInstallation)
{
    // This call makes the engine, because the fixture destroyed any earlier one. It starts on its
    // defaults only as long as the documents folder is empty, since stored settings are read at
    // the start.
    DataEngine& e = DataEngine::Instance();
    struct Row {
        const char* field;
        // Read while the table is built, so the rows show the engine as it was before the first
        // check.
        double actual;
        double expected;
    };
    // The t1 to t7 rows expect double(15.1f) and the like, not 15.1. The float nearest to 15.1
    // widens to about 15.1000004, so an exact comparison with the double 15.1 would fail although
    // the default is right.
    const Row rows[] = {
        {"ctag__", double(EngineInternals::ctag__(e)), 123},
        {"vaild_userid", double(e.account().vaild_userid), 0},
        {"nRankField", double(e.settings().nRankField), 509},
        {"nSelfSelField", double(e.settings().nSelfSelField), 509},
        {"nHistoryField", double(e.settings().nHistoryField), 509},
        {"isgrouppack", double(EngineInternals::isgrouppack(e)), 0},
        {"firstgrouppack", double(EngineInternals::firstgrouppack(e)), 0},
        {"isEntureAlert", double(e.settings().isEntureAlert), 0},
        {"imageid", double(e.settings().imageid), -1},
        {"bultn_newid", double(e.serviceTexts().bultn_newid), 0},
        {"nCrcText", double(e.settings().nCrcText), 0},
        {"spNewerStatusId", double(e.settings().spNewerStatusId), 0},
        {"infoMineTime", double(e.marks().infoMineTime), 0},
        {"stockERType", double(e.marks().stockERType), 2},
        {"nHomePageIndex", double(e.settings().nHomePageIndex), 3},
        {"nF10InfoIndex", double(e.settings().nF10InfoIndex), 1},
        {"isShowF10Alert", double(e.settings().isShowF10Alert), 1},
        {"bSaveUserName", double(e.settings().bSaveUserName), 1},
        {"bAutoLogin", double(e.settings().bAutoLogin), 1},
        {"bInitStatus (no stored quote server)", double(e.startup().bInitStatus), 1},
        {"bUserStatus", double(e.settings().bUserStatus), 1},
        {"nLoginStatus", double(e.account().nLoginStatus), 2},
        {"ddxBeginDate", double(e.barSeries().ddxBeginDate), 0},
        {"bsInfoEndDate", double(e.barSeries().bsInfoEndDate), 0},
        {"requestDate", double(e.barSeries().requestDate), 0},
        {"requestFailureCount", double(e.network().requestFailureCount), 0},
        {"nNetWorkStatus", double(e.network().nNetWorkStatus), 0},
        {"isCreatNewSockCtx", double(e.network().isCreatNewSockCtx), 1},
        {"isDisAutoLockScreen", double(e.settings().isDisAutoLockScreen), 1},
        {"bCurRealInfoStatus", double(e.serviceTexts().bCurRealInfoStatus), 0},
        {"requestMaxFailCount", double(e.network().requestMaxFailCount), 1},
        {"t1", double(e.timers().t1), double(15.1f)},
        {"t2", double(e.timers().t2), double(5.2f)},
        {"t3", double(e.timers().t3), double(15.3f)},
        {"t4", double(e.timers().t4), double(15.4f)},
        {"t5", double(e.timers().t5), double(1801.5f)},
        {"t6", double(e.timers().t6), double(61.6f)},
        {"t7", double(e.timers().t7), double(15.7f)},
        {"nSuperSPool1", double(e.settings().nSuperSPool1), 1},
        {"nSuperSPool2", double(e.settings().nSuperSPool2), 1},
        {"nSuperSPoolNewer", double(e.settings().nSuperSPoolNewer), 1},
        {"nMsgSuperSPool", double(e.settings().nMsgSuperSPool), 0},
        {"isEnableRealInfo", double(e.settings().isEnableRealInfo), 1},
        {"curRealInfoPos", double(e.serviceTexts().curRealInfoPos), 0},
        {"curRealInfoId", double(e.serviceTexts().curRealInfoId), -1},
        {"isonce", double(e.startup().isonce), 1},
        {"cur_sessionid", double(e.account().cur_sessionid), 0},
    };
    // EXPECT carries on after a mismatch, so one run names each field that differs, not just the
    // first.
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.field;

    // Compared with the build's macro and not with typed text, so a new version number needs no
    // change here.
    EXPECT_EQ(e.startup().strCurVerNo, HONGYUE_BUNDLE_VERSION);
    EXPECT_EQ(e.startup().strStartUpTitle, "鸿岳期货版");
    EXPECT_EQ(fixedTextView(e.account().reg_mobilephone), "");
    EXPECT_EQ(fixedTextView(e.account().reg_username), "");
    EXPECT_EQ(fixedTextView(e.account().reg_userpws), "");
    // Merely making the engine must queue no request, register no request observer and list no
    // server. The three share one condition, so a failure tells that one of them is filled but not
    // which.
    EXPECT_TRUE(EngineInternals::requestQueue(e).empty() &&
        EngineInternals::requestObserver(e).empty() && e.network().serverAddrlist.empty());
    EXPECT_TRUE(e.serviceTexts().realInfoList.empty() &&
        EngineInternals::attachRequestList(e).empty() && EngineInternals::_rcvdBytes(e).empty());
    EXPECT_TRUE(e.serviceTexts().scrolltext.empty());
    EXPECT_EQ(EngineInternals::timeout(e), nullptr);
    // Has to be ASSERT: the next check goes through this pointer, and a null one would bring down
    // the whole test program instead of failing this case.
    ASSERT_NE(e.observer, nullptr);
    EXPECT_TRUE(e.observer->receivers().empty());
    EXPECT_EQ(e.kline().stk_kline, nullptr);
}

// Equal addresses prove that two calls give one object, but differing addresses could not prove a
// new one, because a new engine may be placed where the old one was. A changed t1 serves instead:
// 7 would still be there if the old state had survived, and 15.1 shows a fresh start.
TEST_F(DataEngineTest, IsMadeOnceAndAnewAfterTeardown)
{
    DataEngine& first = DataEngine::Instance();
    EXPECT_EQ(&DataEngine::Instance(), &first);
    EngineInternals::timers(first).t1 = 7;

    // From here on `first` refers to a destroyed object and must not be used.
    DataEngine::destroyInstance();
    // Has to be asked before the next Instance() call, which makes an engine again.
    EXPECT_FALSE(DataEngine::hasInstance());
    EXPECT_EQ(DataEngine::Instance().timers().t1, 15.1f);
}

// Covers three ways of starting work: a timer bound to engine.lifetime(), a timer held only in an
// engine field, and a delayed block bound to the lifetime. They are due after 15.1, 1 and 2, so
// each would have counted within the 100 that is advanced later if teardown had not stopped it.
TEST_F(DataEngineTest, TeardownStopsTheTimersAndDelayedWorkItStarted)
{
    DataEngine& engine = DataEngine::Instance();
    int ticks = 0;
    EngineInternals::timers(engine).updatetimer1 = RunLoop::main().scheduleTimer(
        engine.timers().t1, true, [&](Timer&) { ++ticks; }, engine.lifetime());
    // Scheduled without lifetime(), so the timerListening field is its only tie to the engine, and
    // stopping it is left to the teardown.
    EngineInternals::timerListening(engine) =
        RunLoop::main().scheduleTimer(1, true, [&](Timer&) { ++ticks; });
    RunLoop::main().postDelayed(2, engine.lifetime(), [&] { ++ticks; });
    // The field goes away with the engine, so the handle is copied out first. The copy lets the
    // test ask the timer itself afterwards whether it was invalidated.
    const TimerRef listening = EngineInternals::timerListening(engine);

    DataEngine::destroyInstance();
    // Under the fixture's manual clock this moves time on without waiting. Work that teardown left
    // scheduled would run here and raise ticks.
    RunLoop::main().advance(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(listening->isValid());
}

TEST_F(DataEngineTest, TeardownLeavesNoNotificationHandlerBehind)
{
    // Called for its side effect alone: the engine registers its handlers, and the next line has
    // to take them away again.
    DataEngine::Instance();
    DataEngine::destroyInstance();
    // Under AddressSanitizer a handler left registered would touch the freed engine here.
    NotificationCenter::defaultCenter().post("kRequestNotification");
    NotificationCenter::defaultCenter().post("kResponseNotification");
    // Shows besides that neither post made a new engine, as a leftover handler calling Instance()
    // would have done.
    EXPECT_FALSE(DataEngine::hasInstance());
}

// Records an engine held do not carry over into the next engine.
TEST_F(DataEngineTest, ANewEngineHoldsNoRecordsOfTheOldOne)
{
    {
        // The inner scope ends this reference before the engine is destroyed, so it cannot be used
        // afterwards by mistake and the name is free for the next engine.
        DataEngine& e = DataEngine::Instance();
        EngineInternals::security(e).stk_minute = std::make_shared<StkMinute>();
        EngineInternals::security(e).stk_minute->mins.resize(241);
        EngineInternals::security(e).stk_dynamic = std::make_shared<Stkdynamic>();
        EngineInternals::kline(e).stk_kline = std::make_shared<KLineArray>(150);
        EngineInternals::orderBook(e).buyselldata = std::make_shared<BuySellData>();
        EngineInternals::orderBook(e).updowninfo = std::make_shared<UpDownInfo>();
        EngineInternals::importantIndexes(e).adjsItemList = std::make_shared<ZDJSItem>();
        EngineInternals::security(e).securitystaticlist = std::make_shared<SecurityStatic>();
        EngineInternals::security(e).securitydynamiclist = std::make_shared<SecurityDynamic>();
        EngineInternals::ticks(e).securitymindatalist = std::make_shared<SecurityMinData>();
        EngineInternals::ticks(e).mintradelistex.push_back(std::make_shared<SecurityMinDataItem>());
        EngineInternals::ticks(e).securityminvallist = std::make_shared<SecurityMinVal>();
        EngineInternals::quoteLists(e).stocklistlist.push_back(std::make_shared<StockList>());
        EngineInternals::account(e).userpower = std::make_shared<UserPower>();
        EngineInternals::level2(e).l2exbuysellinfo = std::make_shared<L2EXbuySellInfo>();
        EngineInternals::level2(e).level2catter = std::make_shared<Level2Catter>();
        EngineInternals::level2(e).stockscatteritem = std::make_shared<StockScatterItem>();
        EngineInternals::level2(e).capitalinfoitem = std::make_shared<CapitalInfoItem>();
        EngineInternals::funds(e).openfundstocklist.push_back(
            std::make_shared<OpenFundList_Stock>());
        EngineInternals::funds(e).openfundmoneylist.push_back(
            std::make_shared<OpenFundList_Memory>());
        EngineInternals::funds(e).openfund_static = std::make_shared<OpenFundStatic>();
        EngineInternals::stockPools(e).spStockList = std::make_shared<SPoolStockList>();
        EngineInternals::stockPools(e).spPoolList = std::make_shared<SPoolPoolInfo>();
        EngineInternals::stockPools(e).spNewerInfo = std::make_shared<SPoolNewerInfo>();
        // A text written straight into the account state, next to the shared records. Letting go
        // of shared pointers would not clear it, so it shows whether the state itself is new.
        setFixedText(EngineInternals::account(e).reg_username, "someone");
    }
    DataEngine::destroyInstance();

    const DataEngine& e = DataEngine::Instance();
    // One surviving pointer makes the whole condition true, so a failure tells that a record was
    // carried over but not which one.
    EXPECT_FALSE(e.security().stk_minute || e.security().stk_dynamic || e.kline().stk_kline ||
        e.orderBook().buyselldata || e.orderBook().updowninfo);
    EXPECT_FALSE(e.security().securitystaticlist || e.security().securitydynamiclist ||
        e.account().userpower || e.stockPools().spNewerInfo);
    // These lists are members and not pointers, so a fresh engine shows in their being empty.
    EXPECT_TRUE(e.quoteLists().stocklistlist.empty() && e.funds().openfundstocklist.empty() &&
        e.ticks().mintradelistex.empty());
    EXPECT_EQ(fixedTextView(e.account().reg_username), "");
}

// A plain TEST, as the record needs no engine. login_result has to start at -1 and not at 0, the
// value that zeroed memory would give, so the initial value must be set explicitly.
TEST(UserPower, StartsAsNoLoginAnswer)
{
    const UserPower power;
    EXPECT_EQ(power.login_result, -1);
    EXPECT_EQ(power.islogin, 0);
    EXPECT_TRUE(power.powerlist.empty());
}

// Receiver that counts one callback and ignores its argument. It can be created although it
// overrides nothing else, so the interface leaves no other callback pure; adding a pure one there
// would break this type.
struct Screen : DataEngineOberverInterface {
    int minutes = 0;
    void responseMinute(int32_t) override { ++minutes; }
};

// The screen outlives the first engine but leaves scope before the fixture's TearDown destroys the
// second, so both orders of destruction occur in this case. It lives on the stack, so an engine
// must not delete its receivers.
TEST_F(DataEngineTest, ReceiversMayOutliveTheEngineAndJoinTheNextOne)
{
    Screen screen;
    DataEngine::Instance().observer->attachObserver(&screen);
    DataEngine::destroyInstance();

    // Attached again because a new engine starts with an empty receiver list.
    DataEngine::Instance().observer->attachObserver(&screen);
    DataEngine::Instance().observer->fireMinute(0);
    // Exactly one: 0 would mean that the screen did not join the second engine, 2 that its first
    // attachment had been carried over as well.
    EXPECT_EQ(screen.minutes, 1);
}

}  // namespace
