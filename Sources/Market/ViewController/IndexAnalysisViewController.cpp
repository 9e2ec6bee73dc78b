/*
 * Shows two lists about the engine's current index side by side in a paging scroller: the
 * contributions of its stocks and the large orders. The current page of the dots is the shared
 * state: a finished swipe sets it, and processRefresh reads it to decide which list to request.
 * The refresh button and a return to the foreground go through the same request. A tap on a
 * contribution row makes that stock current, records the list it came from and replaces this
 * screen with the stock chart.
 */
#include "Market/ViewController/IndexAnalysisViewController.h"

#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/PageGroup.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/IndexBigView.h"
#include "Market/View/IndexGXListView.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIToolbar.h"

#include <cmath>

namespace {

using bottom_bars::kToolbarHeight;
constexpr double kIndicatorHeight = 7;
// The ticker of this strip stops two points short of the refresh button.
constexpr double kTickerInset = 126;
constexpr int kInformationPage = 12;
constexpr int kContributionPage = 0;
constexpr int kLargeOrderPage = 1;
constexpr const char* kPageTitle = "指数贡献";

}  // namespace

IndexAnalysisViewController::IndexAnalysisViewController()
{
    setTitle("分析");
}

void IndexAnalysisViewController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    const double w = app.width;
    const double h = app.height;
    // The pager gets the height that the navigation bar, the page dots, the index strip and the
    // tool bar leave over.
    const double pages =
        h - UINavigationBar::kHeight - kToolbarHeight - IndexStrip::kHeight - kIndicatorHeight;
    auto root = std::make_shared<UIView>(Rect{0, 0, w, h - UINavigationBar::kHeight});
    root->setBackgroundColor(UIColor::black());
    setView(root);

    mScrollView = std::make_shared<UIScrollView>(Rect{0, 0, w, pages});
    mScrollView->setBackgroundColor(UIColor::clear());
    mScrollView->setPagingEnabled(true);
    mScrollView->setContentSize({2 * w, pages});
    mScrollView->setShowsHorizontalScrollIndicator(false);
    mScrollView->setShowsVerticalScrollIndicator(false);
    // Once a list has begun to track a touch, the pager may not take it away to start scrolling.
    mScrollView->setCanCancelContentTouches(false);
    mScrollView->setDirectionalLockEnabled(true);
    mScrollView->setDelegate(this);
    root->addSubview(mScrollView);

    indexgxlistview = std::make_shared<IndexGXListView>(Rect{0, 0, w, pages}, this);
    indexgxlistview->setTag(kContributionPage);
    indexgxlistview->attachOperation(this);
    mScrollView->addSubview(indexgxlistview);
    ddkzV = std::make_shared<IndexBigView>(Rect{w, 0, w, pages}, this);
    ddkzV->setTag(kLargeOrderPage);
    mScrollView->addSubview(ddkzV);
    // The two lists are of different classes, so both are cast to their common base to share one
    // loop.
    for (ScrollTableListViewBase* list :
        {static_cast<ScrollTableListViewBase*>(indexgxlistview.get()),
            static_cast<ScrollTableListViewBase*>(ddkzV.get())}) {
        list->buildListHeader();
        list->setListHeaderState(-1, -1);
        list->reloadTitle();
        list->reloadContents();
    }

    pageControl = std::make_shared<UIPageControl>(Rect{0, pages, w, kIndicatorHeight});
    pageControl->setBackgroundColor(UIColor::clear());
    // The dots only display the page; a tap on them would change the page number without moving
    // the pager.
    pageControl->setUserInteractionEnabled(false);
    pageControl->setNumberOfPages(2);
    pageControl->setCurrentPage(kContributionPage);
    root->addSubview(pageControl);

    addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});

    const double stripTop = pages + kIndicatorHeight;
    const IndexStrip strip = IndexStrip::make(stripTop, w);
    refreshBtn = strip.refresh;
    // btnAction serves both buttons of the strip and tells them apart by these tags.
    refreshBtn->setTag(kRefreshButton);
    infoBtn = strip.information;
    infoBtn->setTag(kInformationButton);
    for (UIButton* button : {refreshBtn.get(), infoBtn.get()})
        button->addAction(
            this, &IndexAnalysisViewController::btnAction, UIControlEventTouchUpInside);
    root->addSubview(strip.view);
    indexbar = std::make_shared<IndexBarView>(
        Rect{77, stripTop, w - kTickerInset, IndexStrip::kHeight}, this);
    root->addSubview(indexbar);

    titleC->setTitleText(kPageTitle);
}

UIButton& IndexAnalysisViewController::stripButton(StripButton button) const
{
    return button == kRefreshButton ? *refreshBtn : *infoBtn;
}

void IndexAnalysisViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    const SecurityState& current = DataEngine::Instance().security();
    // Both parts must be present; otherwise the title stays at kPageTitle, which loading sets and
    // removal restores.
    if (!current.stk_code.empty() && !current.stk_name.empty())
        titleC->setSecurityTitle(current.stk_name, current.stk_code);
}

// Single requests, whatever else is queued: the list of the page in front, 30 rows from the top.
void IndexAnalysisViewController::processRefresh()
{
    DataEngine& engine = DataEngine::Instance();
    const std::string& code = engine.security().stk_code;
    // Without a current index there is nothing to ask for, and the lists stay as they are.
    if (code.empty())
        return;
    if (pageControl->currentPage() == kContributionPage)
        engine.requestIndexGX(code, 1, 0, kRows);
    else
        engine.requestIndexBigInfo(code, 0, kRows);
}

// A swipe that ends on a page asks for its list, also when the page is the one it was.
void IndexAnalysisViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    // The pager may come to rest after the screen has left (a row opened a chart).
    if (&scrollView != mScrollView.get() || !isviewupdate)
        return;
    const double width = scrollView.frame().width;
    if (width <= 0)
        return;
    // With pages 320 wide, an offset of 320 gives page 1. An offset left of the start gives -1,
    // which the next check drops.
    const int page = int(std::floor(scrollView.contentOffset().x / width));
    if (page != kContributionPage && page != kLargeOrderPage)
        return;
    // The dots must change before the request, because processRefresh takes the page from them.
    pageControl->setCurrentPage(page);
    processRefresh();
}

void IndexAnalysisViewController::btnAction(UIControl& sender)
{
    if (sender.tag() == kRefreshButton)
        processRefresh();
    else if (sender.tag() == kInformationButton)
        ScreenNavigator::active().jumpToBrowser(kInformationPage, "");
}

void IndexAnalysisViewController::didBecomeActive(const Notification&)
{
    // A screen that is not being updated sends nothing on activation; the end of a swipe is
    // guarded by the same flag.
    if (isviewupdate)
        processRefresh();
}

void IndexAnalysisViewController::onClicked(ViewBase* view, const void* userdata)
{
    ViewBaseController::onClicked(view, userdata);
    // The row data is read as an ITEM_ROW only when it comes from the contribution list, so the
    // sender has to be checked before the cast. Taps in the large order list open nothing here.
    if (view == indexgxlistview.get() && userdata != nullptr &&
        pageControl->currentPage() == kContributionPage)
        openStock(*static_cast<const ITEM_ROW*>(userdata));
}

// The stock chart walks the contribution list from the row's place. The screen leaves the
// stack first (its removal keeps that list for the walk).
void IndexAnalysisViewController::openStock(const ITEM_ROW& row)
{
    DataEngine& e = DataEngine::Instance();
    // The origin is recorded with the row's place before the chart opens, as the chart needs both
    // to step to the neighbouring stocks.
    e.setSecurityOrigin(
        {.list = DataEngine::SecurityOriginList::IndexContribution, .row = row.rowId});
    ScreenNavigator::active().memory().list_infoMine = row.bInfoMine;
    list_of_origin::makeCurrent(e, {row.code, row.name, row.stk_type, row.bInfoMine});
    // Copied before the pop: row is a reference to data handed over by the list, and removing the
    // screen clears that list, after which the reference may no longer hold.
    const std::string code = row.code;
    if (ScreenNavigator* navigator = ScreenNavigator::current()) {
        navigator->popToRootView();
        navigator->switchCurView(int(ScreenId::StockChart), std::nullopt);
    }
    // The request goes out last, when the stock is current and the chart has been switched to.
    requestPageGroup(ChartPage::StockMinute, code);
}

// The contribution list stays in the engine: a stock opened from it walks it on its chart.
void IndexAnalysisViewController::removeSelfView()
{
    indexgxlistview->clearViewData();
    indexgxlistview->reset();
    ddkzV->clearViewData();
    ddkzV->reset();
    titleC->setTitleText(kPageTitle);
    // Pager and dots go back to the first page together. If they differed, the next refresh would
    // ask for the list that is not in front.
    mScrollView->setContentOffset({0, 0});
    pageControl->setCurrentPage(kContributionPage);
}
