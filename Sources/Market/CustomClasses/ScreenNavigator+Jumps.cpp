/*
 * Pairs the opening of a screen with the requests that fill it: open and reuseOrOpen reach the
 * manager through switchCurView and popViewEx, and the data is then asked for from the one
 * DataEngine. Paged lists go through requestListPage, while screens with other data call the
 * engine directly. Where a jump clears the request queue or counts the market list afresh, it does
 * so before its own request. Some jumps stop early, on a missing right, an unknown category or
 * data already held.
 */
#include "Market/CustomClasses/ScreenNavigator.h"

#include "Market/CustomClasses/FuturesLookup.h"
#include "Market/CustomClasses/ScreenConfiguration.h"
#include "Market/CustomClasses/ViewBase.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserPower.h"
#include "UIKit/UIViewController.h"
#include "Util/SecurityKind.h"
#include "Util/Util.h"
#include "Market/DataProvider/Network/NetworkState.h"

#include <optional>
#include <string_view>

// Screens never open each other directly: a jump opens a screen by its id and, in the same step,
// sends the requests that fill it first. The security or list to show travels as the screen's
// configuration number or in the engine's current-security fields, never through the navigator.

namespace {

// List and menu screens are opened by these ids; the list screen takes the configuration
// number as its list type.
constexpr int kRankingList = 1001;
constexpr int kSectorMonitorList = 1002;
constexpr int kIndexList = 1003;
constexpr int kBondList = 1004;
constexpr int kGlobalIndexList = 1005;
constexpr int kHongKongList = 1008;
constexpr int kDDEList = 1009;
constexpr int kStageStatisticsList = 1010;
constexpr int kForeignExchangeList = 1011;
constexpr int kRMBRateList = 1012;
constexpr int kForeignFuturesList = 1013;
constexpr int kFiveMinuteList = 1020;
constexpr int kDecisionMenu = 1024;
constexpr int kGlobalMarketMenu = 1025;

// Lists ask for 20 rows at first; the own-stock list overrides this with 100 through the last
// argument of requestListPage.
constexpr uint16_t kFirstPageRows = 20;
constexpr uint16_t kOwnStockRows = 100;
constexpr uint16_t kOwnStockList = 107;
constexpr int kDDERight = 12;
constexpr int32_t kStockFundMenu = 1022;
constexpr int32_t kStockFundType = 9;
constexpr uint16_t kAttentionPoints = 26;
constexpr int16_t kIndexContributionRows = 30;
constexpr char kContributionOfIndex = 1;
constexpr int32_t kNewestTick = -1;
constexpr int16_t kQuoteDetailTicks = -20;
constexpr int16_t kCommentaryItems = 10;
constexpr int32_t kKeypadSearch = 0;
constexpr int32_t kKeypadQuery = 1;

// The first page of a list, from its first row.
void requestListPage(uint16_t list, uint16_t field, uint8_t typeId, uint8_t direction,
    uint16_t rows = kFirstPageRows)
{
    DataEngine::Instance().requestStockList(list, field, typeId, direction, 0, rows);
}

}  // namespace

void ScreenNavigator::open(int viewId, const std::optional<int32_t>& userInfo)
{
    switchCurView(viewId, userInfo);
}

// Slots and list ids end up in the same int parameter of switchCurView, so a ScreenId value must
// not equal one of the list or menu ids above.
void ScreenNavigator::open(ScreenId slot, const std::optional<int32_t>& userInfo)
{
    switchCurView(int(slot), userInfo);
}

// A failed pop changes nothing, so opening afterwards is clean. When the pop succeeds userInfo is
// not passed on: the screen comes back with the number it was opened with.
void ScreenNavigator::reuseOrOpen(ScreenId slot, const std::optional<int32_t>& userInfo)
{
    if (!popViewEx(true, slot))
        open(slot, userInfo);
}

void ScreenNavigator::jumpToBKJC()
{
    DataEngine& engine = DataEngine::Instance();
    // Clearing comes ahead of the request below, so that what this jump queues is not cleared with
    // it.
    engine.clearRequestQueue(true);
    // The number given to the screen and the list requested below are both 105 and have to stay
    // the same, or the screen would be set up for one list and filled from another.
    open(kSectorMonitorList, 105);
    engine.countMarketListAfresh();
    requestListPage(105, 17, 1, 0);
}

// Without right 12, or while no rights object is held, the web page is shown instead and neither
// the list screen nor its request follows.
void ScreenNavigator::jumpToDDE()
{
    const std::shared_ptr<UserPower>& rights = DataEngine::Instance().account().userpower;
    if (rights == nullptr || !rights->isPowerValid(kDDERight)) {
        WebPages::showWebPage(
            WebPages::webAddress(WebPages::WebHost::News, "/wap/html/1/f/dde.html"), "收费功能");
        return;
    }
    // Here the two numbers differ: 11 is the screen's list type, while the request asks for list 0
    // with field 2177.
    open(kDDEList, 11);
    requestListPage(0, 2177, 10, 0);
}

void ScreenNavigator::jumpToJDTJ()
{
    DataEngine& engine = DataEngine::Instance();
    engine.clearRequestQueue(true);
    engine.countMarketListAfresh();
    open(kStageStatisticsList, 0);
    requestListPage(0, 1025, 5, 0);
}

void ScreenNavigator::jumpToHistory()
{
    DataEngine::Instance().clearRequestQueue(true);
    open(ScreenId::RecentlyViewed, std::nullopt);
}

void ScreenNavigator::jumpToDecisionSystem()
{
    // Menu screens take their own id as the configuration number too, so 1024 is passed twice.
    open(kDecisionMenu, kDecisionMenu);
    DataEngine::Instance().requestSPoolConfig();
}

void ScreenNavigator::jumpToGlobalMarket()
{
    open(kGlobalMarketMenu, kGlobalMarketMenu);
}

void ScreenNavigator::jumpToDPIndex()
{
    open(kIndexList, 101);
    requestListPage(101, 233, 0, 0);
}

void ScreenNavigator::jumpToSystemSettings(int32_t settingsType)
{
    reuseOrOpen(ScreenId::SystemSettings, settingsType);
}

void ScreenNavigator::jumpToBrowser(int pageIndex, const std::string& code)
{
    WebPages::showPageOfIndex(pageIndex, code);
}

// The same number configures the screen and names the list requested. It is narrowed to 16 bits
// for the request, so it must lie between 0 and 65535.
void ScreenNavigator::jumpToZDF5Min(int32_t list)
{
    open(kFiveMinuteList, list);
    requestListPage(uint16_t(list), 32, 25, 0);
}

void ScreenNavigator::jumpToStockAttention(const std::string& code)
{
    open(ScreenId::Attention, std::nullopt);
    DataEngine& e = DataEngine::Instance();
    // The group lives until the function returns, so both trend requests and attachRequest are
    // made while it stands.
    RequestGroup group(e, QueueStart::Keep);
    e.requestAttentionTrendPlate(code, kAttentionPoints, false);
    e.requestAttentionTrendStock(code, kAttentionPoints, false);
    e.attachRequest();
}

void ScreenNavigator::jumpToIndexAnalysis(const std::string& code)
{
    open(ScreenId::IndexAnalysis, std::nullopt);
    DataEngine::Instance().requestIndexGX(code, kContributionOfIndex, 0, kIndexContributionRows);
}

// The ticks always; what the quote detail lacks besides goes with them in one group.
void ScreenNavigator::jumpToPanKou(const std::string& code)
{
    open(ScreenId::QuoteDetail, std::nullopt);
    DataEngine& e = DataEngine::Instance();
    // These checks read the engine's current security while the requests use `code`, so the caller
    // must have made `code` the current security first. With static and dynamic data held and no
    // index, only the ticks are requested and no group is needed; with stk_dynamic alone missing,
    // the group holds two requests, the dynamic data and the ticks.
    const bool index = isIndexKind(securityKind(e.security().stk_type));
    const bool grouped =
        e.security().securitystaticlist == nullptr || e.security().stk_dynamic == nullptr || index;
    // Held in an optional so that a group started in the branch below outlives it and still covers
    // the tick request at the end.
    std::optional<RequestGroup> group;
    if (grouped)
        group.emplace(e, QueueStart::Keep);
    if (e.security().securitystaticlist == nullptr)
        e.requestSecuritySData(code);
    // An index from another market gets no up-down request, though it still opens a group.
    if (index && Util::isShanghaiOrShenzhen(code))
        e.requestUpDown(code);
    if (e.security().stk_dynamic == nullptr)
        e.requestDynamic(code);
    e.requestIncrementalMinTrade(code, kNewestTick, kQuoteDetailTicks);
}

// The commentary list held is kept while the market's state is the one it was asked in.
void ScreenNavigator::jumpToStockRealInfo(const std::string& code)
{
    open(ScreenId::RealTimeCommentary, std::nullopt);
    DataEngine& e = DataEngine::Instance();
    const bool trading = ViewBase::checkUpdateStatus(0);
    // The screen is already open at this point; a false result only means that the list held is
    // shown without a new request.
    if (!e.renewCommentaryList(trading))
        return;
    e.requestStockRelInfoList(code, 0, int16_t(e.serviceTexts().curRealInfoPos), kCommentaryItems);
}

void ScreenNavigator::jumpToRecommand()
{
    reuseOrOpen(ScreenId::Recommend, std::nullopt);
}

void ScreenNavigator::jumpToGlobalIndex()
{
    open(kGlobalIndexList, 102);
    requestListPage(102, 17, 0, 0);
}

void ScreenNavigator::jumpToOpenFund()
{
    // The screen is configured with the menu id 1022, whereas the fund type 9 goes only into the
    // request.
    open(ScreenId::FundList, kStockFundMenu);
    DataEngine::Instance().requestOpenFundList(kStockFundType, 0, 0, kFirstPageRows);
}

void ScreenNavigator::jumpToForeignCharge()
{
    open(kForeignExchangeList, 104);
    requestListPage(104, 17, 1, 0);
}

void ScreenNavigator::jumpToHKStock()
{
    open(kHongKongList, 30);
    requestListPage(30, 17, 0, 0);
}

void ScreenNavigator::jumpToRMBRate()
{
    open(kRMBRateList, std::nullopt);
    DataEngine::Instance().requestRMBRate();
}

void ScreenNavigator::jumpToForeignFutures()
{
    open(kForeignFuturesList, 103);
    DataEngine::Instance().countMarketListAfresh();
    requestListPage(103, 509, 1, 0);
}

// A category the tree does not hold (or before the tree has come) opens nothing.
void ScreenNavigator::jumpToFutures(const std::string& categoryName)
{
    // Zero stands for an unknown category, and the return comes before any screen or flag has been
    // touched.
    const int32_t classId = getFuturesInfo(categoryName);
    if (classId == 0)
        return;
    // Null when the slot's screen is not built or is no ScreenConfiguration; both uses below check
    // for it.
    auto* products = dynamic_cast<ScreenConfiguration*>(screenIn(ScreenId::FuturesProducts));
    // Set before the pop, so the screen already carries the status when it comes back to the top.
    // A screen that is built but not on the stack gets it too and is then opened by the else
    // branch.
    if (products != nullptr)
        products->setResetStatusType(1);
    if (popViewEx(true, ScreenId::FuturesProducts)) {
        // Needed only on the way back to a screen already on the stack; the product request below
        // goes out on either path.
        if (products != nullptr)
            products->loadViewDataStatus();
    } else {
        open(ScreenId::FuturesProducts, std::nullopt);
    }
    DataEngine::Instance().requestProductList(uint32_t(classId), 1, 0, 0, int16_t(kFirstPageRows));
}

void ScreenNavigator::jumpToBounds()
{
    open(kBondList, 13);
    requestListPage(13, 17, 1, 0);
}

void ScreenNavigator::loadZDPH(int32_t list, int32_t typeId, int32_t direction)
{
    open(kRankingList, list);
    // The sort field comes from the settings, not from the caller. The type and direction are cut
    // to one byte each, so both must lie between 0 and 255.
    requestListPage(uint16_t(list), uint16_t(DataEngine::Instance().settings().nRankField),
        uint8_t(typeId), uint8_t(direction));
}

void ScreenNavigator::findStock()
{
    reuseOrOpen(ScreenId::Keypad, kKeypadSearch);
}

// Shares the keypad slot with findStock. If the keypad is on the stack from findStock, it returns
// still configured with 0, and the 1 given here takes effect only on a fresh opening.
void ScreenNavigator::securityQuery()
{
    reuseOrOpen(ScreenId::Keypad, kKeypadQuery);
}

void ScreenNavigator::doChangeRankView()
{
    // Going home first puts the ranking list directly above the home screen instead of on top of
    // whatever was open.
    popToRootView();
    open(kRankingList, 0);
    DataEngine& engine = DataEngine::Instance();
    engine.countMarketListAfresh();
    requestListPage(0, uint16_t(engine.settings().nRankField), 1, 0);
}

void ScreenNavigator::doChangeSelfSelView()
{
    popToRootView();
    open(ScreenId::OwnStocks, std::nullopt);
    requestListPage(kOwnStockList, uint16_t(DataEngine::Instance().settings().nSelfSelField), 0, 0,
        kOwnStockRows);
}

void ScreenNavigator::showLoginFirstEntryMinView()
{
    DataEngine& e = DataEngine::Instance();
    if (!e.network().isShowLoginFirst)
        return;
    if (fixedTextView(e.account().reg_username).empty())
        open(ScreenId::Login, std::nullopt);
    // Reported whether or not the login screen was opened: a user with a registered name is not
    // asked, but the offer still counts as made.
    e.loginFirstOffered();
}
