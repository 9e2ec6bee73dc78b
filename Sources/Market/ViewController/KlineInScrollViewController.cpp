/*
 * Drives a chart page: it builds the chart with a trade menu and a toolbar, requests bars and
 * redraws when they arrive. processRefresh compares what the engine holds with the page's security
 * and cycle and asks either for the newest bars or for a load. responseKline then refreshes the
 * heading and the chart, and an answer about ex-rights leads back into processRefresh. The trade
 * menu is shown and put away purely by moving its frame.
 */
#include "Market/ViewController/KlineInScrollViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/KLineView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIViewAnimation.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr double kTradeMenuBottomGap = 105;
constexpr double kTradeMenuHeight = 60;
constexpr double kTradeMenuHiddenY = 380;
constexpr double kTradeMenuSlideSeconds = 0.6;
constexpr double kToolbarBottomGap = 84;
constexpr int32_t kNewestBarsPerMinuteTick = 5;
constexpr int32_t kNewestBarsPerTick = 1;
constexpr int32_t kNewestBarsMode = 1;

// The values are the toolbar items' tags, which toolbarAction casts back to this type, so they
// must agree with the tags given to the items.
enum class PageToolbarItem { Home = 0, Ranking = 1, News = 2, Trade = 3, More = 4 };

}  // namespace

void KlineInScrollViewController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const double w = screen.width;
    const double h = screen.height;
    klineView = std::make_shared<KLineView>(chartFrame(), this);
    // loadChart returns the root view around the chart; the menu and the toolbar are then added to
    // it before it becomes the page's view.
    const std::shared_ptr<UIView> root = loadChart(klineView);

    wtcustommenu = std::make_shared<WTCustomMenuView>(
        Rect{0, h - kTradeMenuBottomGap, w, kTradeMenuHeight}, this);
    wtcustommenu->setRowNum(1);
    wtcustommenu->setColNum(4);
    wtcustommenu->setMenuItemsArray({"买入", "卖出", "撤单", "更多"});
    wtcustommenu->attach(this);
    wtcustommenu->setNeedsDisplay();

    root->addSubview(wtcustommenu);
    addBottomToolbar(*root, h - kToolbarBottomGap);
    setView(root);
}

// Bars of this security and cycle held and the market trading: only the newest bars; otherwise
// the whole load, with the static and dynamic records the page lacks. Bars another chart left
// (a futures contract's, another cycle's) are never taken for this security's.
void KlineInScrollViewController::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const SecurityStatic* security = e.security().securitystaticlist.get();
    // Without static data the market passed is 0, and without a chart view the market counts as
    // open.
    const bool open = !klineView || ViewBase::checkUpdateStatus(security ? security->market : 0);
    const std::string& code = e.security().stk_code;
    const bool barsHeld = e.holdsKlineOf(code, getKlineCycle());

    // The light path needs both a refresh that is not full and matching bars. After a change of
    // cycle barsHeld is false, so the code falls through and requests bars for the new cycle.
    if (!full && barsHeld) {
        // With the market closed the held bars are kept and nothing is requested.
        if (!open || code.empty())
            return;
        RequestGroup group(e, QueueStart::Keep);
        e.requestDynamic(code);
        // Minute bars are fetched five at a time and other cycles one at a time, so a minute chart
        // can also pick up bars completed since the last refresh.
        e.requestMargKline(kNewestBarsMode,
            getKlineCycle() == KLineChartView::Min1 ? kNewestBarsPerMinuteTick
                                                    : kNewestBarsPerTick);
        e.attachRequest();
        return;
    }
    if (code.empty())
        return;
    RequestGroup group(e, QueueStart::Keep);
    // A full refresh asks for both records again; otherwise just the missing ones are added. If
    // both are held, the bars are the sole request in the group.
    if (full || !security)
        e.requestSecuritySData(code);
    if (full || !e.security().stk_dynamic)
        e.requestDynamic(code);
    e.requestKline(code, int8_t(getKlineCycle()), 0, kLoadBars);
    e.attachRequest();
}

void KlineInScrollViewController::responseKline(const void*)
{
    if (!klineView)
        return;
    // Without a title the heading stays as it is and the chart is not redrawn.
    const std::optional<std::string> name = klineView->getTitle();
    if (!name)
        return;
    const SecurityStatic* security = DataEngine::Instance().security().securitystaticlist.get();
    titleC->setSecurityTitle(*name, security ? security->code : "");
    setTitle("K线");
    klineView->setNeedsDisplay();
}

void KlineInScrollViewController::responseStockEXRight(const void*)
{
    // Passes false so that bars already held for this security and cycle are not loaded again in
    // full.
    if (isviewupdate)
        processRefresh(false);
}

// The news item opens the own-stock list here, and the trade item does nothing.
void KlineInScrollViewController::toolbarAction(UIBarButtonItem& item)
{
    switch (PageToolbarItem(item.tag())) {
    case PageToolbarItem::Home: doChangeHomePage(); break;
    case PageToolbarItem::Ranking: ScreenNavigator::active().doChangeRankView(); break;
    case PageToolbarItem::News: ScreenNavigator::active().doChangeSelfSelView(); break;
    case PageToolbarItem::Trade: break;
    case PageToolbarItem::More: doPopMenuMore(); break;
    }
}

// Any choice only puts the menu back out of sight.
void KlineInScrollViewController::WTmenuItemClick(UIButton*)
{
    WTremoveMenuView();
}

// Sets a fixed position, so repeated calls end in the same place, unlike the animated moves, which
// start from wherever the menu stands.
void KlineInScrollViewController::WTremoveMenuView()
{
    Rect frame = wtcustommenu->frame();
    frame.y = kTradeMenuHiddenY;
    wtcustommenu->setFrame(frame);
}

void KlineInScrollViewController::WTshowMenuView()
{
    // y grows downwards, so a negative distance raises the menu: from 380 with a height of 60 it
    // moves to 320, and WTremoveMenuViewAnimate takes it back to 380. As both moves are relative,
    // they have to alternate.
    slideTradeMenu(-wtcustommenu->frame().height);
}

void KlineInScrollViewController::WTremoveMenuViewAnimate()
{
    slideTradeMenu(wtcustommenu->frame().height);
}

void KlineInScrollViewController::slideTradeMenu(double down)
{
    Rect frame = wtcustommenu->frame();
    frame.y += down;
    UIViewAnimation::beginAnimations();
    UIViewAnimation::setAnimationDuration(kTradeMenuSlideSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    // The frame must change between beginAnimations and commitAnimations for the move to be
    // animated.
    wtcustommenu->setFrame(frame);
    UIViewAnimation::commitAnimations();
}
