/*
 * Moves the quote list screen from one list to another and sends the first request for the new
 * one. A tap on the scrolling strip, a bond button or the ranking command leads to a request to
 * the engine; where the kind changes, switchToViewData first lays the screen out again and,
 * through loadMenuItem, comes back here to showStrip. menuType selects the kind whose strip is
 * shown, mCurSelBarIndex is the highlighted position in it, and the grid holds the sort that a
 * strip tap reads back for its request.
 */
#include "Market/ViewController/StockListViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/StockListView.h"
#include "Market/ViewController/QuoteListKinds.h"
#include "UIKit/UIButton.h"

// The kinds' market strips and the index strip's function buttons.

namespace {

constexpr int32_t kShanghaiBonds = 13;
constexpr int32_t kShenzhenBonds = 23;
constexpr int32_t kBondMask = 17;
constexpr int32_t kBondSort = 1;
// A list id, compared with target.list; the equal kBondMask is passed as a request mask and is
// unrelated.
constexpr int32_t kImportantIndexes = 17;
constexpr int32_t kHistoryList = 106;
constexpr int32_t kOwnStockList = 107;
constexpr int kFirstPageRows = StockListView::kRowsPerPage;
constexpr int kOwnStockRows = StockListView::kOwnStockWindow;
// The web page the information button asks for; the page table holds none, so nothing opens.
constexpr int kInformationPage = 12;
constexpr int kColumnSettingsOfRanking = 0;
constexpr int kColumnSettingsScreen = 26;
constexpr int32_t kRankingKind = 1001;
constexpr int32_t kAllShares = 0;
constexpr int32_t kRankingSort = 1;

}  // namespace

// The kind's strip with the list's item highlighted (a list the strip does not offer keeps the
// highlight it had), or no strip and the kind's function button.
void StockListViewController::showStrip(const QuoteListKind& kind, int list)
{
    // The bond button offers the market not on display: list 13 shows the Shenzhen button, list 23
    // the Shanghai one. Another list passes -1 instead of a button.
    if (kind.button == QuoteListKind::kBondButtons) {
        setIndexBarBtnDispaly(list == kShanghaiBonds ? kShenzhenBondButton
                : list == kShenzhenBonds             ? kShanghaiBondButton
                                                     : -1);
    } else {
        setIndexBarBtnDispaly(kind.button);
    }
    // toolBarArray and mCurSelBarIndex are left alone here, so they still describe the last kind
    // that had a strip.
    if (kind.strip.empty()) {
        scrolltoolbar->setHidden(true);
        return;
    }
    toolBarArray.clear();
    for (const QuoteListStripItem& item : kind.strip)
        toolBarArray.emplace_back(item.title);
    scrolltoolbar->setScrollBarItems(toolBarArray);
    scrolltoolbar->setHidden(false);
    if (const int item = kind.indexOfList(list); item >= 0)
        mCurSelBarIndex = item;
    scrolltoolbar->showPageOfItem(mCurSelBarIndex);
    scrolltoolbar->setHighlightSelectedItem(mCurSelBarIndex);
}

// A strip item shows its list from the first page, in the order the grid holds; on the index
// strip it also switches the kind. The tap is told to the strip before anything is asked.
void StockListViewController::scrollToolBarItemClick(UIButton& item, int)
{
    const int tapped = item.tag();
    // Looked up before switchToViewData changes menuType, because the tag is a position in the
    // strip that was tapped, not in the one that may replace it.
    const QuoteListKind& kind = quoteListKind(menuType);
    // A kind without a mask, or a tag outside its strip, asks for nothing; the tap then just moves
    // the highlight at the end.
    const bool mapped =
        kind.stripMask != QuoteListKind::kNoMask && tapped >= 0 && tapped < int(kind.strip.size());
    if (mapped) {
        DataEngine& engine = DataEngine::Instance();
        // kRankingMask is a marker, not a mask to send: nRankField, as the settings hold it at the
        // tap, takes its place.
        const int32_t mask = kind.stripMask == QuoteListKind::kRankingMask
            ? engine.settings().nRankField
            : kind.stripMask;
        const QuoteListStripItem& target = kind.strip[size_t(tapped)];
        if (target.list == kHistoryList || target.list == kOwnStockList)
            listRowView->clearOffset();
        // Another kind starts from sort 0, direction 0, set after the switch because loadMenuItem
        // may put in that kind's default sort. A target.kind of 0 stays in the same kind and keeps
        // the grid's sort.
        if (target.kind != 0) {
            switchToViewData(target.kind, target.list);
            listRowView->setSortOrder(0, 0);
            listRowView->buildListHeader();
            listRowView->markSortColumn();
            listRowView->reloadTitle();
        }
        listRowView->setListId(target.list);
        listRowView->buildListHeader();
        listRowView->markSortColumn();
        // Tapping the highlighted item again keeps its rows on display while they are asked for
        // afresh. After a change of kind showStrip may already have moved the index here, but
        // switchToViewData has emptied the grid by then.
        if (tapped != mCurSelBarIndex)
            listRowView->clearViewData();
        engine.countMarketListAfresh();
        setListType(target.list);

        const uint16_t list = uint16_t(target.list);
        const uint16_t sort = uint16_t(listRowView->sortId());
        const uint8_t direction = uint8_t(listRowView->sortDirection());
        // This list takes two requests, the important indexes and the list itself, made inside one
        // group; the others take one.
        if (target.list == kImportantIndexes) {
            RequestGroup group(engine, QueueStart::Keep);
            engine.requestImportantIndex(0, kFirstPageRows);
            engine.requestStockList(list, uint16_t(mask), sort, direction, 0, kFirstPageRows);
        } else {
            const bool own = target.list == kHistoryList || target.list == kOwnStockList;
            engine.requestStockList(
                list, uint16_t(mask), sort, direction, 0, own ? kOwnStockRows : kFirstPageRows);
        }
    }
    mCurSelBarIndex = tapped;
    scrolltoolbar->setHighlightSelectedItem(tapped);
}

void StockListViewController::doChangeRankView()
{
    saveCurDistance();
    // With the ranking already on display nothing is rebuilt; the request alone goes out, carrying
    // nRankField as it now stands.
    if (menuType != kRankingKind) {
        switchToViewData(kRankingKind, kAllShares);
        listRowView->setSortOrder(kRankingSort, 0);
        listRowView->buildListHeader();
        listRowView->markSortColumn();
        listRowView->reloadTitle();
    }
    DataEngine& engine = DataEngine::Instance();
    engine.requestStockList(
        kAllShares, uint16_t(engine.settings().nRankField), kRankingSort, 0, 0, kFirstPageRows);
}

void StockListViewController::btnAction(UIControl& sender)
{
    DataEngine& engine = DataEngine::Instance();
    switch (sender.tag()) {
    case kRefreshButton:
        processRefresh();
        saveCurDistance();
        break;
    case kEditButton:
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->switchCurView(kColumnSettingsScreen, kColumnSettingsOfRanking);
        break;
    case kShanghaiBondButton:
    case kShenzhenBondButton: {
        const int32_t bonds = sender.tag() == kShanghaiBondButton ? kShanghaiBonds : kShenzhenBonds;
        // The kind stays and the list changes. In a kind with bond buttons showStrip, reached from
        // here, swaps the button: after a tap for Shanghai the Shenzhen one is shown.
        switchToViewData(menuType, bonds);
        engine.countMarketListAfresh();
        engine.requestStockList(uint16_t(bonds), kBondMask, kBondSort, 0, 0, kFirstPageRows);
        break;
    }
    case kInformationButton: ScreenNavigator::active().jumpToBrowser(kInformationPage, ""); break;
    default: break;
    }
}
