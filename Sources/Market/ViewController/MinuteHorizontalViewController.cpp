/*
 * Runs the landscape minute page: the full-width minute chart, the button that slides a bar of
 * three Level-2 series in from the left, and the news mark on the price line. The chart's
 * lower-pane type is the shared state: the button and the bar's items set it, and processRefresh
 * reads it to decide which series to request. Tapping an item therefore sets the pane first, then
 * empties the queue, then sends the group. Minute data arriving, or the screen being laid out
 * again, moves the news mark to its new place.
 */
#include "Market/ViewController/MinuteHorizontalViewController.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/View/MinuteFullScreenView.h"
#include "Market/ViewController/LandscapePair.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIViewAnimation.h"
#include "Util/Util.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/TimerState.h"

#include <array>
#include <cctype>

namespace {

constexpr int kStockKind = 1;
constexpr double kL2ButtonWidth = 58;
constexpr double kL2ButtonHeight = 28;
// Distance from the screen's bottom to the top edge of both the button and the sliding bar, which
// keeps them in one row: on a screen 320 high both start at y = 251.
constexpr double kL2ButtonBottomGap = 69;
constexpr double kBarHeight = 29;
constexpr double kBarItemHeight = 32;
constexpr double kBarItemsLeft = 75;
constexpr double kBarItemsSpare = 120;
constexpr double kInfoMineButtonSize = 32;
constexpr double kInfoMineMargin = 4;
constexpr const char* kButtonPicture = "BG_W55H32.png";
constexpr Color kYellow = {1, 1, 0, 1};
// The codes whose up/down count series every group also asks for.
constexpr std::array<const char*, 2> kBreadthCodes = {"SH000001", "SZ399001"};

struct SeriesItem {
    const char* title;
    MinuteFullScreenView::RtVolViewType pane;
};
// An item's position is its identity: the button at index i carries tag 10 + i, and l2ItemAction
// subtracts 10 to find the pane again. Title and pane share an entry, so reordering keeps them
// matched.
constexpr std::array<SeriesItem, 3> kSeriesItems = {{
    {"分时DDX", MinuteFullScreenView::MinuteDDX},
    {"成交单数", MinuteFullScreenView::OrderCountDifference},
    {"买卖总量", MinuteFullScreenView::BuySellVolume},
}};

}  // namespace

// Keeps its own pointer of the derived type beside the one returned, since the lower-pane calls in
// this class need MinuteFullScreenView rather than the base chart.
std::shared_ptr<MinuteChartBase> MinuteHorizontalViewController::makeChart(const Rect& frame)
{
    fullMinView_ = std::make_shared<MinuteFullScreenView>(frame, nullptr);
    return fullMinView_;
}

void MinuteHorizontalViewController::loadSelfView(UIView& root)
{
    LandscapeMinutePage::loadSelfView(root);
    const Size screen = landscapeScreenSize();

    const double fontWidth = StandardFonts::GetSysFontWidth();
    // The right edge falls at 5 * fontWidth - 2. With a font width of 14 the button spans 10 to
    // 68, clear of the bar's first item at 75.
    btnL2 = makeLandscapeButton(
        {5 * fontWidth - 60, screen.height - kL2ButtonBottomGap, kL2ButtonWidth, kL2ButtonHeight},
        "L2指标", 14, 1);
    btnL2->setBackgroundImage(UIImage::imageNamed(kButtonPicture), UIControlStateNormal);
    btnL2->addAction(
        this, &MinuteHorizontalViewController::l2BtnAction, UIControlEventTouchUpInside);
    loadIndicatorBar(screen.width, screen.height);
    // The bar is added before the button, so the button lies on top and can still be tapped to
    // close the bar once that has slid underneath.
    root.addSubview(l2IndexView);
    root.addSubview(btnL2);

    infoMineBtn =
        makeLandscapeButton({0, 0, kInfoMineButtonSize, kInfoMineButtonSize}, "⋇", 18, 15);
    infoMineBtn->setTitleColor(kYellow, UIControlStateNormal);
    infoMineBtn->addAction(
        this, &MinuteHorizontalViewController::infoMinBtnAction, UIControlEventTouchUpInside);
    // Stays hidden until reCalcMineBtnPos finds a place for it.
    infoMineBtn->setHidden(true);
    root.addSubview(infoMineBtn);
}

void MinuteHorizontalViewController::loadIndicatorBar(double width, double height)
{
    // Starts one full width to the left, out of sight; slideBar later changes x alone.
    l2IndexView =
        std::make_shared<UIView>(Rect{-width, height - kL2ButtonBottomGap, width, kBarHeight});
    l2IndexView->setBackgroundColor(Color::clear());
    auto band = std::make_shared<UIImageView>(Rect{0, 0, width, kBarHeight});
    band->setImage(UIImage::imageNamed("BG_32H.png")->stretchableImage(0, 0));
    l2IndexView->addSubview(band);
    // A width of 480 leaves (480 - 120) / 3 = 120 for each item, placed at 75, 195 and 315, with
    // 45 free on the right.
    const double itemWidth = (width - kBarItemsSpare) / 3.0;
    for (std::size_t i = 0; i < kSeriesItems.size(); ++i) {
        auto item = makeLandscapeButton(
            {kBarItemsLeft + double(i) * itemWidth, 0, itemWidth, kBarItemHeight},
            kSeriesItems[i].title, 15, kFirstSeriesTag + int(i));
        item->addAction(
            this, &MinuteHorizontalViewController::l2ItemAction, UIControlEventTouchUpInside);
        l2IndexView->addSubview(item);
    }
}

void MinuteHorizontalViewController::checkMinuteHViewStatus()
{
    checkDisplayL2Btn();
    reCalcMineBtnPos();
    if (fullMinView_)
        fullMinView_->reCalcData();
}

// The Level-2 series exist for Shanghai and Shenzhen stocks only; no rights are tested here.
void MinuteHorizontalViewController::checkDisplayL2Btn()
{
    if (!btnL2)
        return;
    const DataEngine& e = DataEngine::Instance();
    const bool offered =
        e.security().stk_type == kStockKind && Util::isShanghaiOrShenzhen(e.security().stk_code);
    btnL2->setHidden(!offered);
}

void MinuteHorizontalViewController::reset()
{
    LandscapeMinutePage::reset();
    // Without a chart there is no pane, bar or mark to put back, so only the base part is reset.
    if (!fullMinView_)
        return;
    fullMinView_->setRtVolViewType(MinuteFullScreenView::Volume);
    hideExBar();
    infoMineBtn->setHidden(true);
}

// The bar rests at x = 0 or at minus its width, so the sign of x tells the two apart; before the
// views are loaded the answer is false.
bool MinuteHorizontalViewController::isIndicatorBarShown() const
{
    return l2IndexView && l2IndexView->frame().x >= 0;
}

void MinuteHorizontalViewController::showExBar()
{
    slideBar(0);
}

void MinuteHorizontalViewController::hideExBar()
{
    slideBar(-l2IndexView->frame().width);
}

void MinuteHorizontalViewController::slideBar(double left)
{
    Rect frame = l2IndexView->frame();
    frame.x = left;
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(kBarSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    l2IndexView->setFrame(frame);
    UIViewAnimation::commitAnimations();
}

// Closing the bar also puts the volume bars back.
void MinuteHorizontalViewController::l2BtnAction(UIControl&)
{
    // Opening the bar leaves the pane as it is; nothing is requested until an item is picked.
    if (!isIndicatorBarShown()) {
        showExBar();
        return;
    }
    hideExBar();
    fullMinView_->setRtVolViewType(MinuteFullScreenView::Volume);
    fullMinView_->setNeedsDisplay();
}

// The series chosen replaces whatever was queued: the queue is emptied before the group goes.
void MinuteHorizontalViewController::l2ItemAction(UIControl& sender)
{
    const int index = sender.tag() - kFirstSeriesTag;
    if (index < 0 || index >= int(kSeriesItems.size()))
        return;
    fullMinView_->setRtVolViewType(kSeriesItems[std::size_t(index)].pane);
    fullMinView_->setNeedsDisplay();
    DataEngine::Instance().clearRequestQueue(true);
    processRefresh(false);
}

// Sends one group for the current security: static data if needed, the quote, the series of the
// lower pane, the minute trend and, for two indexes, the breadth counts. With full set, the series
// and the trend are asked for whole even if some of them is already held.
void MinuteHorizontalViewController::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    if (code.empty())
        return;
    const int32_t pane =
        fullMinView_ ? fullMinView_->getRtVolViewType() : MinuteFullScreenView::Volume;
    const Level2State& level2 = e.level2();
    RequestGroup group(e, QueueStart::Keep);
    // A trend may be held without any points. Such a trend skips the static data here but still
    // gets the whole minute request below, because holdsMinuteTrendOf is the stricter test.
    if (full || e.minuteTrendOf(code) == nullptr)
        e.requestSecuritySData(code);
    e.requestDynamic(code);
    switch (pane) {
    case MinuteFullScreenView::MinuteDDX:
        // The requestMarg calls take no code and are used only when part of the series is already
        // held; with nothing held, or on a full refresh, the call naming the code is made.
        if (!full && !level2.minddx_ddx.empty() && level2.minddx_count > 0)
            e.requestMargLevel2MinDDX();
        else
            e.requestLevel2MinDDX(code);
        break;
    case MinuteFullScreenView::OrderCountDifference:
        if (!full && level2.mindiffer_count > 0)
            e.requestMargLevel2MinDiffer();
        else
            e.requestLevel2MinDiffer(code);
        break;
    case MinuteFullScreenView::BuySellVolume:
        if (!full && !level2.level2minbuysellvollist.empty())
            e.requestMargLevel2BuySellVol();
        else
            e.requestLevel2BuySellVol(code);
        break;
    default: break;
    }
    // Volume needs no Level-2 series, so it goes without the capital request as well.
    if (pane != MinuteFullScreenView::Volume)
        e.requestCapitalInfo(code);
    if (!full && e.holdsMinuteTrendOf(code)) {
        e.requestMargMinute();
    } else {
        if (ScreenNavigator::active().memory().list_infoMine)
            e.requestInfoMinTime(code, e.infoMineTimeOf(code));
        e.requestMinute(code);
    }
    // Adds a request only when the security shown is itself one of the two codes, so at most one
    // is added.
    for (const char* breadthCode : kBreadthCodes) {
        if (code == breadthCode)
            e.requestZDJSData(code, 0);
    }
    e.attachRequest();
}

// The news mark sits on the price line at the mark's minute, kept 4 points inside the pane.
void MinuteHorizontalViewController::reCalcMineBtnPos()
{
    if (!fullMinView_)
        return;
    const Rect pane = fullMinView_->rtMin();
    const Point at = fullMinView_->reCalcInfoMineBtnPos(pane);
    // A y of 0 means there is no place for the mark, so the button is hidden rather than drawn at
    // the top.
    if (at.y == 0) {
        infoMineBtn->setHidden(true);
        return;
    }
    // For a pane from 0 to 400, a mark at 398 gives 402, past the edge, and is set back to 396;
    // one at -3 gives 1 and is moved to 4. The button then covers 12 points left of x and 20 right
    // of it.
    double x = at.x + kInfoMineMargin;
    if (x > pane.x + pane.width)
        x = pane.x + pane.width - kInfoMineMargin;
    if (x - kInfoMineMargin < pane.x)
        x = pane.x + kInfoMineMargin;
    infoMineBtn->setFrame({x - 12, at.y - 24, kInfoMineButtonSize, kInfoMineButtonSize});
    infoMineBtn->setHidden(false);
}

// The news page of the security, whatever page style the settings choose for the portrait mark.
void MinuteHorizontalViewController::infoMinBtnAction(UIControl&)
{
    const DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    if (!ScreenNavigator::active().memory().list_infoMine || code.size() <= 2)
        return;
    std::string upper = code;
    // Anything but letters and digits ends the action, so no separator can enter the path built
    // below. "sh000001" becomes /wap/html/1/stock/SH/000001/news/tide.html.
    for (char& c : upper) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return;
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::string path =
        "/wap/html/1/stock/" + upper.substr(0, 2) + "/" + upper.substr(2) + "/news/tide.html";
    WebPages::showWebPage(WebPages::webAddress(WebPages::WebHost::News, path), "信息浏览");
}

void MinuteHorizontalViewController::responseMinute(int32_t)
{
    reCalcMineBtnPos();
}

// A whole trading day held is not refreshed by the page.
void MinuteHorizontalViewController::responseUpdate(const void* timer)
{
    const DataEngine& e = DataEngine::Instance();
    if (!screen().isRefreshDue(timer, e.timers().updatetimer2, e.timers().t2))
        return;
    const SecurityStatic* security = e.security().securitystaticlist.get();
    const StkMinute* trend = e.minuteTrendOf(e.security().stk_code);
    if (security == nullptr || trend == nullptr)
        return;
    // Compares points held with the market's full count: if that is 240, a trend of 239 is still
    // refreshed and one of 240 is not.
    if (int(trend->mins.size()) < Util::getMinLen(security->market))
        processRefresh(false);
}
