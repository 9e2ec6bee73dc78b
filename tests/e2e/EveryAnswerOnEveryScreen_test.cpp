#include "App/ApplicationUnderTest.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/AnswerRecorder.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundNewsItem.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/TimerState.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Protocol/MessageType.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "e2e/EngineOverQuoteServer.h"
#include "quote-server/QuoteReply.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Every answer kind the engine announces reaches every screen of the screen manager and of the
// trade screen manager at three moments: before the screen was ever shown (the screens are made
// at start-up, their views only when first shown), while it is shown, and after it was left. The
// answers come from the local quote server; the kinds no answer of it carries are announced as
// their fire methods would.

namespace {

using namespace MessageType;

constexpr const char* kStock = "SH600519";
constexpr const char* kIndex = "SH000001";
constexpr const char* kLevel2Stock = "SZ000858";
constexpr const char* kOrderQueueStock = "SH600000";
constexpr const char* kFutures = "SCRB2410";
constexpr const char* kFund = "OF160105";
constexpr const char* kMobile = "13800000001";
constexpr uint16_t kSectorList = 202;
constexpr uint16_t kOwnStockList = 106;
constexpr uint16_t kRecentlyViewedList = 107;
constexpr uint32_t kRebarClass = 801;
constexpr uint8_t kAnyTag = 1;

// The Level-2 records and the attention trends are taken only for the security shown.
void show(DataEngine& e, const char* code)
{
    e.openSecurity({.code = code, .name = code});
}

// Each kind of DataEngineAnswerKinds.def by name, announced with a neutral argument.
struct AnswerKind {
    const char* name;
    void (*announce)(DataEngineObserver&);
};
#define NEUTRAL_Int 0
#define NEUTRAL_Ptr nullptr
#define NEUTRAL_Nil nullptr
#define NEUTRAL_None
#define DATA_ENGINE_ANSWER(name, kind)                                                             \
    {#name, [](DataEngineObserver& o) { o.fire##name(NEUTRAL_##kind); }},
const AnswerKind kAnswerKinds[] = {
#include "Market/DataProvider/DataEngineAnswerKinds.def"
};
#undef NEUTRAL_Int
#undef NEUTRAL_Ptr
#undef NEUTRAL_Nil
#undef NEUTRAL_None

// Kinds without an answer of the quote server: no message announces them, or the server has no
// such answer. They are announced directly.
const std::set<std::string> kAnnouncedDirectly = {"PlaneStockList", "RealTime", "NewsList",
    "NewsClassEx", "NewsCentent", "PopMsg", "PcUserLogiin", "SendBegin", "EndBegin", "DelegateInfo",
    "NoData"};

// The requests whose answers announce every other kind, one at a time. The code search comes
// last: its answer opens the search result list over the screen shown.
const std::function<void(DataEngine&)> kAsks[] = {
    [](DataEngine& e) { e.requestServerlist(0); },
    [](DataEngine& e) { e.requestKeyQuery("600"); },
    [](DataEngine& e) { e.requestStockList(0, 509, 1, 0, 0, 20); },
    [](DataEngine& e) { e.requestStockList(kSectorList, 129, 4, 0, 0, 19); },
    [](DataEngine& e) { e.requestSelfStockList(kOwnStockList, 0, 0, 50); },
    [](DataEngine& e) { e.requestSelfStockList(kRecentlyViewedList, 0, 0, 50); },
    [](DataEngine& e) { e.requestOpenFundList(0, 0, 0, 20); },
    [](DataEngine& e) { e.requestOpenFundMoneyList(2, 0, 0, 20); },
    [](DataEngine& e) { e.requestMinute(kStock); },
    [](DataEngine& e) { e.requestKline(kStock, 7, 0, 150); },
    [](DataEngine& e) { e.requestDynamic(kStock); },
    [](DataEngine& e) { e.requestBuySell(kStock); },
    [](DataEngine& e) { e.requestUpDown(kIndex); },
    [](DataEngine& e) { e.requestIndex(); },
    [](DataEngine& e) { e.requestOpenFundInfo(kFund); },
    [](DataEngine& e) { e.requestOpenFundTrend(kFund); },
    [](DataEngine& e) { e.requestOpenFundHolderStock(kFund); },
    [](DataEngine& e) { e.requestOpenFundShares(kFund); },
    [](DataEngine& e) { e.requestOpenFundStruct(kFund); },
    [](DataEngine& e) { e.requestOpenFundDetail(kFund); },
    [](DataEngine& e) { e.requestOpenNewsList(kFund); },
    [](DataEngine& e) {
        const auto& news = e.funds().openfundnewslist;
        e.requestOpenNewsCentent(news.empty() || !news.front() ? 0 : news.front()->newsid);
    },
    [](DataEngine& e) { e.requestRMBRate(); },
    [](DataEngine& e) { e.requestStockRelInfo(kIndex, 0, 0); },
    [](DataEngine& e) { e.requestStockRelInfoList(kIndex, 0, 0, 10); },
    [](DataEngine& e) { e.requestImageAd(); },
    [](DataEngine& e) { e.requestUserReg(kMobile); },
    [](DataEngine& e) { e.requestValidReg(kMobile, 111111); },
    [](DataEngine& e) {
        const std::string friends[] = {"13800000002", "13800000003"};
        e.requestMobilePhone(friends, 2, "");
    },
    [](DataEngine& e) {
        show(e, kOrderQueueStock);
        e.requestDelegateQueue(kOrderQueueStock, e.level2().wtqueryid);
    },
    [](DataEngine& e) { e.requestLevel2DDX(kStock, 0, 150); },
    [](DataEngine& e) { e.requestLevel2DDY(kStock, 0, 150); },
    [](DataEngine& e) { e.requestLevel2DDZ(kStock, 0, 150); },
    [](DataEngine& e) {
        show(e, kOrderQueueStock);
        e.requestLevel2Scatter(kOrderQueueStock, 0, 16);
    },
    [](DataEngine& e) {
        show(e, kLevel2Stock);
        e.requestLevel2MinDDX(kLevel2Stock);
    },
    [](DataEngine& e) {
        show(e, kLevel2Stock);
        e.requestLevel2MinDiffer(kLevel2Stock);
    },
    [](DataEngine& e) {
        show(e, kLevel2Stock);
        e.requestLevel2BuySellVol(kLevel2Stock);
    },
    [](DataEngine& e) { e.requestUserL2Login(0, kMobile, "alice", "s3cret"); },
    [](DataEngine& e) {
        show(e, kOrderQueueStock);
        e.requestStockScatter(kOrderQueueStock);
    },
    [](DataEngine& e) { e.requestCapitalLine(kStock, 0, 150); },
    [](DataEngine& e) { e.requestIndexGX(kIndex, 0, 1, 30); },
    [](DataEngine& e) {
        show(e, kOrderQueueStock);
        e.requestCapitalInfo(kOrderQueueStock);
    },
    [](DataEngine& e) {
        show(e, kOrderQueueStock);
        e.requestLevel2BuySellInfo(kOrderQueueStock);
    },
    [](DataEngine& e) { e.requestIndexBigInfo("SZ399001", 0, 30); },
    [](DataEngine& e) { e.requestHomePage(1); },
    [](DataEngine& e) { e.requestUserLevel(); },
    [](DataEngine& e) { e.requestSelStockByMobilePhone(0, 20001, kMobile); },
    [](DataEngine& e) { e.requestSelStockByUserName(0, "bob", "pw"); },
    [](DataEngine& e) { e.requestComPws("bob", 1); },
    [](DataEngine& e) {
        const std::string codes[] = {kStock, "SZ000001"};
        e.requestCrmSelfStock("bob", "pw", 0, codes, 0);
    },
    [](DataEngine& e) { e.requestScrollText(); },
    [](DataEngine& e) { e.requestBSPoint(kStock, 0, 150); },
    [](DataEngine& e) { e.requestProductCategory(); },
    [](DataEngine& e) { e.requestProductList(kRebarClass, 1, 0, 0, 20); },
    [](DataEngine& e) { e.requestSecuritySData(kFutures); },
    [](DataEngine& e) { e.requestSecurityDData(kFutures); },
    [](DataEngine& e) { e.requestSecurityMinTrade(kFutures, -1, -21); },
    [](DataEngine& e) { e.requestSecurityMinValue(kFutures, 0); },
    [](DataEngine& e) { e.requestScrollWml(); },
    [](DataEngine& e) { e.requestPopBulletin(0); },
    [](DataEngine& e) { e.requestPromptText(); },
    [](DataEngine& e) { e.requestLoginId(0, "bob"); },
    [](DataEngine& e) { e.requestSPoolConfig(); },
    [](DataEngine& e) { e.requestSPoolStockList(101, 1, 20); },
    [](DataEngine& e) { e.requestSPoolList(0, 0, 20, 1, 0); },
    [](DataEngine& e) { e.requestSPoolNewer(0); },
    [](DataEngine& e) { e.requestSPoolMessageNote(e.settings().nMsgSuperSPool); },
    [](DataEngine& e) { e.requestUITextInfo(0, 0, 0); },
    [](DataEngine& e) { e.requestInfoMinTime(kStock, 0); },
    [](DataEngine& e) { e.requestStockEXRight(kStock, 0, true); },
    [](DataEngine& e) {
        show(e, kStock);
        e.requestAttentionTrendStock(kStock, 26, false);
    },
    [](DataEngine& e) {
        show(e, kStock);
        e.requestAttentionTrendPlate(kStock, 26, false);
    },
    [](DataEngine& e) { e.requestServerTime(); },
    [](DataEngine& e) { e.requestImportantIndex(0, 20); },
    [](DataEngine& e) { e.requestZDJSData(kIndex, 0); },
    [](DataEngine& e) { e.requestComService("bob", "pw"); },
    [](DataEngine& e) { e.requestSecurityQuery("600"); },
};

// A screen and how the application opens it.
struct Screen {
    std::string name;
    std::shared_ptr<UIViewController> controller;
    std::function<void()> open;
};

// The launched application on an offline engine, the local quote server answering what the test
// carries to it, and a listener noting every kind announced.
class EveryAnswerOnEveryScreen : public EngineOverQuoteServer {
protected:
    void SetUp() override
    {
        EngineOverQuoteServer::SetUp();
        app = std::make_unique<ApplicationUnderTest>();
        UIApplication::sharedApplication().finishLaunching();
        // The application never gets its start-up data here: its time-outs run through the walk.
        failuresUncounted.emplace();
        e->InitTimer();
        e->observer->attachObserver(&heard);
    }
    void TearDown() override
    {
        app.reset();
        EngineOverQuoteServer::TearDown();
    }

    // The 34 slots of the screen manager (the quote list opened on its first list, the home
    // screen at the root of the stack) and the six trade screens.
    static std::vector<Screen> everyScreen()
    {
        std::vector<Screen> screens;
        OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
        for (std::size_t slot = 0; slot < OrvViewControllerMgr::kSlotCount; ++slot) {
            const auto id = ScreenId(slot);
            std::function<void()> open = [&manager, id] {
                manager.switchCurView(id, std::nullopt, false);
            };
            if (id == ScreenId::Home)
                open = [] {};
            else if (id == ScreenId::QuoteList)
                open = [&manager] { manager.switchCurView(1001, 0, false); };
            screens.push_back({"slot " + std::to_string(slot), manager.screenAt(id), open});
        }
        WTViewControllerMgr& trade = WTViewControllerMgr::Instance();
        const std::optional<int32_t> tradeInfo[WTViewControllerMgr::kSlotCount] = {std::nullopt,
            WTViewControllerMgr::kOrderEntryViewType, TradeTodayOrders, std::nullopt, std::nullopt,
            std::nullopt};
        for (std::size_t slot = 0; slot < WTViewControllerMgr::kSlotCount; ++slot) {
            const auto id = TradeSlot(slot);
            const std::optional<int32_t> info = tradeInfo[slot];
            screens.push_back({"trade slot " + std::to_string(slot), trade.screenAt(id),
                [&trade, id, info] { trade.switchCurView(id, info); }});
        }
        return screens;
    }

    void show(const Screen& screen)
    {
        screen.open();
        RunLoop::main().advance(0.5);
        ASSERT_EQ(navigation().topViewController(), screen.controller.get());
        ASSERT_TRUE(screen.controller->isAppearing());
    }
    void leave()
    {
        navigation().popToRootViewControllerAnimated(false);
        RunLoop::main().advance(0.5);
    }
    UINavigationController& navigation() const { return *app->delegate().navigationController(); }

    // Every kind once at least, each through what announces it in the application.
    void announceEveryKind()
    {
        heard.heard.clear();
        for (const auto& ask : kAsks) {
            ask(*e);
            ASSERT_NO_FATAL_FAILURE(exchange());
        }
        e->addSelfSelStock(kStock);
        e->delSelfSelStock(kStock);
        EngineInternals::settings(*e).bUserStatus = 0;
        // The server's notice that the account is in use elsewhere, unasked (any tag but the
        // zero byte, which ends a receive); its body is not read.
        const std::vector<uint8_t> accountError =
            QuoteReply::packet(kAnyTag, kAccountError, 0, {0}).bytes();
        EngineInternals::procResponse(*e, accountError.data(), int(accountError.size()));
        for (const TimerRef* timer : {&e->timers().updatetimer1, &e->timers().updatetimer2,
                 &e->timers().updatetimer3, &e->timers().updatetimer4, &e->timers().updatetimer5,
                 &e->timers().updatetimer6, &e->timers().updatetimer7})
            e->observer->fireUpdate(timer->get());
        for (const AnswerKind& kind : kAnswerKinds) {
            if (kAnnouncedDirectly.contains(kind.name))
                kind.announce(*e->observer);
        }
        e->clearRequestQueue(true);
        EXPECT_EQ(unheardKinds(), std::vector<std::string>{});
    }
    std::vector<std::string> unheardKinds() const
    {
        std::set<std::string> heardNames;
        for (const std::string& entry : heard.heard)
            heardNames.insert(entry.substr(0, entry.find(':')));
        std::vector<std::string> unheard;
        for (const AnswerKind& kind : kAnswerKinds) {
            if (!heardNames.contains(kind.name))
                unheard.push_back(kind.name);
        }
        return unheard;
    }

    std::optional<ServerFailuresUncounted> failuresUncounted;
    std::unique_ptr<ApplicationUnderTest> app;
    AnswerRecorder heard;
};

TEST_F(EveryAnswerOnEveryScreen, BeforeAnyScreenWasShown)
{
    announceEveryKind();
}

TEST_F(EveryAnswerOnEveryScreen, WhileEachScreenIsShown)
{
    for (const Screen& screen : everyScreen()) {
        SCOPED_TRACE(screen.name);
        ASSERT_NO_FATAL_FAILURE(show(screen));
        announceEveryKind();
        leave();
    }
}

TEST_F(EveryAnswerOnEveryScreen, AfterEachScreenWasLeft)
{
    for (const Screen& screen : everyScreen()) {
        SCOPED_TRACE(screen.name);
        ASSERT_NO_FATAL_FAILURE(show(screen));
        leave();
    }
    announceEveryKind();
}

}  // namespace
