#include "Market/DataProvider/DataEngine.h"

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

#include <string>

namespace {

using DataEngineTest = EngineTest;

TEST_F(DataEngineTest, StartsWithTheDefaultsOfANewInstallation)
{
    const DataEngine& e = DataEngine::Instance();
    struct Row {
        const char* field;
        double actual;
        double expected;
    };
    const Row rows[] = {
        {"ctag__", double(e.ctag__), 123},
        {"vaild_userid", double(e.vaild_userid), 0},
        {"nRankField", double(e.nRankField), 509},
        {"nSelfSelField", double(e.nSelfSelField), 509},
        {"nHistoryField", double(e.nHistoryField), 509},
        {"isgrouppack", double(e.isgrouppack), 0},
        {"firstgrouppack", double(e.firstgrouppack), 0},
        {"isEntureAlert", double(e.isEntureAlert), 0},
        {"isBulletinAlert", double(e.isBulletinAlert), 0},
        {"list_infoMine", double(e.list_infoMine), 0},
        {"imageid", double(e.imageid), -1},
        {"bultn_newid", double(e.bultn_newid), 0},
        {"nCrcText", double(e.nCrcText), 0},
        {"spNewerStatusId", double(e.spNewerStatusId), 0},
        {"infoMineTime", double(e.infoMineTime), 0},
        {"stockERType", double(e.stockERType), 2},
        {"nHomePageIndex", double(e.nHomePageIndex), 3},
        {"nF10InfoIndex", double(e.nF10InfoIndex), 1},
        {"isShowF10Alert", double(e.isShowF10Alert), 1},
        {"bSaveUserName", double(e.bSaveUserName), 1},
        {"bAutoLogin", double(e.bAutoLogin), 1},
        {"bInitStatus (no stored quote server)", double(e.bInitStatus), 1},
        {"bUserStatus", double(e.bUserStatus), 1},
        {"nLoginStatus", double(e.nLoginStatus), 2},
        {"ddxBeginDate", double(e.ddxBeginDate), 0},
        {"bsInfoEndDate", double(e.bsInfoEndDate), 0},
        {"requestDate", double(e.requestDate), 0},
        {"requestFailureCount", double(e.requestFailureCount), 0},
        {"nNetWorkStatus", double(e.nNetWorkStatus), 0},
        {"isMinShowTag", double(e.isMinShowTag), 1},
        {"isKlineShowTag", double(e.isKlineShowTag), 1},
        {"isCreatNewSockCtx", double(e.isCreatNewSockCtx), 1},
        {"isDisAutoLockScreen", double(e.isDisAutoLockScreen), 1},
        {"bCurRealInfoStatus", double(e.bCurRealInfoStatus), 0},
        {"requestMaxFailCount", double(e.requestMaxFailCount), 1},
        {"nMainScreenPageNumber", double(e.nMainScreenPageNumber), 0},
        {"nMinViewPageNumber", double(e.nMinViewPageNumber), 0},
        {"isGetTitleFromStaicData", double(e.isGetTitleFromStaicData), 0},
        {"kline_cycleIndex", double(e.kline_cycleIndex), 5},
        {"kline_indIndex", double(e.kline_indIndex), 0},
        {"kline_ddeIndex", double(e.kline_ddeIndex), -1},
        {"futuersKline_cycleIndex", double(e.futuersKline_cycleIndex), 5},
        {"futureskline_indIndex", double(e.futureskline_indIndex), 0},
        {"nFuturesMinViewPageNumber", double(e.nFuturesMinViewPageNumber), 0},
        {"t1", double(e.t1), double(15.1f)},
        {"t2", double(e.t2), double(5.2f)},
        {"t3", double(e.t3), double(15.3f)},
        {"t4", double(e.t4), double(15.4f)},
        {"t5", double(e.t5), double(1801.5f)},
        {"t6", double(e.t6), double(61.6f)},
        {"t7", double(e.t7), double(15.7f)},
        {"nSuperSPool1", double(e.nSuperSPool1), 1},
        {"nSuperSPool2", double(e.nSuperSPool2), 1},
        {"nSuperSPoolNewer", double(e.nSuperSPoolNewer), 1},
        {"nMsgSuperSPool", double(e.nMsgSuperSPool), 0},
        {"isEnableRealInfo", double(e.isEnableRealInfo), 1},
        {"curRealInfoPos", double(e.curRealInfoPos), 0},
        {"curRealInfoId", double(e.curRealInfoId), -1},
        {"isonce", double(e.isonce), 1},
        {"cur_sessionid", double(e.cur_sessionid), 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.field;

    EXPECT_EQ(e.strCurVerNo, HONGYUE_BUNDLE_VERSION);
    EXPECT_EQ(e.strStartUpTitle, "鸿岳期货版");
    EXPECT_EQ(fixedTextView(e.reg_mobilephone), "");
    EXPECT_EQ(fixedTextView(e.reg_username), "");
    EXPECT_EQ(fixedTextView(e.reg_userpws), "");
    EXPECT_TRUE(e.requestQueue.empty() && e.requestObserver.empty() && e.serverAddrlist.empty());
    EXPECT_TRUE(e.realInfoList.empty() && e.attachRequestList.empty() && e._rcvdBytes.empty());
    EXPECT_TRUE(e.scrolltext.empty());
    EXPECT_EQ(e.timeout, nullptr);
    ASSERT_NE(e.observer, nullptr);
    EXPECT_TRUE(e.observer->receivers().empty());
    EXPECT_EQ(e.stk_kline, nullptr);
}

TEST_F(DataEngineTest, IsMadeOnceAndAnewAfterTeardown)
{
    DataEngine& first = DataEngine::Instance();
    EXPECT_EQ(&DataEngine::Instance(), &first);
    first.kline_cycleIndex = 7;

    DataEngine::destroyInstance();
    EXPECT_FALSE(DataEngine::hasInstance());
    EXPECT_EQ(DataEngine::Instance().kline_cycleIndex, 5);
}

TEST_F(DataEngineTest, TeardownStopsTheTimersAndDelayedWorkItStarted)
{
    DataEngine& engine = DataEngine::Instance();
    int ticks = 0;
    engine.updatetimer1 =
        RunLoop::main().scheduleTimer(engine.t1, true, [&](Timer&) { ++ticks; }, engine.lifetime());
    engine.timerListening = RunLoop::main().scheduleTimer(1, true, [&](Timer&) { ++ticks; });
    RunLoop::main().postDelayed(2, engine.lifetime(), [&] { ++ticks; });
    const TimerRef listening = engine.timerListening;

    DataEngine::destroyInstance();
    RunLoop::main().advance(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(listening->isValid());
}

TEST_F(DataEngineTest, TeardownLeavesNoNotificationHandlerBehind)
{
    DataEngine::Instance();
    DataEngine::destroyInstance();
    // Under AddressSanitizer a handler left registered would touch the freed engine here.
    NotificationCenter::defaultCenter().post("kRequestNotification");
    NotificationCenter::defaultCenter().post("kResponseNotification");
    EXPECT_FALSE(DataEngine::hasInstance());
}

// Records an engine held do not carry over into the next engine.
TEST_F(DataEngineTest, ANewEngineHoldsNoRecordsOfTheOldOne)
{
    {
        DataEngine& e = DataEngine::Instance();
        e.stk_minute = std::make_shared<StkMinute>();
        e.stk_minute->mins.resize(241);
        e.stk_dynamic = std::make_shared<Stkdynamic>();
        e.stk_kline = std::make_shared<KLineArray>(150);
        e.buyselldata = std::make_shared<BuySellData>();
        e.updowninfo = std::make_shared<UpDownInfo>();
        e.adjsItemList = std::make_shared<ZDJSItem>();
        e.securitystaticlist = std::make_shared<SecurityStatic>();
        e.securitydynamiclist = std::make_shared<SecurityDynamic>();
        e.securitymindatalist = std::make_shared<SecurityMinData>();
        e.mintradelistex.push_back(std::make_shared<SecurityMinDataItem>());
        e.securityminvallist = std::make_shared<SecurityMinVal>();
        e.stocklistlist.push_back(std::make_shared<StockList>());
        e.userpower = std::make_shared<UserPower>();
        e.l2exbuysellinfo = std::make_shared<L2EXbuySellInfo>();
        e.level2catter = std::make_shared<Level2Catter>();
        e.stockscatteritem = std::make_shared<StockScatterItem>();
        e.capitalinfoitem = std::make_shared<CapitalInfoItem>();
        e.openfundstocklist.push_back(std::make_shared<OpenFundList_Stock>());
        e.openfundmoneylist.push_back(std::make_shared<OpenFundList_Memory>());
        e.openfund_static = std::make_shared<OpenFundStatic>();
        e.spStockList = std::make_shared<SPoolStockList>();
        e.spPoolList = std::make_shared<SPoolPoolInfo>();
        e.spNewerInfo = std::make_shared<SPoolNewerInfo>();
        setFixedText(e.reg_username, "someone");
    }
    DataEngine::destroyInstance();

    const DataEngine& e = DataEngine::Instance();
    EXPECT_FALSE(e.stk_minute || e.stk_dynamic || e.stk_kline || e.buyselldata || e.updowninfo);
    EXPECT_FALSE(e.securitystaticlist || e.securitydynamiclist || e.userpower || e.spNewerInfo);
    EXPECT_TRUE(e.stocklistlist.empty() && e.openfundstocklist.empty() && e.mintradelistex.empty());
    EXPECT_EQ(fixedTextView(e.reg_username), "");
}

TEST(UserPower, StartsAsNoLoginAnswer)
{
    const UserPower power;
    EXPECT_EQ(power.login_result, -1);
    EXPECT_EQ(power.islogin, 0);
    EXPECT_TRUE(power.powerlist.empty());
}

struct Screen : DataEngineOberverInterface {
    int minutes = 0;
    void responseMinute(int32_t) override { ++minutes; }
};

TEST_F(DataEngineTest, ReceiversMayOutliveTheEngineAndJoinTheNextOne)
{
    Screen screen;
    DataEngine::Instance().observer->attachObserver(&screen);
    DataEngine::destroyInstance();

    DataEngine::Instance().observer->attachObserver(&screen);
    DataEngine::Instance().observer->fireMinute(0);
    EXPECT_EQ(screen.minutes, 1);
}

} // namespace
