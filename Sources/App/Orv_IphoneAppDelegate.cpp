/*
 * Runs the application from launch to termination. A repeating timer reads progFlag_, moves the
 * progress point and ends the start-up once the step passes 9; then the chosen start page opens
 * and the welcome view goes. The same step tells requestInitInfoAgain which requests are still
 * needed, and bInit_ separates start-up behaviour from later behaviour. Going inactive ends the
 * session and the connection, so becoming active builds the server list anew and may log in again.
 * Termination only stops the run loop; tearDownApplication belongs after the loop has returned.
 */
#include "App/Orv_IphoneAppDelegate.h"

#include "App/MainBGView.h"
#include "Foundation/Log.h"
#include "Foundation/ProcessStart.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/WebPageScreen.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewAnimation.h"
#include "UIKit/UIWindow.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/StartupState.h"

#include <chrono>
#include <iterator>
#include <optional>
#include <thread>

namespace {

constexpr double kProgressInterval = 0.1;
constexpr double kWelcomeRemovalDelay = 0.1;
// The timer keeps moving the point up to and including this step; 10 is the first value that ends
// the start-up.
constexpr int32_t kLastStartupStep = 9;
constexpr int32_t kStepsScreensBuilt = 2;
constexpr double kLineWidth = 300;
constexpr double kLineBottomGap = 57;
constexpr int kStatusBarBlackOpaque = 2;
// Lies between the list pages (0 to 2) and the news page (4) of showHomeView, so it opens nothing.
constexpr int32_t kHomeStaysHome = 3;
constexpr auto kResignPause = std::chrono::milliseconds(100);

}  // namespace

Orv_IphoneAppDelegate::Orv_IphoneAppDelegate() = default;

Orv_IphoneAppDelegate::~Orv_IphoneAppDelegate()
{
    // The timer's callback uses this object, so it must stop before the object goes.
    if (progTimer)
        progTimer->invalidate();
    // Withdraws only what this object installed; a pointer set by another owner since then stays.
    if (EngineDeviceServices::installed() == &deviceServices_)
        EngineDeviceServices::install(nullptr);
    // tearDownApplication destroys the engine independently of this object, so its existence is
    // checked before Instance() is used.
    if (!DataEngine::hasInstance())
        return;
    DataEngine& engine = DataEngine::Instance();
    if (engine.startupDelegate == this)
        engine.startupDelegate = nullptr;
    if (engine.alertPresenter == &alertViews_)
        engine.alertPresenter = nullptr;
}

void Orv_IphoneAppDelegate::applicationDidFinishLaunching(UIApplication& application)
{
    // Must be set before any answer arrives: raiseProgFlag and requestInitInfoAgain do nothing
    // while it is false.
    bInit_ = true;
    alertTipInfo.clear();
    DataEngine& engine = DataEngine::Instance();
    // The engine gets its delegate, alert presenter and device services before the home screen is
    // asked for below.
    engine.startupDelegate = this;
    engine.alertPresenter = &alertViews_;
    EngineDeviceServices::install(&deviceServices_);
    // Decides whether the start-up group asks for the interface text.
    bAnnouncement = engine.startup().isonce;
    application.setStatusBarStyle(kStatusBarBlackOpaque);
    // The callback captures a bare this, so the weak lifetime token goes along with it.
    progTimer = RunLoop::main().scheduleTimer(
        kProgressInterval, true, [this](Timer&) { progressRun(); }, lifetime_.weak());
    // Creates the window, so it has to come before the lines that use it.
    buildWelcomeView();
    window->makeKeyAndVisible();

    OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
    NavController = std::make_shared<UINavigationController>(manager.screenAt(ScreenId::Home));
    NavController->navigationBar().setTintColor(UIColor::black());
    window->setRootViewController(NavController);
}

// The welcome view covers the window: the welcome image on MainBGView, the progress line with
// its moving point and the spinner.
void Orv_IphoneAppDelegate::buildWelcomeView()
{
    const Rect b = UIScreen::mainScreen().bounds();
    window = std::make_shared<UIWindow>(b);

    activityView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    // Centres the spinner on the resting place of the progress point: on a screen 320 wide the
    // line starts at 10 and the point is 24 wide, so both centres lie at x = 22.
    activityView->setCenter(
        {b.x + (b.width - kLineWidth + 24) * 0.5, b.y + b.height - kLineBottomGap});
    // Keeps the spinner visible after endStartup has stopped it, until the welcome view goes.
    activityView->setHidesWhenStopped(false);
    activityView->startAnimating();

    const double lineX = b.x + (b.width - kLineWidth) * 0.5;
    progressLine =
        std::make_shared<UIImageView>(Rect{lineX, b.y + b.height - kLineBottomGap, kLineWidth, 3});
    progressLine->setBackgroundColor(UIColor::clear());
    progressLine->setImage(UIImage::imageNamed("progressLine.png"));
    progressPoint =
        std::make_shared<UIImageView>(Rect{lineX, b.y + b.height - kLineBottomGap - 7, 24, 16});
    progressPoint->setBackgroundColor(UIColor::clear());
    progressPoint->setImage(UIImage::imageNamed("progressPoint.png"));

    underView = std::make_shared<MainBGView>(b, *this);
    underView->setBackgroundColor(UIColor::black());
    welcomeV = std::make_shared<UIView>(b);
    welcomeV->setBackgroundColor(UIColor::black());

    auto welcomeImage = std::make_shared<UIImageView>(UIScreen::mainScreen().applicationFrame());
    welcomeImage->setImage(UIImage::imageNamed("Default.png"));
    underView->addSubview(welcomeImage);
    // Later subviews lie on top, so the backdrop goes in before the line, the point and the
    // spinner.
    welcomeV->addSubview(underView);
    window->addSubview(welcomeV);
    welcomeV->addSubview(progressLine);
    welcomeV->addSubview(progressPoint);
    welcomeV->addSubview(activityView);
}

void Orv_IphoneAppDelegate::progressRun()
{
    // The flag is polled, so the start-up ends on the tick after step 10 was raised, up to 0.1 s
    // later.
    if (progFlag_ <= kLastStartupStep) {
        setProgressStatus(float(progFlag_));
        return;
    }
    // Keeps a further call from ending the start-up twice.
    if (bInit_)
        endStartup();
}

void Orv_IphoneAppDelegate::endStartup()
{
    // Cleared first, so that answers arriving from now on are treated as later answers and the
    // start-up group is no longer sent.
    bInit_ = false;
    setProgressStatus(10);
    if (progTimer)
        progTimer->invalidate();
    // This runs inside the timer's own callback; the timer is stopped first, then the reference is
    // dropped.
    progTimer.reset();
    activityView->stopAnimating();
    DataEngine& engine = DataEngine::Instance();
    engine.InitTimer();
    if (engine.settings().nHomePageIndex != kHomeStaysHome)
        showHomeView();
    // The removal is posted so that the start page is already in place underneath when the welcome
    // view goes.
    RunLoop::main().postDelayed(
        kWelcomeRemovalDelay, lifetime_.weak(), [this] { showDelayShowInfo(); });
}

void Orv_IphoneAppDelegate::setProgressStatus(float step)
{
    if (!progressLine || !progressPoint)
        return;
    const Rect b = UIScreen::mainScreen().bounds();
    const Rect line = progressLine->frame();
    Rect point = progressPoint->frame();
    const double start = b.x + (b.width - line.width) * 0.5;
    // At step 10 the point stops one and a half of its own widths before the end of the line: 10 +
    // 300 - 36 = 274 on a screen 320 wide.
    point.x = step < 10 ? start + b.width * step / 10 : start + line.width - 1.5 * point.width;
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(0.3);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    progressPoint->setFrame(point);
    UIViewAnimation::commitAnimations();
}

void Orv_IphoneAppDelegate::raiseProgFlag(int32_t step)
{
    // Answers may come in any order: after the categories (8) a late interface text (6) must not
    // take the flag back.
    if (!bInit_ || step <= progFlag_)
        return;
    progFlag_ = step;
    // A second 10 was refused above, so the time is not logged again for it.
    if (step <= kLastStartupStep)
        return;
    hylog("start-up data answered %.3f s after the process started", ProcessStart::secondsSince());
}

// The group shrinks as the steps are reached; the index bar and the login always go.
void Orv_IphoneAppDelegate::requestInitInfoAgain(int32_t step)
{
    if (!bInit_)
        return;
    DataEngine& engine = DataEngine::Instance();
    // Lives to the end of the function, so the login request falls within its scope too.
    RequestGroup group(engine, QueueStart::Keep);
    // Each test leaves out what the step shows as answered: from step 4 the server list is
    // dropped, and from step 8 only the index bar and the login remain.
    if (step <= 3)
        engine.requestServerlist(0);
    if (bAnnouncement && step <= 5)
        engine.requestUITextInfo(0, 0, 0);
    if (step <= 6)
        engine.requestScrollWml();
    if (step <= 7)
        engine.requestProductCategory();
    engine.requestIndex();
    sendStartupLogin(engine);
}

// The login with what is stored: the bound mobile number with the account when both are there,
// else the mobile number alone, else the user name and password; never a field left unset.
void Orv_IphoneAppDelegate::sendStartupLogin(DataEngine& engine)
{
    const int32_t userId = engine.account().vaild_userid;
    const std::string_view mobile = fixedTextView(engine.account().reg_mobilephone);
    const std::string_view name = fixedTextView(engine.account().reg_username);
    const std::string_view password = fixedTextView(engine.account().reg_userpws);
    // An empty password does not affect the choice. The last branch takes whatever is left, for
    // example an id of 0 without a name, so a login request goes out in every case.
    if (userId > 0 && !mobile.empty() && !name.empty())
        engine.requestUserL2Login(userId, mobile, name, password);
    else if (userId > 0 && !mobile.empty())
        engine.requestUserL2Login(userId, mobile, "", "");
    else if (!name.empty())
        engine.requestUserL2Login(0, "", name, password);
    else
        engine.requestUserL2Login(userId, mobile, "", "");
}

// The start page chosen in the settings: a list opened over the home screen with its first page
// asked for, or the news page; any other value leaves the home screen.
void Orv_IphoneAppDelegate::showHomeView()
{
    struct ListStartPage {
        int screenId;
        uint16_t list;
        std::optional<uint16_t> field;  // none: the ranking columns the user chose
        uint16_t typeId;
    };
    // The stored setting is the index into this table, so the order of the rows must stay: 0 opens
    // screen 1001, 1 opens 1003 and 2 the quote list.
    static constexpr ListStartPage kListPages[] = {
        {1001, 0, std::nullopt, 1},
        {1003, 101, 233, 0},
        {int(ScreenId::QuoteList), 102, 17, 0},
    };
    constexpr int32_t kNewsPage = 4;
    constexpr uint16_t kFirstPageRows = 20;

    OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
    DataEngine& engine = DataEngine::Instance();
    const int32_t choice = engine.settings().nHomePageIndex;
    // The range test protects the table index; 3 fails this test and the next and leaves the home
    // screen.
    if (choice >= 0 && choice < int32_t(std::size(kListPages))) {
        const ListStartPage& page = kListPages[choice];
        // Clears the stack first, so the list lies directly over the home screen.
        manager.popToRootView();
        manager.switchCurView(page.screenId, page.list, false);
        engine.requestStockList(page.list,
            page.field.value_or(uint16_t(engine.settings().nRankField)), page.typeId, 0, 0,
            kFirstPageRows);
    } else if (choice == kNewsPage) {
        // Goes back to a web screen on the stack if popViewEx finds one, and opens it only when
        // that returns false.
        if (!manager.popViewEx(true, ScreenId::WebPage))
            manager.switchCurView(ScreenId::WebPage, std::nullopt);
        // The address needs a WebPageScreen and the title a ViewBaseController; a cast that fails
        // skips just its own step.
        UIViewController* screen = manager.screenAt(ScreenId::WebPage).get();
        if (auto* page = dynamic_cast<WebPageScreen*>(screen))
            page->loadUrl(WebPages::webAddress(
                WebPages::WebHost::News, "/wap/news/news/gaoduan/index_qh.html"));
        if (auto* page = dynamic_cast<ViewBaseController*>(screen))
            page->titleC->setTitleText("精品资讯");
    }
}

void Orv_IphoneAppDelegate::showDelayShowInfo()
{
    // Allows MainBGView::responseUpdate to refresh the stock-pool alerts from now on.
    ScreenNavigator::active().memory().isBulletinAlert = true;
    // The view is only detached, not released: isWelcomeRemoved recognises the end by the missing
    // superview.
    if (welcomeV)
        welcomeV->removeFromSuperview();
}

bool Orv_IphoneAppDelegate::isWelcomeRemoved() const
{
    return welcomeV && welcomeV->superview() == nullptr;
}

void Orv_IphoneAppDelegate::applicationDidBecomeActive(UIApplication&)
{
    DataEngine& engine = DataEngine::Instance();
    int networkType = 0;
    const bool reachable = engine.checkNetworkStatus(&networkType);
    hylog("checkNetworkStatus:%d networkType:%d", reachable ? 1 : 0, networkType);
    // Being unreachable is noted and shown but does not end the method; the requests below are
    // still made.
    if (!reachable) {
        engine.noteNetworkUnreachable();
        engine.showNetWorkTip();
    }
    engine.countFailuresAfresh();
    // After the start-up the servers are loaded again and a login is sent if needed, because going
    // inactive ended the session.
    if (!bInit_) {
        engine.loadRankServerInfo();
        ClearServerInfo();
        engine.InitSockServerList();
        const std::string_view name = fixedTextView(engine.account().reg_username);
        const std::string_view password = fixedTextView(engine.account().reg_userpws);
        // Without a stored name and password the login is repeated only when the user holds no
        // rights.
        const bool withoutRights =
            !engine.account().userpower || engine.account().userpower->powerlist.empty();
        if ((!name.empty() && !password.empty()) || withoutRights) {
            // The old login state is dropped before the new login is asked for.
            engine.markLoggedOut();
            engine.requestUserL2Login(engine.account().vaild_userid,
                fixedTextView(engine.account().reg_mobilephone), name, password);
        }
        engine.requestServerlist(0);
        return;
    }
    const bool scheduling = engine.startup().bInitStatus;
    // After a launch the step is still 0, so one of the last two branches sends the first
    // requests: the server list alone in the scheduling phase, else the whole group. Past step 4
    // only the unanswered part is asked again; steps 3 and 4 send nothing here.
    if (!scheduling && progFlag_ > 4)
        requestInitInfoAgain(progFlag_);
    else if (scheduling && progFlag_ <= kStepsScreensBuilt)
        engine.requestServerlist(0);
    else if (!scheduling && progFlag_ <= kStepsScreensBuilt)
        requestInitInfoAgain(0);
}

void Orv_IphoneAppDelegate::applicationWillResignActive(UIApplication&)
{
    hylog("applicationWillResignActive");
    DataEngine& engine = DataEngine::Instance();
    engine.endSession();
    engine.clearRequestQueue(true);
    // Goes with the ended connection: the first request after the return has to open a new one.
    engine.reconnectOnNextRequest();
    engine.forgetRequestFailures();
    EndInstance();
    // Saved here because the system may end a suspended application without a further call.
    engine.saveUserData();
    // Gives the network thread a moment to close its socket.
    std::this_thread::sleep_for(kResignPause);
}

void Orv_IphoneAppDelegate::applicationDidEnterBackground(UIApplication&)
{
    hylog("applicationDidEnterBackground in appDelegate");
}

void Orv_IphoneAppDelegate::applicationWillEnterForeground(UIApplication&)
{
    hylog("applicationWillEnterForeground in appDelegate");
}

// The engine stays: screens still hold on to it until the run loop has returned and the
// program tears them down before it.
void Orv_IphoneAppDelegate::applicationWillTerminate(UIApplication&)
{
    // Set before the loop stops, so that whoever called the loop can read hasTerminated() once it
    // returns.
    terminated_ = true;
    ClearServerInfo();
    EndInstance();
    RunLoop::main().stop();
}

void Orv_IphoneAppDelegate::applicationDidReceiveMemoryWarning(UIApplication&)
{
    hylog("applicationDidReceiveMemoryWarning");
}

void tearDownApplication()
{
    UIAlertView::dismissAllVisibleAlerts();
    UIApplication::sharedApplication().reset();
    OrvViewControllerMgr::destroyInstance();
    // Going inactive and terminating call EndInstance as well, so it has to bear repeated calls.
    EndInstance();
    DataEngine::destroyInstance();
}
