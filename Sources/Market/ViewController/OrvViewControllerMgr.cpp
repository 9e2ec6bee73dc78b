/*
 * Turns numeric ids into screens on the navigation stack and lets engine answers open screens too.
 * An id passes through slotFor to a table slot, then configure hands its number to the screen,
 * then openScreen pushes it. The second path starts with a code search that sets autoSwitchType:
 * responseSecurityStatic makes the security current, opens its chart, requests the chart's data
 * and sets the field back to 0. Both paths share view_array and the navigation controller, which
 * is looked up at each use and may be absent. The page numbers and flags in memory_ decide what a
 * chart replaces and what it requests.
 */
#include "Market/ViewController/OrvViewControllerMgr.h"

#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Market/CustomClasses/NavigationStack.h"
#include "Market/CustomClasses/SimpleListTableViewC.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/ViewController/AccountInfoController.h"
#include "Market/ViewController/DecisionMakingTVController.h"
#include "Market/ViewController/BroPageController.h"
#include "Market/ViewController/FieldsSettingController.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "Market/ViewController/HPFuncIconViewController.h"
#include "Market/ViewController/IndexAnalysisViewController.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/MinuteDPViewController.h"
#include "Market/ViewController/MinuteViewController.h"
#include "Market/ViewController/MultipleListTableViewC.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OpenFundDetailViewController.h"
#include "Market/ViewController/OpenFundMinuteViewController.h"
#include "Market/ViewController/OpenFundNewsListViewController.h"
#include "Market/ViewController/OpenFundStockViewController.h"
#include "Market/ViewController/OrvSecurityQueryController.h"
#include "Market/ViewController/PanKouViewController.h"
#include "Market/ViewController/PlantListViewController.h"
#include "Market/ViewController/ProductListViewController.h"
#include "Market/ViewController/RecommandController.h"
#include "Market/ViewController/RefreshRateSettings.h"
#include "Market/ViewController/RegistController.h"
#include "Market/ViewController/StockAttentionViewController.h"
#include "Market/ViewController/StockListViewController.h"
#include "Market/ViewController/SelfSelListViewController.h"
#include "Market/ViewController/HistoryController.h"
#include "Market/ViewController/StkAddBatController.h"
#include "Market/ViewController/StockRealInfoListViewController.h"
#include "Market/ViewController/SubscriberLoginC.h"
#include "Market/ViewController/SystemSettingsController.h"
#include "Market/ViewController/VerifyCodeController.h"
#include "Trade/ViewController/SecuritiesTraderListController.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewAnimation.h"
#include "UIKit/UIViewTransition.h"
#include "Util/SecurityKind.h"
#include "Util/Util.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <cstdio>

namespace {

constexpr int8_t kDayCycle = 7;
constexpr double kPageFlipSeconds = 0.6;
constexpr int32_t kChartBars = 150;
// The minute page's tick list: the latest 14 ticks, counted back from the end.
constexpr int32_t kLastTicks = -1;
constexpr int16_t kTickPageRows = -14;

// A static inside a function is built on first use. Holding a pointer rather than the manager
// itself lets destroyInstance empty the slot and a later Instance fill it again.
std::unique_ptr<OrvViewControllerMgr>& instanceSlot()
{
    static std::unique_ptr<OrvViewControllerMgr> instance;
    return instance;
}

bool isListId(int viewId)
{
    // Ids 1016 to 1019 are not list ids; slotFor passes them on to screenIdOf.
    return (viewId >= 1001 && viewId <= 1015) || viewId == 1020;
}

bool isMenuId(int viewId)
{
    return viewId == 1024 || viewId == 1025;
}

// The slot an id opens; nothing for ids that open nothing.
std::optional<ScreenId> slotFor(int viewId)
{
    // Many ids share one slot, so the slot alone does not tell which list was asked for. The id
    // therefore travels on to configure, which passes it to the screen as its menu type.
    if (isListId(viewId))
        return ScreenId::QuoteList;
    if (isMenuId(viewId))
        return ScreenId::MarketCategoryMenus;
    return screenIdOf(viewId);
}

bool isSettingsList(ScreenId slot)
{
    return slot == ScreenId::MultipleChoiceSettings || slot == ScreenId::SingleChoiceSettings;
}

}  // namespace

OrvViewControllerMgr& OrvViewControllerMgr::Instance()
{
    std::unique_ptr<OrvViewControllerMgr>& slot = instanceSlot();
    if (!slot) {
        // The slot is still empty while the constructor runs. A screen that called Instance() from
        // its own constructor would start building a second manager.
        slot.reset(new OrvViewControllerMgr());
        // Registered after construction, so no engine answer reaches the manager before its
        // screens exist.
        DataEngine::Instance().observer->attachObserver(slot.get(), false);
    }
    return *slot;
}

void OrvViewControllerMgr::destroyInstance()
{
    // The manager is moved out of the slot before it is destroyed, so hasInstance already answers
    // false while the screens are being torn down.
    std::unique_ptr<OrvViewControllerMgr> manager = std::move(instanceSlot());
    manager.reset();
    // The trade screens go with the market screens.
    WTViewControllerMgr::destroyInstance();
}

bool OrvViewControllerMgr::hasInstance()
{
    return instanceSlot() != nullptr;
}

// The screens are made here, once, in the order 0, 1, 6, 2, 5, 3, 7, 8 to 28, 4, 29, 32, 33
// (which is also their order among the engine's receivers), the two settings lists in slots 30
// and 31. A slot stays empty until its screen exists, and opening it logs and does nothing.
OrvViewControllerMgr::OrvViewControllerMgr()
{
    auto multipleChoice = std::make_shared<MultipleListTableViewC>("设置");
    // Both settings lists are given the same settingsLists_ object, so what is stored through
    // settingsLists() serves either of them.
    multipleChoice->attach(&settingsLists_);
    screenAt(ScreenId::MultipleChoiceSettings) = std::move(multipleChoice);
    auto singleChoice = std::make_shared<SimpleListTableViewC>("设置");
    singleChoice->attach(&settingsLists_);
    screenAt(ScreenId::SingleChoiceSettings) = std::move(singleChoice);
    screenAt(ScreenId::Home) = std::make_shared<OrvMainScreenController>();
    screenAt(ScreenId::SearchResults) = std::make_shared<OrvSecurityQueryController>();
    screenAt(ScreenId::Keypad) = std::make_shared<KeypadController>();
    screenAt(ScreenId::QuoteList) = std::make_shared<StockListViewController>();
    screenAt(ScreenId::OwnStocks) = std::make_shared<SelfSelListViewController>();
    screenAt(ScreenId::RecentlyViewed) = std::make_shared<HistoryController>();
    screenAt(ScreenId::Recommend) = std::make_shared<RecommandController>();
    screenAt(ScreenId::StockChart) = std::make_shared<MinuteViewController>();
    screenAt(ScreenId::IndexChart) = std::make_shared<MinuteDPViewController>();
    screenAt(ScreenId::SectorList) = std::make_shared<PlantListViewController>();
    screenAt(ScreenId::RealTimeCommentary) = std::make_shared<StockRealInfoListViewController>();
    screenAt(ScreenId::QuoteDetail) = std::make_shared<PanKouViewController>();
    screenAt(ScreenId::FundList) = std::make_shared<OpenFundStockViewController>();
    screenAt(ScreenId::FundChart) = std::make_shared<OpenFundMinuteViewController>();
    screenAt(ScreenId::IndexAnalysis) = std::make_shared<IndexAnalysisViewController>();
    screenAt(ScreenId::FundDetail) = std::make_shared<OpenFundDetailViewController>();
    screenAt(ScreenId::FundNewsList) = std::make_shared<OpenFundNewsListViewController>();
    screenAt(ScreenId::AccountInfo) = std::make_shared<AccountInfoController>();
    screenAt(ScreenId::Registration) = std::make_shared<RegistController>();
    screenAt(ScreenId::VerifyCode) = std::make_shared<VerifyCodeController>();
    screenAt(ScreenId::Login) = std::make_shared<SubscriberLoginC>();
    screenAt(ScreenId::OwnStockEditor) = std::make_shared<StkAddBatController>();
    screenAt(ScreenId::FuturesProducts) = std::make_shared<ProductListViewController>();
    screenAt(ScreenId::FuturesChart) = std::make_shared<FuturesMinuteViewController>();
    screenAt(ScreenId::MarketCategoryMenus) = std::make_shared<DecisionMakingTVController>();
    screenAt(ScreenId::ListColumnSettings) = std::make_shared<FieldsSettingController>();
    screenAt(ScreenId::WebPage) = std::make_shared<BroPageController>();
    screenAt(ScreenId::TradeGrid) = std::make_shared<SecuritiesTraderListController>();
    screenAt(ScreenId::SystemSettings) = std::make_shared<SystemSettingsController>();
    screenAt(ScreenId::RefreshRate) = std::make_shared<RefreshRateSettings>();
    screenAt(ScreenId::Attention) = std::make_shared<StockAttentionViewController>();
    screenAt(ScreenId::HomeButtonEditor) = std::make_shared<HPFuncIconViewController>();
    DataEngine::Instance().setProgressBarValue(2);
    // Installed last, so that code reaching the manager through ScreenNavigator finds the table
    // filled.
    ScreenNavigator::install(this);
}

OrvViewControllerMgr::~OrvViewControllerMgr()
{
    // Uninstalls just itself: a navigator that another caller has installed in the meantime stays
    // in place.
    if (ScreenNavigator::current() == this)
        ScreenNavigator::install(nullptr);
}

UINavigationController* OrvViewControllerMgr::navigation()
{
    const UIApplicationDelegate* delegate = UIApplication::sharedApplication().delegate();
    return delegate ? delegate->navigationController() : nullptr;
}

void OrvViewControllerMgr::switchCurView(int viewId, const std::optional<int32_t>& userInfo)
{
    // The last argument marks an opening by the screen's own id. It allows the drawn views to be
    // cleared and lets the fund list take its configuration.
    openScreen(viewId, userInfo, true, true);
}

void OrvViewControllerMgr::switchCurView(
    int viewId, const std::optional<int32_t>& userInfo, bool animated)
{
    const std::optional<ScreenId> slot = slotFor(viewId);
    // Menus and settings lists slide in even when the caller asks for no animation: id 1024 with
    // animated false is still pushed animated.
    const bool alwaysAnimated =
        slot == ScreenId::MarketCategoryMenus || (slot && isSettingsList(*slot));
    openScreen(viewId, userInfo, animated || alwaysAnimated, false);
}

void OrvViewControllerMgr::openScreen(
    int viewId, const std::optional<int32_t>& userInfo, bool animated, bool byOwnId)
{
    const std::optional<ScreenId> slot = slotFor(viewId);
    if (!slot) {
        hylog("screen id %d opens nothing", viewId);
        return;
    }
    // The list screen opened by its own id has no list to show without a list type.
    if (*slot == ScreenId::QuoteList && !isListId(viewId) && !userInfo)
        return;
    const std::shared_ptr<UIViewController> screen = screenAt(*slot);
    if (!screen) {
        hylog("screen id %d: its screen is not built, nothing opens", viewId);
        return;
    }
    UINavigationController* nav = navigation();
    if (!nav)
        return;
    // The setters run before the push, so a configured screen that is already on the stack
    // receives its new values even though the push below is then refused.
    const bool configured = configure(
        dynamic_cast<ScreenConfiguration*>(screen.get()), viewId, *slot, userInfo, byOwnId);
    // A screen without configuration that is already on the stack is left as it is, without a log
    // entry. Configured screens skip this test and rely on the result of the push.
    if (!configured && ViewBaseController::_isfindVBCinNav(nav, screen.get()))
        return;
    if (!nav->pushViewController(screen, animated)) {
        hylog("screen id %d is already on the stack", viewId);
        return;
    }
    auto* base = dynamic_cast<ViewBaseController*>(screen.get());
    if (configured || !byOwnId || !base)
        return;
    // Reached just for an unconfigured screen opened by its own id: its ViewBase views drop what
    // they last drew, so the previous security's data does not show while new data is on its way.
    // Views of other types are left alone.
    for (const std::shared_ptr<UIView>& view : base->getShowViews()) {
        if (auto* drawn = dynamic_cast<ViewBase*>(view.get()))
            drawn->clearViewData();
    }
}

bool OrvViewControllerMgr::configure(ScreenConfiguration* screen, int viewId, ScreenId slot,
    const std::optional<int32_t>& userInfo, bool byOwnId)
{
    // A screen that takes no configuration has its setter calls land on this shared object, so the
    // branches below need no null test.
    static ScreenConfiguration none;
    ScreenConfiguration& target = screen ? *screen : none;
    if (isListId(viewId)) {
        // Id 1003 with number 5 gives list type 5, reset status 1 and menu type 1003. Without a
        // number just the menu type is passed, and no reset is asked for.
        if (userInfo) {
            target.setListType(*userInfo);
            target.setResetStatusType(1);
        }
        target.setMenuType(viewId);
        return true;
    }
    if (slot == ScreenId::MarketCategoryMenus || isSettingsList(slot)) {
        if (userInfo)
            target.setViewType(*userInfo);
        return true;
    }
    switch (slot) {
    case ScreenId::RecentlyViewed:
    case ScreenId::OwnStocks:
    case ScreenId::SectorList:
    case ScreenId::FuturesProducts: target.setResetStatusType(1); return true;
    case ScreenId::FundList:
        // Returning false here makes openScreen test the stack instead, so a fund list that is
        // already open is not reset.
        if (!byOwnId)
            return false;
        if (userInfo)
            target.setMenuType(*userInfo);
        target.setResetStatusType(1);
        return true;
    case ScreenId::SystemSettings:
        if (userInfo)
            target.setNType(*userInfo);
        return true;
    case ScreenId::ListColumnSettings:
        if (userInfo)
            target.setSettingType(*userInfo);
        return true;
    case ScreenId::QuoteList:
        // The number is present here: openScreen has already returned for this slot when the id is
        // no list id and userInfo is empty. Loosening that test would make this dereference
        // undefined.
        target.setListType(*userInfo);
        target.setMenuType(viewId);
        return true;
    default: return false;
    }
}

bool OrvViewControllerMgr::isExistView(ScreenId slot) const
{
    return ViewBaseController::_isfindVBCinNav(navigation(), screenAt(slot).get());
}

void OrvViewControllerMgr::switchExistView(ScreenId slot)
{
    UINavigationController* nav = navigation();
    if (!nav || !isExistView(slot)) {
        popToRootView();
        return;
    }
    const auto& stack = nav->viewControllers();
    const UIViewController* target = screenAt(slot).get();
    std::size_t depth = 0;
    // The loop needs no end test because isExistView has just found the target on this stack.
    while (stack[depth].get() != target)
        ++depth;
    // The number of pops is worked out once, before the stack shrinks. With five screens and the
    // target at depth 1 it is 5 - 1 - 1 = 3: two pops without animation, then an animated one. It
    // is 0 when the target is already on top.
    for (std::size_t pops = stack.size() - 1 - depth; pops > 0; --pops)
        nav->popViewControllerAnimated(pops == 1);
}

void OrvViewControllerMgr::popView(bool animated)
{
    if (UINavigationController* nav = navigation())
        nav->popViewControllerAnimated(animated);
}

bool OrvViewControllerMgr::popViewEx(bool animated, ScreenId slot)
{
    return popBackTo(navigation(), screenAt(slot).get(), animated);
}

void OrvViewControllerMgr::popToRootView()
{
    UINavigationController* nav = navigation();
    if (!nav)
        return;
    // This is a copy, so the depths and the screens stay fixed while removeSelfView runs. The loop
    // starts at 1 because the home screen keeps its views.
    const auto stack = nav->viewControllers();
    for (std::size_t depth = 1; depth < stack.size(); ++depth) {
        if (auto* screen = dynamic_cast<ViewBaseController*>(stack[depth].get()))
            screen->removeSelfView();
    }
    nav->popToRootViewControllerAnimated(false);
}

void OrvViewControllerMgr::popToRootView(bool show)
{
    UINavigationController* nav = navigation();
    if (!nav)
        return;
    // The argument decides whether the navigation bar is visible afterwards, not whether to pop.
    // Unlike the overload without arguments, this one does not call removeSelfView on the screens
    // above the home screen.
    nav->setNavigationBarHidden(!show, false);
    nav->popToRootViewControllerAnimated(false);
}

UIViewController* OrvViewControllerMgr::getUIControllerByIndex(int depth) const
{
    const UINavigationController* nav = navigation();
    if (!nav || depth < 0 || depth >= int(nav->viewControllers().size()))
        return nullptr;
    return nav->viewControllers()[std::size_t(depth)].get();
}

UIViewController* OrvViewControllerMgr::topScreen() const
{
    // An empty stack or a missing navigation controller gives a count of 0, hence depth -1, which
    // getUIControllerByIndex answers with null.
    return getUIControllerByIndex(getControllerCount() - 1);
}

int OrvViewControllerMgr::getControllerCount() const
{
    const UINavigationController* nav = navigation();
    return nav ? int(nav->viewControllers().size()) : 0;
}

// The platform's transition codes 0 to 4; any other shows the new look at once.
void OrvViewControllerMgr::switchViewAnimation(UIView& view, int transition)
{
    // The code is checked before the cast, so a number outside the enumeration becomes None
    // instead of an invalid transition.
    const bool known = transition >= int(UIViewAnimationTransition::None) &&
        transition <= int(UIViewAnimationTransition::CurlDown);
    beginTransition(view,
        known ? UIViewAnimationTransition(transition) : UIViewAnimationTransition::None,
        "animationID", kPageFlipSeconds, UIViewAnimationCurve::EaseInOut);
    // The redraw is requested between the start and the commit, so the new look is part of the
    // transition.
    view.setNeedsDisplay();
    UIViewAnimation::commitAnimations();
}

void OrvViewControllerMgr::showAlert(const std::string& message)
{
    // No delegate is passed, so pressing the button just closes the alert and never reaches
    // alertViewClickedButtonAtIndex.
    auto alert = std::make_shared<UIAlertView>("系统提示", message, nullptr, "确定");
    alert->show();
}

void OrvViewControllerMgr::responseSelfSelOperation(int32_t result)
{
    // Results other than 2 and 3 are passed over without a message.
    if (result == 3)
        showAlert("自选股达到最大个数");
    else if (result == 2)
        showAlert("该自选股已经存在");
}

void OrvViewControllerMgr::responseACCOUNTERR(const void*)
{
    char message[512];
    // snprintf writes at most 511 bytes and a terminator, so an overlong telephone setting
    // shortens the text instead of overrunning the buffer.
    std::snprintf(message, sizeof message,
        "很抱歉,该帐号已从其他位置登录,如有疑问可拨打客服热线:%s",
        Config::Instance().string(Config::ServiceTelephone).c_str());
    auto alert = std::make_shared<UIAlertView>("系统提示", message, this, "确定");
    // The tag is how the click handler recognises this alert; without it the button would not end
    // the application.
    alert->setTag(kAccountErrorTag);
    alert->show();
}

// The account is in use elsewhere: the application ends (its termination steps stop the run
// loop; the engine goes only after the screens, once the loop has returned).
void OrvViewControllerMgr::alertViewClickedButtonAtIndex(UIAlertView& alertView, int)
{
    if (alertView.tag() != kAccountErrorTag)
        return;
    hylog("Exit System\n");
    UIApplication::sharedApplication().terminate();
}

// A code search asked for a security's static data and set autoSwitchType; the answer makes
// the security current and opens its chart, or adds it to the own stocks when the batch-add
// screen lies under the top screen.
void OrvViewControllerMgr::responseSecurityStatic(const void*)
{
    // Static data is also requested where no chart should open. requestChartData asks for it again
    // after a chart has opened, and with the field back at 0 that answer is ignored here.
    if (autoSwitchType == 0)
        return;
    DataEngine& engine = DataEngine::Instance();
    const std::shared_ptr<SecurityStatic> record = engine.security().securitystaticlist;
    // A missing record or an empty code opens nothing, but the resets at the end still run, so the
    // search counts as finished.
    if (record && !record->code.empty()) {
        const std::string code = record->code;
        const SecurityKind kind = securityKind(record->type);
        const bool futures = isFuturesKind(kind);
        // These are sent before the choice below, so a futures contract added to the own stocks
        // gets them too; requestChartData is not called on that path.
        if (futures) {
            engine.requestSecuritySData(code);
            engine.requestSecurityDData(code);
            engine.requestSecurityMinValue(code, 0);
        }
        setCurrentSecurity(code, record->name, record->type);
        const int count = getControllerCount();
        const std::shared_ptr<UIViewController>& editor = screenAt(ScreenId::OwnStockEditor);
        // The screen under the top one is at count - 2: with home, own stocks, editor and search
        // on the stack, 4 - 2 = 2 is the editor. The pop then uncovers it, and the security is
        // added instead of charted.
        if (count >= 2 && editor && getUIControllerByIndex(count - 2) == editor.get()) {
            popView(true);
            engine.addSelfSelStock(record->getCodeString());
        } else {
            // A security found by its code comes with no news mark of a list row.
            memory_.list_infoMine = false;
            // An index kind is tested first, then futures, and whatever is left opens the stock
            // chart. This must come before requestChartData, which picks its requests by the page
            // number that openChartOf may set to 0.
            openChartOf(isIndexKind(kind) ? ScreenId::IndexChart
                    : futures             ? ScreenId::FuturesChart
                                          : ScreenId::StockChart,
                futures);
            requestChartData(code, record->type, futures);
        }
    }
    engine.showUnadjustedPrices();
    // Cleared at the end because openChartOf reads both this field and isGetTitleFromStaicData.
    autoSwitchType = 0;
    memory_.isGetTitleFromStaicData = false;
}

// The keypad shows its matches itself; from anywhere else the result list opens on them, built
// or not.
void OrvViewControllerMgr::responseSecurityQuery(const void*)
{
    const UIViewController* top = topScreen();
    // The null test keeps an empty stack from matching a keypad slot that is also empty.
    if (top != nullptr && top == screenIn(ScreenId::Keypad))
        return;
    memory_.isGetTitleFromStaicData = false;
    // The pending switch is dropped because several matches leave nothing to open yet. A pick in
    // the result list sets it again to 1 or 2 and asks for that single code.
    autoSwitchType = 0;
    switchCurView(ScreenId::SearchResults, std::nullopt);
}

void OrvViewControllerMgr::setCurrentSecurity(
    const std::string& code, const std::string& name, int32_t type)
{
    DataEngine& engine = DataEngine::Instance();
    // The function is static, so it reaches the screen memory through the installed navigator
    // instead of memory_.
    ScreenMemory& memory = ScreenNavigator::active().memory();
    if (isFuturesKind(securityKind(type))) {
        engine.openFuturesContract(code, name);
        memory.futuersKline_cycleIndex = 5;
        memory.futureskline_indIndex = 0;
        // Futures keep their own cycle and indicator fields; returning here leaves those of the
        // stock charts untouched.
        return;
    }
    engine.openSecurity({.code = code,
        .name = name,
        .type = type,
        .origin = DataEngine::SecurityOrigin{.list = DataEngine::SecurityOriginList::Market}});
    memory.kline_cycleIndex = 5;
    memory.kline_indIndex = 0;
    memory.kline_ddeIndex = 1;
}

void OrvViewControllerMgr::openChartOf(ScreenId slot, bool futures)
{
    // With the flag set, a chart already on the stack is uncovered and keeps its page number. If
    // it is not there, popViewEx has changed nothing and the chart is pushed over the current top
    // screen.
    if (memory_.isGetTitleFromStaicData && popViewEx(true, slot))
        return;
    if (!memory_.isGetTitleFromStaicData) {
        (futures ? memory_.nFuturesMinViewPageNumber : memory_.nMinViewPageNumber) = 0;
        // From home, list and results, type 1 leaves home and then the chart. Type 2 drops just
        // the results, leaving home, list and chart. The pop is not animated, so the push that
        // follows is the movement seen.
        if (autoSwitchType == 1)
            popToRootView();
        else
            popView(false);
    }
    switchCurView(slot, std::nullopt);
}

void OrvViewControllerMgr::requestChartData(const std::string& code, int32_t type, bool futures)
{
    DataEngine& engine = DataEngine::Instance();
    // The group object lives until the function returns, by the early futures return as well, so
    // the requests below are all made within its lifetime.
    RequestGroup group(engine, QueueStart::Keep);
    const ScreenMemory& memory = ScreenNavigator::active().memory();
    engine.requestSecuritySData(code);
    if (futures) {
        engine.requestSecurityDData(code);
        engine.requestSecurityMinValue(code, 0);
        return;
    }
    engine.requestDynamic(code);
    // Page 0 asks for the minute data and what stands beside it, page 1 for 150 bars of the day
    // cycle. On another page the static and dynamic requests above are the whole group.
    if (memory.nMinViewPageNumber == 0) {
        // An index of another market fails the second test and is treated like a stock: it asks
        // for buy and sell data and the tick list instead of the up and down figures.
        if (isIndexKind(securityKind(type)) && Util::isShanghaiOrShenzhen(code)) {
            engine.requestUpDown(code);
        } else {
            engine.requestBuySell(code);
            engine.requestSecurityMinTrade(code, kLastTicks, kTickPageRows);
        }
        engine.requestMinute(code);
        if (code == "SH000001" || code == "SZ399001")
            engine.requestZDJSData(code, 0);
    } else if (memory.nMinViewPageNumber == 1) {
        engine.requestKline(code, kDayCycle, 0, kChartBars);
    }
}
