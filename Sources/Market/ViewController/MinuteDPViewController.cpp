/*
 * Builds the index screen's two portrait pages, minute and K-line, side by side in one scroll
 * view, and keeps the landscape pair on the same page. The page number lives in the shared screen
 * memory: appearing reads it, entering a page writes it, and leaving the stack sets it to 0.
 * Switching a page moves the views only, while entering one also asks for its data. Walking to
 * another index clears the charts but keeps the page, whereas leaving the stack clears both.
 */
#include "Market/ViewController/MinuteDPViewController.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/BaseInfoView.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/KLineView.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/ChartKinds.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/KLineHorizontalViewControlller.h"
#include "Market/ViewController/KlineInScrollViewController.h"
#include "Market/ViewController/MinuteHorizontalViewController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"

#include <algorithm>

namespace {

// The dots sit a point lower than on the stock screen.
constexpr double kDotsFromFoot = 139;
constexpr double kMinuteChartWidth = 201;
// The summary overlaps the chart's right edge by a point.
constexpr double kSummaryLeft = 200;
constexpr double kSummaryWidth = 120;

}  // namespace

MinuteDPViewController::MinuteDPViewController()
    : ChartScreen(chart_kinds::kIndex)
{
}

MinuteDPViewController::~MinuteDPViewController() = default;

void MinuteDPViewController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const double pageHeight = pagesHeight();

    const std::shared_ptr<UIView> container = loadFrame(screen.height - kDotsFromFoot);

    // The minute chart fills the left of the first page and the summary the rest: 200 plus 120
    // ends at 320.
    minuteView = std::make_shared<MinuteView>(Rect{0, 0, kMinuteChartWidth, pageHeight}, this);
    minuteView->attachOperation(this);
    mScrollView->addSubview(minuteView);
    bView = minuteView;
    baseInfoV =
        std::make_shared<BaseInfoView>(Rect{kSummaryLeft, 0, kSummaryWidth, pageHeight}, this);
    mScrollView->addSubview(baseInfoV);

    infoMineBtn = chart_marks::makeInfoMineButton();
    infoMineBtn->addAction(
        this, &MinuteDPViewController::infoMinBtnAction, UIControlEventTouchUpInside);
    // Added after the chart and the summary, so the button is drawn above them.
    mScrollView->addSubview(infoMineBtn);

    loadToolBar();
    klineVC = std::make_shared<KlineInScrollViewController>();
    // The K-line controller must exist by now, since this call puts its view into the scroll view.
    loadScrollViewWithPage(Page::KLine);

    minViewCH = std::make_shared<MinuteHorizontalViewController>();
    klineVCH = std::make_shared<KLineHorizontalViewControlller>(
        KLineHorizontalViewControlller::ExRights::NeverShown);
    finishFrame(container, *klineVC, minViewCH, klineVCH);
}

void MinuteDPViewController::loadScrollViewWithPage(Page page)
{
    if (page != Page::KLine)
        return;
    const Rect scroll = mScrollView->bounds();
    // One page width to the right: in a scroll view 320 wide the K-line page starts at x 320,
    // which is where switchPage scrolls for page 1.
    klineVC->view()->setFrame({scroll.width, 0, scroll.width, scroll.height});
    mScrollView->addSubview(klineVC->view());
    if (KLineView* chart = klineVC->klineChart())
        chart->attach(this);
}

// The engine's page may have been left at the stock screen's Level-2 or information page, which
// this screen does not have: the K-line page, the last one here, stands in for them.
MinuteDPViewController::Page MinuteDPViewController::pageToShow() const
{
    int& page = ScreenNavigator::active().memory().nMinViewPageNumber;
    // `page` is a reference into the screen memory, so the clamped number is stored as well: with
    // two pages, a 3 left there becomes 1 for later readers too.
    page = std::clamp(page, 0, pageCount() - 1);
    return Page(page);
}

void MinuteDPViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    setPriceInfo();
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    // The landscape pair is laid out for the present orientation first, as the device may have
    // turned while the screen was away; only then is a page chosen.
    resizeViews(m_orientation);
    showSecurityTitle();
    const Page shown = pageToShow();
    switchPage(shown, false);
    // Set by hand, as switchPage does not touch the dots.
    pageControl->setCurrentPage(int(shown));
    setShowMinInfoBarExNames();
}

void MinuteDPViewController::showSecurityTitle()
{
    const DataEngine& e = DataEngine::Instance();
    const std::string title = chart_quote_bar::securityTitle(e);
    // Without a title yet, both bars keep the text they have.
    if (title.empty())
        return;
    titleC->setTitleText(title);
    landscape->navbar().setNavTitle(
        e.security().stk_name, chart_quote_bar::codeWithoutPrefix(e.security().stk_code));
}

// The screen has left the stack: every view and page back to empty, page 0, the day cycle.
void MinuteDPViewController::removeSelfView()
{
    ScreenMemory& memory = ScreenNavigator::active().memory();
    minInfoBarEx->clearViewData();
    titleC->setTitleText("");
    // The page is reset field by field rather than through switchPage: the shown page, the scroll
    // offset, the dots and the memory's number here, and curPage through showMinHView below. A new
    // copy of the page state has to be reset here too.
    shownPage = kMinutePage;
    mScrollView->setContentOffset({0, 0}, false);
    pageControl->setCurrentPage(int(Page::Minute));
    klineVC->reset();
    // The three pointers have different types, so each is cast to the common base to share one
    // list.
    for (ViewBase* data : {static_cast<ViewBase*>(minuteView.get()),
             static_cast<ViewBase*>(indexbar.get()), static_cast<ViewBase*>(baseInfoV.get())}) {
        data->clearViewData();
        data->reset();
    }
    memory.nMinViewPageNumber = 0;
    memory.isGetTitleFromStaicData = false;
    showMinHView(false);
    restoreToolBarDefaults();
    klineVCH->reset();
    minViewCH->reset();
    removeToolBarMenu(false);
    infoMineBtn->setHidden(true);
    klineVC->stopTimers();
    rotationHint.hide();
}

// The charts go back to the day cycle, so both bars go back to their first marks.
void MinuteDPViewController::clearViewsData()
{
    // Unlike removeSelfView, this leaves the page, the scroll offset and the index bar alone,
    // because the screen stays in front and only its security changes.
    restoreToolBarDefaults();
    klineVCH->reset();
    klineVC->reset();
    minViewCH->reset();
    minuteView->reset();
    minuteView->clearViewData();
    minInfoBarEx->clearViewData();
    titleC->setTitleText("");
    infoMineBtn->setHidden(true);
    baseInfoV->clearViewData();
}

void MinuteDPViewController::onClicked(ViewBase*, const void*)
{
    removeMenuView();
    removeToolBarMenu(true);
}

// The landscape pair follows the page.
void MinuteDPViewController::switchPage(int page, bool animate)
{
    // The landscape half changes without animation whatever `animate` says; the flag is for the
    // portrait scroll only. These calls also set curPage, which the timer refreshes go by.
    if (page == kMinutePage)
        showMinHView(false);
    else
        showKLineHView(false);
    mScrollView->setContentOffset({page * mScrollView->bounds().width, 0}, animate);
}

void MinuteDPViewController::enterPage(int page)
{
    // Stored first, so a later appearance of the screen comes back to this page.
    ScreenNavigator::active().memory().nMinViewPageNumber = page;
    // A light refresh: the minute page asks for nothing when its trend is already held and trading
    // is closed.
    if (page == kMinutePage)
        processRefresh(false);
    else
        klineVC->processRefresh(false);
    showTagImageView(page);
}

void MinuteDPViewController::refreshKLinePage(bool full)
{
    klineVC->processRefresh(full);
}
