/*
 * Runs the home screen, a sideways scroller with a web front page and the icon grid as its pages.
 * loadSelfView builds both pages and the chrome around them. The page shown is recorded in the
 * page control, the function menu and the navigator's memory; switchPage and
 * scrollViewDidEndDecelerating keep the three in step, for changes by code and by swipe. The
 * memory outlasts the visit, so viewWillAppear reads the page to show from it. Engine timers
 * reload the front page and keep the index bar fresh.
 */
#include "Market/ViewController/OrvMainScreenController.h"

#include "Market/CustomClasses/ScreenId.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StartupDelegate.h"
#include "Market/ViewController/BroPageHomeController.h"
#include "Market/ViewController/HomeFunctions.h"
#include "Market/ViewController/OrvIconMScreenController.h"
#include "Market/ViewController/ScreenChrome.h"
#include "Protocol/MessageType.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"
#include "Util/Util.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/TimerState.h"

#include <cmath>

namespace {

constexpr const char* kTitle = "鸿岳期货";
constexpr double kNavigationBarHeight = 44;
using bottom_bars::kToolbarHeight;
constexpr double kFrontPageTop = 85;
constexpr double kPageControlHeight = 7;
// Measured up from the scroller's foot: the control's top is 36 above it and its height is 7,
// which leaves 29 free below the dots.
constexpr double kPageControlLift = 28 + 7 + 1;

// The function menu follows the page shown, its cells in these orders.
enum class FrontMenuItem { FunctionPage = 0, Recommend = 1, ButtonEditor = 2 };
// The values here and in FrontMenuItem are cell positions, so they must follow the order of the
// entries in the two menus below.
enum class GridMenuItem { Recommend = 0, Settings = 1 };
const FunctionMenuItems kFrontMenu{1, 3,
    {{"功能表", "menu_functionList.png"}, {"推荐好友", "menu_recommand.png"},
        {"快捷设置", "menu_kjsz.png"}}};
const FunctionMenuItems kGridMenu{
    1, 2, {{"推荐好友", "menu_recommand.png"}, {"系统设置", "menu_settings.png"}}};
constexpr int32_t kAllSettings = 0;

}  // namespace

OrvMainScreenController::OrvMainScreenController() = default;

// The scroller can be held elsewhere and outlive this object; with the delegate cleared it cannot
// call into a destroyed controller.
OrvMainScreenController::~OrvMainScreenController()
{
    if (mScrollView)
        mScrollView->setDelegate(nullptr);
}

double OrvMainScreenController::scrollerHeight() const
{
    return UIScreen::mainScreen().applicationFrame().height - kNavigationBarHeight - kToolbarHeight;
}

void OrvMainScreenController::loadSelfView()
{
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
    if (UINavigationController* nav = navigationController())
        nav->navigationBar().setBarStyle(UIBarStyle::Black);

    const Rect app = UIScreen::mainScreen().applicationFrame();
    const double height = scrollerHeight();
    auto root = std::make_shared<UIView>(Rect{0, 0, app.width, app.height});

    mScrollView = std::make_shared<UIScrollView>(Rect{0, 0, app.width, height});
    mScrollView->setBackgroundColor(UIColor::black());
    mScrollView->setPagingEnabled(true);
    mScrollView->setScrollEnabled(true);
    // The content is as high as the scroller itself, so it moves sideways only.
    mScrollView->setContentSize({app.width * kPageCount, height});
    mScrollView->setShowsHorizontalScrollIndicator(false);
    mScrollView->setShowsVerticalScrollIndicator(false);
    mScrollView->setDirectionalLockEnabled(true);
    mScrollView->setExclusiveTouch(true);
    mScrollView->setDelaysContentTouches(true);
    mScrollView->setDelegate(this);
    root->addSubview(mScrollView);

    pageControl = std::make_shared<UIPageControl>(
        Rect{0, height - kPageControlLift, app.width, kPageControlHeight});
    pageControl->setBackgroundColor(UIColor::clear());
    // The dots just show the page; touches on them are left to the views below.
    pageControl->setUserInteractionEnabled(false);
    pageControl->setNumberOfPages(kPageCount);
    pageControl->setCurrentPage(int(Page::Front));

    // The page starts at 85, below the first button row, which ends at 80, and stops where the
    // index strip begins.
    const Rect frontFrame{
        0, kFrontPageTop, app.width, height - kFrontPageTop - IndexStrip::kHeight};
    broController = std::make_shared<BroPageHomeController>();
    broController->view()->setFrame(frontFrame);
    broController->resizeWebView(frontFrame);
    mScrollView->addSubview(broController->view());
    broController->titleC->setTitleText(kTitle);
    reloadFrontPage();

    // Added after the web page, so the buttons lie above it; a second row, from 88 to 168, covers
    // part of the page.
    setTopItems();

    icnViewController = std::make_shared<OrvIconMScreenController>();
    icnViewController->view()->setFrame({0, 0, app.width, app.height});
    // The call for the front page returns at once, as that page is already in place; the one for
    // the grid gives it its final frame and adds it to the scroller.
    loadScrollViewWithPage(int(Page::Front));
    loadScrollViewWithPage(int(Page::IconGrid));

    // Added after the scroller, so the dots are drawn over the pages.
    root->addSubview(pageControl);
    // The chrome is added to this controller, so its view is set before.
    setView(root);
    addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = kFrontMenu,
            .rightButton = ScreenChrome::RightButton::Search});

    loadIndexView();
    // A newly built view stands on the front page, and viewWillAppear would otherwise go to the
    // page remembered from before.
    ScreenNavigator::active().memory().nMainScreenPageNumber = int(Page::Front);
}

void OrvMainScreenController::loadMenuItemByPage(int page)
{
    // Without a menu there is nothing to refill.
    if (!customMenuV)
        return;
    switch (Page(page)) {
    case Page::Front: fillFunctionMenu(kFrontMenu); break;
    case Page::IconGrid: fillFunctionMenu(kGridMenu); break;
    default: break;
    }
}

void OrvMainScreenController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu == nullptr || menu != customMenuV.get())
        return;
    // The same index means different things on the two pages: 1 is the recommendation on the front
    // page but the settings on the grid. The page control decides, so it must agree with the menu
    // that was filled in.
    if (Page(pageControl->currentPage()) == Page::Front) {
        switch (FrontMenuItem(index)) {
        case FrontMenuItem::FunctionPage: switchPage(int(Page::IconGrid)); break;
        case FrontMenuItem::Recommend: ScreenNavigator::active().jumpToRecommand(); break;
        case FrontMenuItem::ButtonEditor: openScreenOfTag(int(ScreenId::HomeButtonEditor)); break;
        }
    } else {
        switch (GridMenuItem(index)) {
        case GridMenuItem::Recommend: ScreenNavigator::active().jumpToRecommand(); break;
        case GridMenuItem::Settings:
            ScreenNavigator::active().jumpToSystemSettings(kAllSettings);
            break;
        }
    }
    // The menu closes after a choice on either page.
    removeMenuViewAnimate();
}

void OrvMainScreenController::loadScrollViewWithPage(int page)
{
    if (Page(page) != Page::IconGrid || !mScrollView || !icnViewController)
        return;
    // The grid is placed by page number: with a width of 320, page 1 starts at x = 320. Its height
    // is cut to the scroller's.
    const Rect b = mScrollView->bounds();
    icnViewController->view()->setFrame({b.width * page, 0, b.width, b.height});
    mScrollView->addSubview(icnViewController->view());
}

void OrvMainScreenController::switchPage(int page)
{
    // Called before the view is built or with a page out of range, this changes nothing, the
    // memory included.
    if (!mScrollView || page < 0 || page >= kPageCount)
        return;
    // The menu is refilled only on a real change; the steps below also run for the page already
    // shown.
    if (pageControl->currentPage() != page) {
        loadMenuItemByPage(page);
        pageControl->setCurrentPage(page);
    }
    // The front page always opens on its first page when chosen.
    if (Page(page) == Page::Front && broController->isGoBackPage())
        broController->showFrontPage();
    // The memory is set before the scroll begins, so an end-of-scroll call for this page finds it
    // equal and returns.
    ScreenNavigator::active().memory().nMainScreenPageNumber = page;
    mScrollView->setContentOffset({mScrollView->bounds().width * page, 0}, true);
}

void OrvMainScreenController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    const double width = scrollView.bounds().width;
    // Guards the division below.
    if (width <= 0)
        return;
    // Comes to the floor of offset / width. With a width of 320, offset 319 gives floor(-0.003) +
    // 1 = 0 and offset 320 gives 1; a pull to -10 gives -1, which is turned away below.
    const int page = int(std::floor((scrollView.contentOffset().x - width) / width)) + 1;
    ScreenMemory& memory = ScreenNavigator::active().memory();
    if (page < 0 || page >= kPageCount || page == memory.nMainScreenPageNumber)
        return;
    // The open menu belongs to the page just left, so it goes before the new page's items are
    // filled in.
    removeMenuView();
    memory.nMainScreenPageNumber = page;
    pageControl->setCurrentPage(page);
    loadMenuItemByPage(page);
}

void OrvMainScreenController::doChangeHomePage()
{
    // Set here as well because switchPage returns early while there is no scroller; the next
    // viewWillAppear then still opens the front page.
    ScreenNavigator::active().memory().nMainScreenPageNumber = int(Page::Front);
    switchPage(int(Page::Front));
}

void OrvMainScreenController::reloadFrontPage()
{
    loadURL(WebPages::webAddress(WebPages::WebHost::News, BroPageController::kFrontPagePath));
}

void OrvMainScreenController::loadURL(const std::string& address)
{
    // An address that comes before the web controller exists is dropped, not kept for later.
    if (broController)
        broController->loadUrl(address);
}

void OrvMainScreenController::goBackPage()
{
    if (broController)
        broController->goBackPage();
}

void OrvMainScreenController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    titleC->setTitleText(kTitle);
    DataEngine& engine = DataEngine::Instance();
    // The flag is true when a registered user name is held.
    showLeftNavCustomView(!fixedTextView(engine.account().reg_username).empty());
    engine.ownStockNamesForHomePage();
    const int page = ScreenNavigator::active().memory().nMainScreenPageNumber;
    // The page may have been changed in the memory while this screen was away; the grid is then
    // framed again before the scroll.
    if (page != pageControl->currentPage())
        loadScrollViewWithPage(page);
    // Called even for an unchanged page: it sets the scroll offset again and takes a front page
    // that has moved on back to its first one.
    switchPage(page);
    saveCurDistance();
}

void OrvMainScreenController::viewWillDisappear(bool animated)
{
    ViewBaseController::viewWillDisappear(animated);
    removeMenuView();
}

// The views stay; leaving just puts the front page and the title back to their opening state.
void OrvMainScreenController::removeSelfView()
{
    reloadFrontPage();
    titleC->setTitleText(kTitle);
}

// Login (1) brings the login screen forward; registration (2) shows the registration page.
void OrvMainScreenController::btnAction(UIControl& sender)
{
    constexpr int kLogin = 1;
    constexpr int kRegister = 2;
    if (sender.tag() == kLogin) {
        // A login screen already on the stack is returned to; otherwise one is opened.
        ScreenNavigator* navigator = ScreenNavigator::current();
        if (navigator != nullptr && !navigator->popViewEx(true, ScreenId::Login))
            navigator->switchCurView(int(ScreenId::Login), std::nullopt);
    } else if (sender.tag() == kRegister) {
        WebPages::showWebPage(
            WebPages::webAddress(WebPages::WebHost::Community, "/market/register/from/7001"),
            "注册");
    }
}

// Timer 5 reloads the front page and, when the engine is free, asks for the scrolling messages;
// timer 7 keeps the index bar fresh. Neither waits for an interval of its own.
void OrvMainScreenController::responseUpdate(const void* timer)
{
    DataEngine& e = DataEngine::Instance();
    // Timers are told apart by address, and one that is not set has a null pointer too, so a null
    // argument would match it.
    if (timer == nullptr)
        return;
    const bool timer5 = timer == e.timers().updatetimer5.get();
    if (timer5 && broController)
        reloadFrontPage();
    // While the network is busy the index bar waits for the next group instead of going out at
    // once.
    if (timer == e.timers().updatetimer7.get())
        requestIndexBar(!e.network().isbusy);
    if (timer5 && !e.network().isbusy)
        e.requestScrollWml();
}

// Back after a long absence: the index bar at once while the start-up runs, else with the
// next group.
void OrvMainScreenController::didBecomeActive(const Notification&)
{
    DataEngine& e = DataEngine::Instance();
    // The absence must be longer than four t4 periods: with a t4 of 15, 61 seconds ask again and
    // 60 do not.
    const uint32_t interval = uint32_t(4 * e.timers().t4);
    if (Util::getSecondsValInCurTime() - savDistance > interval)
        requestIndexBar(e.startupDelegate == nullptr || !e.startupDelegate->bInit());
    // The time is noted after short absences too, so the next one is measured from here.
    saveCurDistance();
}

// Either sends the index request now or adds the index bar's package to those that go with the
// next group.
void OrvMainScreenController::requestIndexBar(bool atOnce)
{
    DataEngine& engine = DataEngine::Instance();
    if (atOnce)
        engine.requestIndex();
    else
        engine.addRequestPackage(MessageType::kIndexBar);
}
