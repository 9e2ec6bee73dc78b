#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/View/StockListView.h"
#include "Market/ViewController/DecisionMakingTVController.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/StockListViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UITableView.h"

// The quote lists: the A-share ranking from the securities menu the home screen's first button
// opens, a column sorted, the Shanghai list's next page pulled in, a row opened.

namespace {

constexpr int kRankingMenuRow = 3;     // "沪深股市" in the securities menu
constexpr int kShanghaiStripItem = 3;  // "上证Ａ股" in the ranking's strip
constexpr int kPriceColumn = 1;        // "最新", sort id 4
constexpr int kPriceSort = 4;
constexpr int kHeaderHeight = 35;
constexpr int kRowHeight = 40;
constexpr int kBackTapsToHome = 6;
constexpr int kPullTries = 4;

// The list screen once it has been shown.
StockListViewController* listScreen()
{
    auto* screen = screenIn<StockListViewController>(ScreenId::QuoteList);
    return screen != nullptr && screen->isViewLoaded() ? screen : nullptr;
}

Rect onScreen(const UIView& view)
{
    return view.convertRect(view.bounds(), nullptr);
}

// Back home by the navigation bar's left button, then the securities menu's ranking row.
StepOutcome ranking(TourContext& tour)
{
    const UIViewController* home = OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get();
    for (int tap = 0; tap < kBackTapsToHome && topScreen() != home; ++tap) {
        tour.host.tap(kNavigationBarLeftButton);
        settle(tour);
    }
    auto* homeScreen = dynamic_cast<OrvMainScreenController*>(topScreen());
    if (homeScreen == nullptr || homeScreen->topButtons().empty())
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*homeScreen->topButtons().front()));
    auto* menus = screenIn<DecisionMakingTVController>(ScreenId::MarketCategoryMenus);
    if (menus == nullptr || !settleOn(tour, menus))
        return StepOutcome::Failed;
    const UITableViewCell* row = menus->table().cellForRowAtIndexPath({0, kRankingMenuRow});
    if (row == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*row));
    if (!settleOn(tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::QuoteList).get()))
        return StepOutcome::Failed;
    StockListViewController* list = listScreen();
    if (list == nullptr)
        return StepOutcome::Failed;
    checkListShowsRows(tour, list->listView());
    return tour.awaitData(kSettleSeconds * 5, [&] { return !list->listView().rows().empty(); });
}

// A tap on the price column's header asks for the list in price order.
StepOutcome sortedByPrice(TourContext& tour)
{
    StockListViewController* list = listScreen();
    if (list == nullptr || topScreen() != list)
        return StepOutcome::Failed;
    const StockListView& grid = list->listView();
    const Rect frame = onScreen(grid);
    const double column = grid.getcolWidth(-1);
    tour.host.tap({frame.x + grid.firstColumnWidth() + (kPriceColumn - 0.5) * column,
        frame.y + kHeaderHeight / 2.0});
    checkListShowsRows(tour, grid);
    return tour.awaitData(
        kSettleSeconds * 5, [&] { return grid.sortId() == kPriceSort && !grid.rows().empty(); });
}

// The strip's Shanghai A-shares: a list of several pages.
StepOutcome shanghaiList(TourContext& tour)
{
    StockListViewController* list = listScreen();
    if (list == nullptr || list->marketStrip().itemButtons().size() <= kShanghaiStripItem)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*list->marketStrip().itemButtons()[kShanghaiStripItem]));
    const StockListView& grid = list->listView();
    checkListShowsRows(tour, grid);
    const StepOutcome shown = tour.awaitData(kSettleSeconds * 5,
        [&] { return grid.listId() == 11 && grid.rowCount() > StockListView::kRowsPerPage; });
    settle(tour);
    return shown;
}

// Drags up through the rows until the pull past their end turns the page.
StepOutcome nextPage(TourContext& tour)
{
    StockListViewController* list = listScreen();
    if (list == nullptr)
        return StepOutcome::Failed;
    const StockListView& grid = list->listView();
    const Rect frame = onScreen(grid);
    const Point low{frame.x + frame.width / 2, frame.y + frame.height - 10};
    const Point high{low.x, frame.y + kHeaderHeight + 10};
    checkListShowsRows(tour, grid);
    for (int pull = 0; pull < kPullTries && grid.pagePosition() == 0; ++pull) {
        tour.host.drag(low, high, 24);
        tour.runUntil(kSettleSeconds * 2, [&] { return grid.pagePosition() != 0; });
    }
    const StepOutcome shown = tour.awaitData(
        kSettleSeconds * 3, [&] { return grid.pagePosition() == StockListView::kRowsPerPage; });
    settle(tour, kSettleSeconds * 2);
    return shown;
}

// A tap on the first row makes its security the current one and asks for its chart; from the
// chart (once its screen is there) back to the list.
StepOutcome rowOpened(TourContext& tour)
{
    StockListViewController* list = listScreen();
    if (list == nullptr || list->listView().rows().empty())
        return StepOutcome::Failed;
    const std::string code = list->listView().rows().front()->code;
    const Rect frame = onScreen(list->listView());
    tour.host.tap({frame.x + 40, frame.y + kHeaderHeight + kRowHeight / 2.0});
    if (!tour.runUntil(
            kSettleSeconds * 2, [&] { return DataEngine::Instance().security.stk_code == code; }))
        return StepOutcome::Failed;
    settle(tour);
    if (topScreen() != list) {
        tour.host.tap(kNavigationBarLeftButton);
        if (!settleOn(tour, list))
            return StepOutcome::Failed;
    }
    return StepOutcome::Shown;
}

// Back to the securities menu the list was opened from, where the next area starts.
StepOutcome backToMenu(TourContext& tour)
{
    tour.host.tap(kNavigationBarLeftButton);
    return settleOn(
               tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::MarketCategoryMenus).get())
        ? StepOutcome::Shown
        : StepOutcome::Failed;
}

}  // namespace

std::vector<TourStep> quoteListSteps()
{
    return {
        {"quote-list-ranking", ranking, "quote-list.png"},
        {"quote-list-sorted", sortedByPrice},
        {"quote-list-shanghai", shanghaiList},
        {"quote-list-next-page", nextPage},
        {"quote-list-row-opened", rowOpened},
        {"quote-list-closed", backToMenu},
    };
}
