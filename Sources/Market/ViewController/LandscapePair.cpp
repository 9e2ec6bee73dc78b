/*
 * Builds and moves the two landscape halves, which lie side by side in one container twice the
 * screen wide. The container's left edge decides which half is in front: showing a half slides the
 * container, and shownHalf reads the position back. Turns of the device and presses on the
 * navigation bar arrive here, and the pair answers them by changing its own frames and calling the
 * host for pages, refreshes and walks. loadViews has to run before these calls, since it sets the
 * host and makes the views they use.
 */
#include "Market/ViewController/LandscapePair.h"

#include "Market/CustomClasses/CustomToolBar.h"
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"
#include "Market/CustomClasses/TimedRefresh.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/KLineChartView.h"
#include "Market/ViewController/LandscapeKLinePage.h"
#include "Market/ViewController/LandscapeMinutePage.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIViewAnimation.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kToMinuteTitle = "分时";
constexpr const char* kToKLineTitle = "K线";
constexpr int kBackSegment = 0;
constexpr Color kGray = {0.5, 0.5, 0.5, 1};

// The portrait places of the strip, the ticker and the bottom tool bar, measured from the foot
// of the portrait screen.
constexpr double kIndexStripFromBottom = 131;
constexpr double kTickerLeft = 77;
constexpr double kTickerSpare = 124;
constexpr double kBottomBarFromBottom = 104;
constexpr double kBottomBarHeight = 40;

}  // namespace

// The longer side becomes the width whichever way the bounds are reported: both 320 x 480 and 480
// x 320 give 480 x 320.
Size landscapeScreenSize()
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    return {std::trunc(std::max(bounds.width, bounds.height)),
        std::trunc(std::min(bounds.width, bounds.height))};
}

std::shared_ptr<UIButton> makeLandscapeButton(
    const Rect& frame, const std::string& title, double fontSize, int tag)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTag(tag);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(Color::white(), UIControlStateNormal);
    button->setTitleColor(kGray, UIControlStateHighlighted);
    button->titleLabel().setFont(UIFont::boldSystem(fontSize));
    return button;
}

// The refresh stamp starts at the time of construction, so it is normally not 0 when the pair
// first appears. The registration for notifications made here is undone in the destructor.
LandscapePair::LandscapePair(
    std::shared_ptr<LandscapeMinutePage> minutePage, std::shared_ptr<LandscapeKLinePage> klinePage)
    : minutePage_(std::move(minutePage))
    , klinePage_(std::move(klinePage))
    , savDistance_(Util::getSecondsValInCurTime())
{
    observeScreenNotifications(this);
}

LandscapePair::~LandscapePair()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void LandscapePair::loadViews(UIView& root, ViewBaseController& screen, LandscapeHost& host,
    CustomToolBarOperation& toolOperation)
{
    screen_ = &screen;
    host_ = &host;
    const Size size = landscapeScreenSize();
    navbar_ =
        std::make_shared<HorizontalViewNavToolBar>(Rect{0, 0, size.width, kNavBarHeight}, &screen);
    navbar_->setSwitchBtnTitle(kToKLineTitle);
    navbar_->attach(&host);
    navbar_->setHidden(true);

    // Only the size of this frame lasts: loadHorizViewWithPage moves the bar to a place measured
    // inside the container. The bar must exist before the K-line half is loaded, which takes it
    // along.
    customtoolbarH = std::make_shared<CustomToolBar>(
        Rect{0, size.height - kToolBarHeight, size.width, kToolBarHeight}, &screen);
    customtoolbarH->attach(&toolOperation);

    // On a 480 x 320 screen the container is 960 wide and 280 high, starting 40 down, right under
    // the navigation bar.
    mHView = std::make_shared<UIView>(
        Rect{0, kNavBarHeight, 2 * size.width, size.height - kNavBarHeight});
    mHView->setBackgroundColor(UIColor::black());
    mHView->setHidden(true);
    root.addSubview(mHView);
    loadHorizViewWithPage(Half::Minute);
    loadHorizViewWithPage(Half::KLine);
    klinePage_->view()->setHidden(true);
    root.addSubview(navbar_);
}

void LandscapePair::loadHorizViewWithPage(Half half)
{
    const Rect area = mHView->bounds();
    LandscapePage& built = page(half);
    // The half's view is null until load has run, so this comes before view() is dereferenced.
    built.load(*this);
    UIView& pageView = *built.view();
    pageView.setFrame({half == Half::Minute ? 0 : area.width / 2, 0, area.width, area.height});
    mHView->addSubview(built.view());
    if (half == Half::Minute)
        return;
    // The tool bar belongs to the K-line half alone. In a container of 960 x 280 it goes to x 480
    // and y 280 - 35 = 245, and from then on slides with the container.
    Rect bar = customtoolbarH->frame();
    bar.x = area.width / 2;
    bar.y = area.height - kToolBarHeight;
    customtoolbarH->setFrame(bar);
    mHView->addSubview(customtoolbarH);
}

void LandscapePair::setShown(bool shown)
{
    mHView->setHidden(!shown);
    navbar_->setHidden(!shown);
    customtoolbarH->setHidden(!shown);
}

// Tells whether the landscape layout is in sight, read from the container. It is independent of
// shown_, which follows viewWillAppear and viewWillDisappear.
bool LandscapePair::isShown() const
{
    return !mHView->isHidden();
}

void LandscapePair::showMinHView(bool animate)
{
    navbar_->setSwitchBtnTitle(kToKLineTitle);
    slideTo(0, animate);
}

void LandscapePair::showKLineHView(bool animate)
{
    navbar_->setSwitchBtnTitle(kToMinuteTitle);
    // Half the container is one screen: a width of 960 gives a left edge of -480.
    slideTo(-mHView->frame().width * 0.5, animate);
}

// The half left behind is hidden once the container has stopped, so that a frame draws only the
// page in sight; while the container slides both show.
void LandscapePair::slideTo(double left, bool animate)
{
    Rect frame = mHView->frame();
    frame.x = left;
    // A left edge of 0 brings the minute half in front and leaves the K-line half behind; a
    // negative one does the reverse.
    const std::shared_ptr<UIView>& behind = left >= 0 ? klinePage_->view() : minutePage_->view();
    if (!animate) {
        mHView->setFrame(frame);
        minutePage_->view()->setHidden(behind == minutePage_->view());
        klinePage_->view()->setHidden(behind == klinePage_->view());
        return;
    }
    // An earlier slide has hidden one of the halves, so both are brought back before the container
    // starts to move.
    minutePage_->view()->setHidden(false);
    klinePage_->view()->setHidden(false);
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(kSlideSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    const std::weak_ptr<UIView> container = mHView;
    const std::weak_ptr<UIView> behindPage = behind;
    // The weak pointers let the pair go away during a slide without the handler touching dead
    // views. The test of the left edge covers a second slide begun before the first has ended: the
    // container then has another target, and hiding this page would blank the half now in front.
    // The exact comparison works because the same value is stored in the frame below.
    UIViewAnimation::setAnimationDidStop([container, behindPage, left](const std::string&, bool) {
        const std::shared_ptr<UIView> slid = container.lock();
        const std::shared_ptr<UIView> page = behindPage.lock();
        if (slid && page && slid->frame().x == left)
            page->setHidden(true);
    });
    mHView->setFrame(frame);
    UIViewAnimation::commitAnimations();
}

LandscapePair::Half LandscapePair::shownHalf() const
{
    return mHView->frame().x >= 0 ? Half::Minute : Half::KLine;
}

void LandscapePair::setMinuteViewUserInteractionEnabled(bool enabled)
{
    minutePage_->setMinuteViewUserInteractionEnabled(enabled);
    klinePage_->setMinuteViewUserInteractionEnabled(enabled);
}

void LandscapePair::layOut(UIInterfaceOrientation orientation)
{
    screen_->view()->setTransform(CGAffineTransform::identity());
    // An orientation that is neither portrait, upside-down portrait nor landscape ends here, so
    // the bars, frames and hidden flags stay as they were.
    if (orientation != UIInterfaceOrientation::Portrait &&
        orientation != UIInterfaceOrientation::PortraitUpsideDown && !isLandscape(orientation))
        return;
    const bool landscape = isLandscape(orientation);
    if (UINavigationController* navigation = screen_->navigationController())
        navigation->setNavigationBarHidden(landscape, false);
    UIApplication::sharedApplication().setStatusBarHidden(landscape, false);
    const LandscapeHost::PortraitViews portrait = host_->portraitViews();
    if (!landscape) {
        // The size is the landscape one, so its width is the portrait height and its height the
        // portrait width. For 480 x 320 the strip and ticker start at 480 - 131 = 349, the ticker
        // is 320 - 124 = 196 wide and the bottom bar starts at 480 - 104 = 376.
        const Size size = landscapeScreenSize();
        const double stripTop = size.width - kIndexStripFromBottom;
        portrait.indexStrip.setFrame(
            {0, stripTop, size.height, portrait.indexStrip.frame().height});
        portrait.ticker.setFrame(
            {kTickerLeft, stripTop, size.height - kTickerSpare, portrait.ticker.frame().height});
        portrait.bottomBar.setFrame(
            {0, size.width - kBottomBarFromBottom, size.height, kBottomBarHeight});
    }
    for (UIView* view : {&portrait.indexStrip, &portrait.ticker, &portrait.bottomBar})
        view->setHidden(landscape);
    for (UIView* view : portrait.covered)
        view->setHidden(landscape);
    setShown(landscape);
    // Called after the pair is unhidden, and for both halves, since the user can switch between
    // them without another turn.
    if (landscape) {
        minutePage_->willShowInLandscape();
        klinePage_->willShowInLandscape();
    }
}

void LandscapePair::turn(UIInterfaceOrientation orientation)
{
    layOut(orientation);
    if (isLandscape(orientation)) {
        // Turning to landscape follows the host's page number; turning back goes the other way and
        // writes the number from the half in front.
        const int page = host_->shownPageNumber();
        if (page == int(Half::Minute)) {
            host_->showHalf(Half::Minute, false);
        } else if (page == int(Half::KLine)) {
            host_->showHalf(Half::KLine, false);
            klinePage_->RefreshKLineView();
        }
    } else {
        const Half half = shownHalf();
        // Written through the returned reference, so a switch of half made in landscape carries
        // over to the portrait page.
        host_->shownPageNumber() = int(half);
        const bool full = half == Half::KLine && klinePage_->getCurSelType() != KLineChartView::Day;
        host_->refreshPage(half, full);
        host_->showPortraitPage(half);
    }
    host_->closeMenus();
}

LandscapePage& LandscapePair::page(Half half) const
{
    if (half == Half::Minute)
        return *minutePage_;
    return *klinePage_;
}

void LandscapePair::viewWillAppear()
{
    shown_ = true;
    // The stamp is 0 after viewWillDisappear, so a new appearance takes the current time. A stamp
    // already set, by the constructor or by willResignActive, is kept.
    if (savDistance_ == 0)
        saveCurDistance();
    minutePage_->viewWillAppear();
    klinePage_->viewWillAppear();
}

void LandscapePair::viewDidAppear()
{
    minutePage_->showSelfView();
    klinePage_->showSelfView();
}

void LandscapePair::viewWillDisappear()
{
    shown_ = false;
    savDistance_ = 0;
    minutePage_->viewWillDisappear();
    klinePage_->viewWillDisappear();
}

void LandscapePair::willRotateToInterfaceOrientation(UIInterfaceOrientation orientation)
{
    if (!isLandscape(orientation)) {
        page(shownHalf()).willRotateToInterfaceOrientation(orientation);
        return;
    }
    minutePage_->willRotateToInterfaceOrientation(orientation);
    klinePage_->willRotateToInterfaceOrientation(orientation);
}

bool LandscapePair::isRefreshDue(const void* tick, const TimerRef& timer, float interval) const
{
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    return ::isRefreshDue({shown_, savDistance_}, tick, timer, interval);
}

UINavigationController* LandscapePair::navigationController() const
{
    // Null as well before loadViews has set the screen.
    return screen_ != nullptr ? screen_->navigationController() : nullptr;
}

void LandscapePair::saveCurDistance()
{
    savDistance_ = Util::getSecondsValInCurTime();
}

void LandscapePair::didBecomeActive(const Notification&)
{
    if (!shown_)
        return;
    // The stamp is renewed before the halves ask, so the interval of the timer refresh counts from
    // this burst.
    saveCurDistance();
    minutePage_->didBecomeActive();
    klinePage_->didBecomeActive();
}

void LandscapePair::willResignActive(const Notification&)
{
    if (shown_)
        setMinuteViewUserInteractionEnabled(false);
    saveCurDistance();
}

void LandscapeHost::HViewNavToolBarSwitchAction(UISegmentedControl& control)
{
    landscapePair().switchHalf(control);
}

void LandscapeHost::HViewNavToolBarPageAction(UIButton& button)
{
    landscapePair().walk(button);
}

void LandscapePair::switchHalf(const UISegmentedControl& control)
{
    if (control.selectedSegmentIndex() == kBackSegment) {
        // Without a manager the press has no effect.
        if (OrvViewControllerMgr::hasInstance())
            OrvViewControllerMgr::Instance().popView(true);
        return;
    }
    // Worked out once, before showHalf can move the container and change what shownHalf answers.
    // Every segment other than 0 toggles, whichever half is in front.
    const Half other = shownHalf() == Half::Minute ? Half::KLine : Half::Minute;
    host_->showHalf(other, true);
    host_->refreshPage(other, false);
}

void LandscapePair::walk(const UIButton& button)
{
    // A button with neither tag is ignored.
    if (button.tag() == HorizontalViewNavToolBar::kPreviousPageTag)
        host_->walk(list_of_origin::Step::Previous, shownHalf());
    else if (button.tag() == HorizontalViewNavToolBar::kNextPageTag)
        host_->walk(list_of_origin::Step::Next, shownHalf());
}
