/*
 * Builds the landscape chart, the ex-rights button and its sliding menu, and turns refreshes, menu
 * choices and timer notices into requests to the shared DataEngine. A refresh asks for just the
 * newest bars when the engine already holds the current code's bars for the selected cycle,
 * otherwise for a full load. A menu choice changes how prices are adjusted, and the chart is
 * redrawn at once or when the ex-rights answer arrives. The menu is moved without a null check, so
 * loadSelfView must have run first. The code and its type are read from the engine each time, not
 * kept here.
 */
#include "Market/ViewController/KLineHorizontalViewControlller.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/View/HKLineView.h"
#include "Market/ViewController/LandscapePair.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewAnimation.h"
#include "Util/Util.h"
#include "Market/DataProvider/TimerState.h"

#include <algorithm>
#include <array>

namespace {

// The button and its menu stand at the page's right edge.
struct RightEdgePlace {
    // Distance from the page's right edge to the view's left edge, not its right one: the button,
    // with a gap of 90 and a width of 85, leaves 5 points free beside it.
    double rightGap;
    double width;
    double height;
};
constexpr RightEdgePlace kButtonPlace{90, 85, 32};
// The height must stay below the 108 points by which kMenuHiddenY lifts the menu: at -108 with a
// height of 105 it ends 3 points above the page's top edge.
constexpr RightEdgePlace kMenuPlace{92, 89, 105};
// The menu's top when shown: just under the button.
constexpr double kMenuShownY = 32;
// The info strip leaves room for the button while the button shows.
constexpr int kButtonStripRoom = 80;
constexpr int32_t kNewestBarsPerMinuteTick = 5;
constexpr int32_t kNewestBarsPerTick = 1;
constexpr int32_t kNewestBarsMode = 1;
constexpr const char* kButtonTitle = "除权";
constexpr std::array<int, 4> kExRightsKinds = {1, 2, 3, 16};

// The ex-rights modes of the engine, as the menu's rows offer them.
enum ExRightsMode : int32_t { Forward = 0, Backward = 1, None = 2 };
// Indexed by menu row. menuItemClick takes the button's title from here by the same index, so the
// order must match its cases.
constexpr std::array<const char*, 3> kMenuTitles = {"前复权", "后复权", "不复权"};

}  // namespace

KLineHorizontalViewControlller::KLineHorizontalViewControlller(ExRights exRights)
    : LandscapeKLinePage(kStepInterval)
    , exRights_(exRights)
{
}

void KLineHorizontalViewControlller::willShowInLandscape()
{
    if (exRights_ == ExRights::Offered)
        checkERRighStatus();
}

// The chart is kept under its own type as well, because hiddenERBtn and menuItemClick use it
// directly; they don't test it for null, so this must have run before them.
std::shared_ptr<KLineChartView> KLineHorizontalViewControlller::makeChart(const Rect& frame)
{
    klineView_ = std::make_shared<HKLineView>(frame, nullptr);
    return klineView_;
}

void KLineHorizontalViewControlller::loadSelfView(UIView& root)
{
    LandscapeKLinePage::loadSelfView(root);
    const double width = landscapeScreenSize().width;

    exRightMenuV = std::make_shared<CustomMenuView>(
        Rect{width - kMenuPlace.rightGap, kMenuHiddenY, kMenuPlace.width, kMenuPlace.height},
        nullptr);
    exRightMenuV->setRowNum(3);
    exRightMenuV->setColNum(1);
    exRightMenuV->setHiddenBoder(true);
    exRightMenuV->setMenuItemsArray({kMenuTitles.begin(), kMenuTitles.end()});
    exRightMenuV->setFillColor(Color{0.15, 0.15, 0.15, 0.8});
    exRightMenuV->attach(this);
    exRightMenuV->setNeedsDisplay();
    // Added before the button, so the button stays in front while the menu slides past it.
    root.addSubview(exRightMenuV);

    btnER = makeLandscapeButton(
        {width - kButtonPlace.rightGap, 1, kButtonPlace.width, kButtonPlace.height}, kButtonTitle,
        15, 1);
    btnER->setBackgroundImage(UIImage::imageNamed("BG_W55H32.png"), UIControlStateNormal);
    btnER->addAction(this, &KLineHorizontalViewControlller::btnERAction, UIControlEventTouchDown);
    // Stays hidden until checkERRighStatus finds a security that offers the modes.
    btnER->setHidden(true);
    root.addSubview(btnER);
}

// Every refresh, a timer's included, first drops what is queued and pending; there is no
// trading-window test, so a refresh after the close still asks for the newest bars.
void KLineHorizontalViewControlller::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    // Lives to the end of the function, so the requests of either branch belong to it. With an
    // empty code nothing new is asked, yet the unsent requests are dropped all the same.
    RequestGroup group(e, QueueStart::DropUnsent);
    const std::string& code = e.security().stk_code;
    // Bars count as held only for this code and this cycle. After a change of either, a handful of
    // newest bars would have nothing to join, so the full load below runs even when `full` is
    // false.
    const bool barsHeld = e.holdsKlineOf(code, getCurSelType());
    if (!code.empty() && !full && barsHeld) {
        e.requestDynamic(code);
        e.requestMargKline(kNewestBarsMode,
            getCurSelType() == KLineChartView::Min1 ? kNewestBarsPerMinuteTick
                                                    : kNewestBarsPerTick);
        e.attachRequest();
    } else if (!code.empty()) {
        e.requestSecuritySData(code);
        e.requestDynamic(code);
        e.requestKline(code, int8_t(getCurSelType()), 0, kLoadBars);
        e.attachRequest();
    }
}

void KLineHorizontalViewControlller::reset()
{
    LandscapeKLinePage::reset();
    // The button is created after the menu, so a button that exists means both do, and
    // resetEXRightMenu can use them unchecked.
    if (btnER)
        resetEXRightMenu();
}

// Ex-rights data exist for Shanghai and Shenzhen stocks, funds and bonds only.
void KLineHorizontalViewControlller::checkERRighStatus()
{
    const DataEngine& e = DataEngine::Instance();
    // Both tests must pass: a listed type with a code from another market still leaves the button
    // hidden.
    const bool kindOffered = std::find(kExRightsKinds.begin(), kExRightsKinds.end(),
                                 e.security().stk_type) != kExRightsKinds.end();
    hiddenERBtn(!(kindOffered && Util::isShanghaiOrShenzhen(e.security().stk_code)));
}

void KLineHorizontalViewControlller::hiddenERBtn(bool hide)
{
    if (!btnER)
        return;
    // Strip and button change together. On a page 568 points wide the strip gets 568 - 80 = 488
    // while the button shows and the full 568 once it is hidden.
    const int width = int(landscapeScreenSize().width);
    klineView_->setDspWidthInKlineTopRect(hide ? width : width - kButtonStripRoom);
    btnER->setHidden(hide);
}

bool KLineHorizontalViewControlller::isEXRightMenuShown() const
{
    // The menu's position is the state, with no separate flag to keep in step; before the menu is
    // built the answer is false.
    return exRightMenuV && exRightMenuV->frame().y > kMenuHiddenY;
}

void KLineHorizontalViewControlller::btnERAction(UIControl&)
{
    if (isEXRightMenuShown())
        removeEXRightMenu();
    else
        showEXRightMenu();
}

void KLineHorizontalViewControlller::showEXRightMenu()
{
    slideMenu(kMenuShownY);
}

void KLineHorizontalViewControlller::removeEXRightMenu()
{
    slideMenu(kMenuHiddenY);
}

void KLineHorizontalViewControlller::slideMenu(double top)
{
    Rect frame = exRightMenuV->frame();
    frame.y = top;
    // The frame has to be set between begin and commit for the move to be animated; x and size
    // stay as they were.
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(kMenuSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    exRightMenuV->setFrame(frame);
    UIViewAnimation::commitAnimations();
}

// An adjusted mode retitles the button at once and asks for the ex-rights records alone; the
// chart adjusts the day bars when they arrive. "不复权" asks nothing: the indicators are rebuilt
// from the bars held.
void KLineHorizontalViewControlller::menuItemClick(CustomMenuView*, int index)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    switch (index) {
    case 0:
    case 1:
        btnER->setTitle(kMenuTitles[std::size_t(index)], UIControlStateNormal);
        e.requestStockEXRight(code, int8_t(index == 0 ? Forward : Backward), true);
        break;
    case 2:
        btnER->setTitle(kButtonTitle, UIControlStateNormal);
        // The engine must be back on unadjusted prices before the indicators are calculated, and
        // the chart is redrawn last so that it shows both.
        e.showUnadjustedPrices();
        e._calcKTech(0);
        klineView_->setNeedsDisplay();
        break;
    default: break;
    }
    // Reached for every index, so an unknown row also closes the menu.
    removeEXRightMenu();
}

void KLineHorizontalViewControlller::resetEXRightMenu()
{
    btnER->setTitle(kButtonTitle, UIControlStateNormal);
    removeEXRightMenu();
    // Unlike the menu's third row, this neither recalculates the indicators nor redraws the chart.
    DataEngine::Instance().showUnadjustedPrices();
}

void KLineHorizontalViewControlller::responseStockEXRight(const void*)
{
    // An answer that arrives while this page is not on screen does not redraw the chart.
    if (screen().isShownAsScreen())
        RefreshKLineView();
}

void KLineHorizontalViewControlller::responseUpdate(const void* timer)
{
    const DataEngine& e = DataEngine::Instance();
    // Passing false keeps a timer's refresh to the newest bars as long as the engine holds the
    // rest.
    if (screen().isRefreshDue(timer, e.timers().updatetimer3, e.timers().t3))
        processRefresh(false);
}
