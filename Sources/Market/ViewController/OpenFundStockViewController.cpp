/*
 * Builds the fund list screen and runs its traffic: one grid shows either of two lists, and
 * menuType says which. loadViewData redraws from the rows the engine already holds, while
 * processRefresh asks the server for rows; a strip switch calls both, in that order.
 * resetStatusType carries a pending reset into the next loadViewData, which uses it up. Answers
 * fill the grid before they reach the response methods here, which then update the title alone. A
 * tapped row leaves for another screen through openFund, and removeSelfView drops the rows of both
 * lists.
 */
#include "Market/ViewController/OpenFundStockViewController.h"

#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/View/OpenFundStockView.h"
#include "Market/View/OpenFundDetailView.h"
#include "Market/ViewController/ListScreenLayout.h"
#include "Market/ViewController/OpenFundDetailViewController.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIToolbar.h"

namespace {

constexpr int32_t kOpenFunds = OpenFundStockView::kOpenFunds;
constexpr int32_t kMoneyFunds = OpenFundStockView::kMoneyFunds;
constexpr int kRows = OpenFundStockView::kRowsPerPage;
// The opening orders the server knows the two lists by.
constexpr int kOpenFundSort = 9;
constexpr int kMoneyFundSort = 2;
constexpr int kStripItemWidth = 80;
constexpr int kInformationPage = 12;
constexpr const char* kTitle = "基金";

// A kind other than open funds gets the money order, so an unknown kind still yields a valid sort.
int openingSort(int32_t kind)
{
    return kind == kOpenFunds ? kOpenFundSort : kMoneyFundSort;
}

}  // namespace

OpenFundStockViewController::OpenFundStockViewController()
{
    setTitle(kTitle);
}

void OpenFundStockViewController::loadSelfView()
{
    const std::shared_ptr<UIView> root = setListScreenRoot(*this);
    const double w = root->bounds().width;

    // The grid ends exactly where the strip starts, so a change to the gap moves both together.
    const double stripTop = screenExtents().longSide - list_screen::kStripGap;
    const Rect listFrame{0, 0, w, stripTop};
    listRowView = std::make_shared<OpenFundStockView>(listFrame, this);
    listRowView->attachOperation(this);
    listRowView->setRtList(listFrame);
    // bView is what getShowViews hands out, so it must point at the grid.
    bView = listRowView;
    root->addSubview(listRowView);

    scrolltoolbar = addListStrip(
        *root, Rect{0, stripTop, w, list_screen::kStripHeight}, kStripItemWidth, *this);
    // The names stand in the order of StripItem, whose values scrollToolBarItemClick switches on.
    scrolltoolbar->setScrollBarItems({"开放基金", "货币基金"});
    scrolltoolbar->setScrollBarFrame();

    titleC->setTitleText(kTitle);
    const FootIndexStrip foot = addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .strip = ScreenChrome::Strip::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});
    // Kept so that stripButton can hand out the buttons; their taps are told apart by tag in
    // btnAction.
    IndexView = foot.strip.view;
    infoBtn = foot.strip.information;
    refreshBtn = foot.strip.refresh;
    indexbar = foot.ticker;
}

// Dereferences the buttons made in loadSelfView, so the view must have been built before. A value
// other than kInformationButton gives the refresh button.
UIButton& OpenFundStockViewController::stripButton(StripButton button) const
{
    return button == kInformationButton ? *infoBtn : *refreshBtn;
}

// Appearing redraws what is held and sends no request; the opener has already asked for the first
// page.
void OpenFundStockViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    loadViewData(menuType);
}

void OpenFundStockViewController::loadViewData(int32_t kind)
{
    // The kind goes to the grid first, since the reset, header and title steps below work on the
    // list it names.
    listRowView->setViewType(kind);
    if (kind == kOpenFunds)
        scrolltoolbar->setHighlightSelectedItem(kOpenFundItem);
    else if (kind == kMoneyFunds)
        scrolltoolbar->setHighlightSelectedItem(kMoneyFundItem);
    // A pending reset is used once. With the flag back at 0, a return from a fund's chart keeps
    // the user's sort order and place in the list.
    if (resetStatusType == 1) {
        listRowView->clearViewData();
        listRowView->reset();
        listRowView->setSortOrder(openingSort(kind), 0);
        resetStatusType = 0;
    }
    // Columns, header and sort mark are rebuilt after a possible reset, so they show the order in
    // force now and not the one before it.
    listRowView->setcolcount();
    listRowView->buildListHeader();
    listRowView->markSortColumn();
    listRowView->reloadTitle();
    listRowView->reloadContents();
    // Without a counted title the text already shown stays.
    if (const std::optional<std::string> counted = listRowView->getTitle())
        titleC->setTitleText(*counted);
}

// The page shown again goes with the rows of the last answer; a grid that never had one asks a
// whole page rather than none.
void OpenFundStockViewController::processRefresh(int)
{
    DataEngine& e = DataEngine::Instance();
    const OpenFundStockView& grid = *listRowView;
    const int rows = grid.pageRows() > 0 ? grid.pageRows() : kRows;
    if (menuType == kOpenFunds) {
        // With nothing held the grid's own order and position are ignored: the request is for sort
        // 9, direction 0, from position 0, one whole page. Otherwise the same sort, direction and
        // position are asked again, so a refresh does not move the user.
        if (e.funds().openfundstocklist.empty())
            e.requestOpenFundList(kOpenFundSort, 0, 0, kRows);
        else
            e.requestOpenFundList(uint8_t(grid.sortId()), uint8_t(grid.sortDirection()),
                uint16_t(grid.pagePosition()), uint16_t(rows));
    } else if (menuType == kMoneyFunds) {
        // Same choice for the money funds, whose opening sort is 2.
        if (e.funds().openfundmoneylist.empty())
            e.requestOpenFundMoneyList(kMoneyFundSort, 0, 0, kRows);
        else
            e.requestOpenFundMoneyList(uint8_t(grid.sortId()), uint8_t(grid.sortDirection()),
                uint16_t(grid.pagePosition()), uint16_t(rows));
    }
    saveCurDistance();
}

// Both fields are set before loadViewData, which reads the reset, and processRefresh, which reads
// menuType and the grid's sort. For example, tag 1 gives kind 1023: the grid is emptied and put to
// sort 2, direction 0, and then the money list is asked for. Tapping the item already shown
// restarts that list the same way; an unknown tag changes nothing.
void OpenFundStockViewController::scrollToolBarItemClick(UIButton& item, int)
{
    int32_t kind = 0;
    switch (item.tag()) {
    case kOpenFundItem: kind = kOpenFunds; break;
    case kMoneyFundItem: kind = kMoneyFunds; break;
    default: return;
    }
    menuType = kind;
    resetStatusType = 1;
    loadViewData(kind);
    processRefresh(0);
}

void OpenFundStockViewController::btnAction(UIControl& sender)
{
    switch (sender.tag()) {
    case kRefreshButton: processRefresh(0); break;
    case kInformationButton: ScreenNavigator::active().jumpToBrowser(kInformationPage, ""); break;
    default: break;
    }
}

// The screen hears the answers from its creation, before its views exist.
void OpenFundStockViewController::showTitle(int32_t kind)
{
    // An answer for the list the user has just switched away from must not overwrite the title of
    // the one shown.
    if (menuType != kind || !listRowView)
        return;
    if (const std::optional<std::string> counted = listRowView->getTitle()) {
        titleC->setTitleText(*counted);
        // The controller's own title stays plain; the page counter appears in the title label
        // alone.
        setTitle(kTitle);
    }
}

// The grid took the answer first; the title shows its page counter.
void OpenFundStockViewController::responseOpenFundStockList(const void*)
{
    showTitle(kOpenFunds);
}

void OpenFundStockViewController::responseOpenFundMemList(const void*)
{
    showTitle(kMoneyFunds);
}

// The userdata is cast unchecked, so the test for the sender comes first: the grid is taken to
// send an ITEM_ROW. Rows without a code, which name no fund, are ignored.
void OpenFundStockViewController::onClicked(ViewBase* view, const void* userdata)
{
    ViewBaseController::onClicked(view, userdata);
    if (view != listRowView.get() || userdata == nullptr)
        return;
    const auto& row = *static_cast<const ITEM_ROW*>(userdata);
    if (!row.code.empty())
        openFund(row);
}

// An open fund's chart walks the open-fund list from the row's place and asks its first page
// in one group; a money fund opens its overview.
void OpenFundStockViewController::openFund(const ITEM_ROW& row)
{
    DataEngine& e = DataEngine::Instance();
    ScreenNavigator* navigator = ScreenNavigator::current();
    if (menuType == kMoneyFunds) {
        if (navigator != nullptr) {
            // The switch comes first so that the overview screen can be found, then it is told the
            // fund, and the request goes out last. Reversed, the screen could not know which
            // fund's answer to wait for.
            navigator->switchCurView(int(ScreenId::FundDetail), std::nullopt);
            // The overview of the fund chosen before is held until this one's comes: not drawn.
            if (auto* overview = dynamic_cast<OpenFundDetailViewController*>(
                    navigator->screenIn(ScreenId::FundDetail)))
                overview->detailView().showFund(row.code);
        }
        // Sent even when there is no navigator to switch screens.
        e.requestOpenFundDetail(row.code);
        return;
    }
    if (menuType != kOpenFunds)
        return;
    // The engine learns the chosen fund and the list place before the switch, so the chart screen
    // finds them set when it appears.
    e.openFundOfRow(row.rowId, row.code, row.name);
    ScreenNavigator::active().memory().list_infoMine = row.bInfoMine;
    if (navigator != nullptr)
        navigator->switchCurView(int(ScreenId::FundChart), std::nullopt);
    // Fund rows carry no information-mine mark, so the group never asks for one.
    RequestGroup group(e, QueueStart::Keep);
    // The group lives to the end of the function, so both requests fall inside it.
    e.requestOpenFundInfo(row.code);
    e.requestOpenFundTrend(row.code);
}

void OpenFundStockViewController::removeSelfView()
{
    // Both lists are forgotten whichever is shown, because the strip may have loaded both during
    // one visit.
    removeMenuView();
    listRowView->reset();
    listRowView->clearViewData();
    DataEngine& engine = DataEngine::Instance();
    engine.forgetOpenFunds();
    engine.forgetMoneyFunds();
}
