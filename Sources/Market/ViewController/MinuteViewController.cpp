/*
 * Builds and runs the portrait side of the stock chart screen: four pages side by side in one
 * scroller, with a three-view panel beside the minute chart. loadSelfView creates everything once,
 * viewWillAppear restores the remembered page, and removeSelfView puts the screen back to its
 * starting state. Panel changes go through showPanel, which keeps the view order, the button marks
 * and the sDict flags in step, while touchCnt decides what the next tap brings up. shownPage says
 * which page a refresh is meant for, and the page controllers send their own requests.
 */
#include "Market/ViewController/MinuteViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/Log.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/View/BaseInfoView.h"
#include "Market/View/BuySellDetailView.h"
#include "Market/View/BuySellView.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinContainerView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/BroPageExController.h"
#include "Market/ViewController/ChartKinds.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/LandscapePair.h"
#include "Market/ViewController/Level2MinViewController.h"
#include "Market/ViewController/MinuteHorizontalViewController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"
#include "Util/Util.h"

#include <cmath>

namespace {

// Subtracted from the screen height to get the position handed to loadFrame: a screen 480 high
// gives 342.
constexpr double kDotsFromFoot = 138;
constexpr double kMinuteChartWidth = 193;
// One point inside the chart's right edge at 193; with the panel width of 128 the panel ends at
// 320.
constexpr double kPanelLeft = 192;
constexpr double kPanelWidth = 128;
constexpr int kPanelSwitchTransition = 3;
constexpr const char* kSelectedPanelPicture = "BG_Sel_H27.png";
// Compared with what converMarket returns for the first two characters of the security code.
constexpr int kHongKongMarket = 3;

// The switch buttons over the right panel: title, left edge, tag (the panel it brings up).
struct PanelButtonPlace {
    const char* title;
    double x;
    MinuteViewController::Panel panel;
};
constexpr PanelButtonPlace kPanelButtons[] = {
    {"盘", 2, MinuteViewController::Panel::OrderBook},
    {"详", 40, MinuteViewController::Panel::Summary},
    {"明", 75, MinuteViewController::Panel::TickDetail},
};

// What a tap on the panel shows for each value of the tap counter.
constexpr MinuteViewController::Panel kTapCycle[] = {
    MinuteViewController::Panel::OrderBook,
    MinuteViewController::Panel::Summary,
    MinuteViewController::Panel::TickDetail,
};

// The counter after a panel was brought up by its button.
int tapCountAfter(MinuteViewController::Panel panel)
{
    // The result is the kTapCycle index of the panel that follows the given one, so a tap after a
    // button press carries on from there. After Summary the counter is 2 and the next tap shows
    // TickDetail; after TickDetail it wraps to 0, the order book.
    switch (panel) {
    case MinuteViewController::Panel::OrderBook: return 1;
    case MinuteViewController::Panel::Summary: return 2;
    case MinuteViewController::Panel::TickDetail: return 0;
    }
    // Reached only by a value that is none of the named panels; the cycle then starts over.
    return 0;
}

}  // namespace

MinuteViewController::MinuteViewController()
    : ChartScreen(chart_kinds::kStock)
{
}

MinuteViewController::~MinuteViewController() = default;

// The order matters: each page controller must exist before its loadScrollViewWithPage call, which
// silently skips a null one, and the right panel must be built before changeTabPageView, which
// dereferences its buttons and views.
void MinuteViewController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const double width = screen.width;
    const double pageHeight = pagesHeight();
    sDict = {};

    const std::shared_ptr<UIView> container = loadFrame(screen.height - kDotsFromFoot);

    minuteView = std::make_shared<MinuteView>(Rect{0, 0, kMinuteChartWidth, pageHeight}, this);
    minuteView->attachOperation(this);
    mScrollView->addSubview(minuteView);
    bView = minuteView;
    // showPanel writes only the three panel flags, so the chart's flag has to be set here.
    sDict.minute = true;

    loadRightPanel(pageHeight);

    infoMineBtn = chart_marks::makeInfoMineButton();
    infoMineBtn->addAction(
        this, &MinuteViewController::infoMinBtnAction, UIControlEventTouchUpInside);
    mScrollView->addSubview(infoMineBtn);

    loadToolBar();

    klineVC = std::make_shared<KlineInScrollViewController>();
    loadScrollViewWithPage(Page::KLine);
    level2C = std::make_shared<Level2MinViewController>();
    loadScrollViewWithPage(Page::Level2);
    infoPageView = std::make_shared<BroPageExController>();
    infoPageView->setCurFrame({0, 0, width, pageHeight});
    loadScrollViewWithPage(Page::Information);

    minViewCH = std::make_shared<MinuteHorizontalViewController>();
    klineVCH = std::make_shared<KLineHorizontalViewControlller>(
        KLineHorizontalViewControlller::ExRights::Offered);
    finishFrame(container, *klineVC, minViewCH, klineVCH);
    changeTabPageView(Panel::OrderBook);
    touchCnt = 0;
}

// The three panels stacked in one holder (the order book in front), their switch buttons
// above them and the clear catcher over them, which takes the taps.
void MinuteViewController::loadRightPanel(double pageHeight)
{
    // Truncated to a whole number so that the panel below starts on a full point: a font height of
    // 17 gives 22.1, hence 22. Buttons and panel together fill the page height.
    const double buttonHeight = std::trunc(StandardFonts::GetSysFontHeight() * 1.3);
    const Rect panelFrame{0, 0, kPanelWidth, pageHeight - buttonHeight};

    rightTabView = std::make_shared<UIView>(
        Rect{kPanelLeft, buttonHeight, kPanelWidth, pageHeight - buttonHeight});
    rightTabView->setTag(9);
    baseInfoV = std::make_shared<BaseInfoView>(panelFrame, this);
    baseInfoV->setTag(12);
    buySellDeV = std::make_shared<BuySellDetailView>(panelFrame, this);
    buySellDeV->setTag(11);
    buySellV = std::make_shared<BuySellView>(panelFrame, this);
    buySellV->setTag(10);
    rightTabView->addSubview(baseInfoV);
    rightTabView->addSubview(buySellDeV);
    rightTabView->addSubview(buySellV);
    mScrollView->addSubview(rightTabView);

    auto buttonBar = std::make_shared<UIView>(Rect{kPanelLeft, 0, kPanelWidth, buttonHeight});
    // Each button is also kept in its own member, which panelButton dereferences later; showPanel
    // must therefore not run before this loop has finished.
    for (const PanelButtonPlace& place : kPanelButtons) {
        auto button = std::make_shared<UIButton>(Rect{place.x, 1, 40, buttonHeight - 1});
        // tabPageAction turns this tag back into a Panel, so it has to stay the enum's number.
        button->setTag(int(place.panel));
        button->setTitle(place.title, UIControlStateNormal);
        button->titleLabel().setFont(UIFont::system(14));
        button->setTitleColor(place.panel == Panel::OrderBook
                ? UIColor::white()
                : RecordFormat::namedColor("clrWhiteText"),
            UIControlStateNormal);
        button->addAction(this, &MinuteViewController::tabPageAction, UIControlEventTouchUpInside);
        buttonBar->addSubview(button);
        (place.panel == Panel::OrderBook        ? panBtn
                : place.panel == Panel::Summary ? xiangBtn
                                                : mingBtn) = button;
    }
    mScrollView->addSubview(buttonBar);

    // Covers the same rectangle as the panel holder and is added after it, so it lies in front and
    // gets the taps. It starts below the button bar, which leaves the switch buttons reachable.
    rightView = std::make_shared<MinContainerView>(
        Rect{kPanelLeft, buttonHeight, kPanelWidth, pageHeight - buttonHeight}, this);
    rightView->setTag(0);
    rightView->attachOperation(this);
    mScrollView->addSubview(rightView);
}

// Places a page at its number times the scroller width: page 2 in a scroller 320 wide starts at x
// = 640. The minute page has no controller of its own, as its views are put straight into the
// scroller.
void MinuteViewController::loadScrollViewWithPage(Page page)
{
    const Rect scroll = mScrollView->bounds();
    const Rect frame{int(page) * scroll.width, 0, scroll.width, scroll.height};
    UIViewController* child = nullptr;
    switch (page) {
    case Page::Minute: return;
    case Page::KLine: child = klineVC.get(); break;
    case Page::Level2: child = level2C.get(); break;
    case Page::Information: child = infoPageView.get(); break;
    }
    if (child == nullptr)
        return;
    child->view()->setFrame(frame);
    mScrollView->addSubview(child->view());
    if (page == Page::KLine) {
        if (KLineView* chart = klineVC->klineChart())
            chart->attach(this);
    }
}

void MinuteViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    DataEngine& e = DataEngine::Instance();
    setPriceInfo();
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    resizeViews(m_orientation);
    // For a Hong Kong code the summary comes up instead of the order book, and the tap counter
    // moves to 2, so the next tap shows the tick detail.
    if (Util::converMarket(std::string_view(e.security().stk_code).substr(0, 2)) == kHongKongMarket)
        changeTabPageView(Panel::Summary);
    showSecurityTitle();
    const int page = ScreenNavigator::active().memory().nMinViewPageNumber;
    // The remembered number may lie outside the pages of this screen; anything below 0 or from
    // pageCount() on falls back to the minute page before it is cast or used as an offset.
    const Page shown = page >= 0 && page < pageCount() ? Page(page) : Page::Minute;
    switchPage(shown, false);
    pageControl->setCurrentPage(int(shown));
    setShowMinInfoBarExNames(e.security().stk_type);
}

void MinuteViewController::showSecurityTitle()
{
    const DataEngine& e = DataEngine::Instance();
    const std::string title = chart_quote_bar::securityTitle(e);
    // Without a title both bars keep the text they have, since neither the portrait nor the
    // landscape one is touched.
    if (title.empty()) {
        hylog("titleName is NULL\n");
        return;
    }
    titleC->setTitleText(title);
    landscape->navbar().setNavTitle(
        e.security().stk_name, chart_quote_bar::codeWithoutPrefix(e.security().stk_code));
}

std::vector<std::shared_ptr<UIView>> MinuteViewController::getShowViews()
{
    return {minuteView, buySellV, buySellDeV, baseInfoV};
}

bool MinuteViewController::isViewShow(const UIView* shown) const
{
    // Before the views are built their pointers are null too, and a null argument would match the
    // first of them and be reported by its flag.
    if (shown == nullptr)
        return false;
    if (shown == minuteView.get())
        return sDict.minute;
    if (shown == buySellV.get())
        return sDict.orderBook;
    if (shown == baseInfoV.get())
        return sDict.summary;
    if (shown == buySellDeV.get())
        return sDict.tickDetail;
    return false;
}

// The screen has left the stack: every view and page back to empty, page 0 and the order book,
// and no timer of a page keeps running for a screen nobody sees.
void MinuteViewController::removeSelfView()
{
    DataEngine& e = DataEngine::Instance();
    showPanel(Panel::OrderBook);
    sDict = {.minute = true, .orderBook = true};
    minInfoBarEx->clearViewData();
    // With the counter at 0 switchInfoView picks the order book, the one panel of the cycle that
    // sends no request. It then leaves the counter at 1, or at 0 if no security code is set.
    touchCnt = 0;
    switchInfoView();
    titleC->setTitleText("");
    infoMineBtn->setHidden(true);
    // The casts give the four view classes one common type, which the braced list needs.
    for (ViewBase* data :
        {static_cast<ViewBase*>(minuteView.get()), static_cast<ViewBase*>(baseInfoV.get()),
            static_cast<ViewBase*>(buySellV.get()), static_cast<ViewBase*>(buySellDeV.get())}) {
        data->clearViewData();
        data->reset();
    }
    e.showUnadjustedPrices();
    mScrollView->setContentOffset({0, 0}, false);
    // Set by hand together with the scroll offset, the page dots and the remembered number; these
    // must agree, or a refresh would go to a page that is not in view.
    shownPage = kMinutePage;
    pageControl->setCurrentPage(int(Page::Minute));
    ScreenNavigator::active().memory().nMinViewPageNumber = 0;
    ScreenNavigator::active().memory().isGetTitleFromStaicData = false;
    klineVC->reset();
    level2C->reset();
    level2C->setShowSegmentCtrlByIndex(1);
    e.forgetOpenedCode();
    infoPageView->reset();
    restoreToolBarDefaults();
    showMinHView(false);
    klineVCH->reset();
    minViewCH->reset();
    removeToolBarMenu(false);
    klineVC->stopTimers();
    level2C->stopTimers();
    rotationHint.hide();
}

// Run by changePage before the new security is made current, so no figures of the old one stay
// under the new name. It does not itself change the page, the front panel or the tap counter, so
// the user stays where he was.
void MinuteViewController::clearViewsData()
{
    restoreToolBarDefaults();
    klineVCH->reset();
    klineVC->reset();
    minViewCH->reset();
    minuteView->reset();
    minuteView->clearViewData();
    level2C->reset();
    // A user who is walking through the list on the Level-2 page keeps the segment he chose; from
    // another page it goes back to 1.
    if (currentPage() != Page::Level2)
        level2C->setShowSegmentCtrlByIndex(1);
    titleC->setTitleText("");
    infoMineBtn->setHidden(true);
    minInfoBarEx->clearViewData();
    infoPageView->reset();
    baseInfoV->clearViewData();
    buySellV->clearViewData();
    buySellDeV->clearViewData();
}

UIButton& MinuteViewController::panelButton(Panel panel) const
{
    switch (panel) {
    case Panel::OrderBook: return *panBtn;
    case Panel::Summary: return *xiangBtn;
    case Panel::TickDetail: return *mingBtn;
    }
    return *panBtn;
}

// Reads the flags showPanel set. The order book is the answer when neither of the other two is
// marked, which includes the time before a panel was first shown.
MinuteViewController::Panel MinuteViewController::frontPanel() const
{
    if (sDict.summary)
        return Panel::Summary;
    if (sDict.tickDetail)
        return Panel::TickDetail;
    return Panel::OrderBook;
}

void MinuteViewController::tabPageAction(UIControl& button)
{
    const int tag = button.tag();
    // Tags outside 1 to 3 are ignored, as casting them would give a Panel that does not exist.
    if (tag >= int(Panel::OrderBook) && tag <= int(Panel::TickDetail))
        changeTabPageView(Panel(tag));
}

// Unlike a tap on the panel this sends no request of its own; it only brings the panel up and sets
// the counter so that the tap cycle continues after it.
void MinuteViewController::changeTabPageView(Panel panel)
{
    showPanel(panel);
    touchCnt = tapCountAfter(panel);
}

// Brings the panel to the front, marks its button and makes it the one the refresh asks for.
void MinuteViewController::showPanel(Panel panel)
{
    ViewBase* front = panel == Panel::OrderBook ? static_cast<ViewBase*>(buySellV.get())
        : panel == Panel::Summary               ? static_cast<ViewBase*>(baseInfoV.get())
                                                : static_cast<ViewBase*>(buySellDeV.get());
    rightTabView->bringSubviewToFront(front);
    // The panels behind the front one are covered: they need not draw.
    for (ViewBase* panelView : {static_cast<ViewBase*>(buySellV.get()),
             static_cast<ViewBase*>(baseInfoV.get()), static_cast<ViewBase*>(buySellDeV.get())})
        panelView->setHidden(panelView != front);
    // The transition is skipped while there is no manager instance; the panel has already been
    // switched by then.
    if (OrvViewControllerMgr::hasInstance())
        OrvViewControllerMgr::Instance().switchViewAnimation(*rightTabView, kPanelSwitchTransition);
    const std::shared_ptr<UIImage> selected = UIImage::imageNamed(kSelectedPanelPicture);
    // The buttons of the other panels get a null picture, which takes away the mark of the panel
    // shown before.
    for (const PanelButtonPlace& place : kPanelButtons)
        panelButton(place.panel)
            .setBackgroundImage(place.panel == panel ? selected : nullptr, UIControlStateNormal);
    // All three flags are written together, so exactly one is true afterwards; the minute flag is
    // left as it is.
    sDict.orderBook = panel == Panel::OrderBook;
    sDict.summary = panel == Panel::Summary;
    sDict.tickDetail = panel == Panel::TickDetail;
}

void MinuteViewController::switchInfoView()
{
    DataEngine& engine = DataEngine::Instance();
    const std::string& code = engine.security().stk_code;
    // With no security there is nothing to ask for, so neither the panel nor the counter moves.
    if (code.empty())
        return;
    // The counter names the panel to show now and is advanced at the end: at 1 the summary comes
    // up, its buy and sell data is requested, and the counter becomes 2.
    const Panel panel = kTapCycle[touchCnt % 3];
    showPanel(panel);
    if (panel == Panel::Summary)
        engine.requestBuySell(code);
    else if (panel == Panel::TickDetail)
        engine.requestSecurityMinTrade(code, -1, -14);
    touchCnt = (touchCnt + 1) % 3;
}

void MinuteViewController::onClicked(ViewBase* clicked, const void* userdata)
{
    // Any click closes open menus, but only one whose view and userdata are both the clear catcher
    // moves the panel on.
    removeMenuView();
    removeToolBarMenu(true);
    if (clicked == rightView.get() && userdata == rightView.get())
        switchInfoView();
}

// A page reached by the user: remembered for the next visit (the web page excepted) and asked
// for lightly.
void MinuteViewController::enterPage(int number)
{
    // The numbers stored here are what viewWillAppear reads. The information page stores none, so
    // going from the K-line page to it leaves 1, and the screen would reappear on the K-line page.
    ScreenMemory& memory = ScreenNavigator::active().memory();
    switch (Page(number)) {
    case Page::Minute:
        memory.nMinViewPageNumber = 0;
        processRefresh(false);
        showTagImageView(number);
        break;
    case Page::KLine:
        memory.nMinViewPageNumber = 1;
        klineVC->processRefresh(false);
        showTagImageView(number);
        break;
    case Page::Level2:
        memory.nMinViewPageNumber = 2;
        level2C->processRefresh(false);
        break;
    case Page::Information: loadInfoPage(); break;
    }
}

void MinuteViewController::refreshKLinePage(bool full)
{
    klineVC->processRefresh(full);
}

// Moves to a page from code and does not store it in the screen memory; enterPage does that. The
// number is not checked here, so callers must pass an existing page. Of the four, only the
// information page is loaded at once.
void MinuteViewController::switchPage(int page, bool animate)
{
    // Set before scrolling, so currentPage() already gives the target while an animated scroll is
    // still under way.
    shownPage = page;
    if (page == kMinutePage)
        showMinHView(false);
    else if (page == kKLinePage)
        showKLineHView(false);
    mScrollView->setContentOffset({page * mScrollView->bounds().width, 0}, animate);
    if (Page(page) == Page::Information)
        loadInfoPage();
}

bool MinuteViewController::isLandscapeKLineShown() const
{
    return isLandscapeShown() && landscape->shownHalf() == LandscapePair::Half::KLine;
}

void MinuteViewController::btnAction(UIControl& sender)
{
    constexpr int kNoPage = 12;
    // A tag that matches neither button falls through the switch and is treated as a refresh.
    switch (IndexStrip::Button(sender.tag())) {
    case IndexStrip::Button::Information:
        ScreenNavigator::active().jumpToBrowser(kNoPage, "");
        return;
    case IndexStrip::Button::Refresh: break;
    }
    // Cleared before the page asks again; done afterwards, it would drop the new requests along
    // with the old ones.
    DataEngine::Instance().clearRequestQueue(true);
    saveCurDistance();
    switch (currentPage()) {
    case Page::Minute: processRefresh(false); break;
    case Page::KLine: klineVC->processRefresh(false); break;
    case Page::Level2: level2C->processRefresh(false); break;
    case Page::Information: loadInfoPage(); break;
    }
}
