#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/StockListView.h"
#include "Market/ViewController/DecisionMakingTVController.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/StockListViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UITableView.h"

#include <set>
#include <string>

// The quote lists: the A-share ranking from the securities menu the home screen's first button
// opens, a column sorted, the Shanghai list's next page pulled in, a row opened, the Shenzhen
// list.

namespace {

constexpr int kRankingMenuRow = 3;     // "沪深股市" in the securities menu
constexpr int kShanghaiStripItem = 3;  // "上证Ａ股" in the ranking's strip
constexpr int kShenzhenStripItem = 4;  // "深证Ａ股", a list shorter than a page here
constexpr int kShanghaiList = 11;
constexpr int kShenzhenList = 21;
constexpr int kPriceColumn = 1;  // "最新", sort id 4
constexpr int kPriceSort = 4;
constexpr int kHeaderHeight = 35;
constexpr double kWindowWidth = 320;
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
    return tour.awaitData(
        "the ranking list", kSettleSeconds * 5, [&] { return !list->listView().rows().empty(); });
}

// A tap on the price column's header asks for the list in price order.
StepOutcome sortedByPrice(TourContext& tour)
{
    StockListViewController* list = listScreen();
    if (!startsOn(tour, list))
        return StepOutcome::Failed;
    const StockListView& grid = list->listView();
    const Rect frame = onScreen(grid);
    const double column = grid.getcolWidth(-1);
    tour.host.tap({frame.x + grid.firstColumnWidth() + (kPriceColumn - 0.5) * column,
        frame.y + kHeaderHeight / 2.0});
    checkListShowsRows(tour, grid);
    return tour.awaitData("the ranking list sorted by price", kSettleSeconds * 5,
        [&] { return grid.sortId() == kPriceSort && !grid.rows().empty(); });
}

// A list of the strip, once it holds rows.
StepOutcome stripList(TourContext& tour, int item, int listId)
{
    StockListViewController* list = listScreen();
    if (!startsOn(tour, list) || list->marketStrip().itemButtons().size() <= std::size_t(item))
        return StepOutcome::Failed;
    // An item beyond the window's edge is dragged into sight first.
    const UIView& button = *list->marketStrip().itemButtons()[std::size_t(item)];
    const Point at = centreOf(button);
    if (at.x > kWindowWidth - button.bounds().width / 2) {
        tour.host.drag(
            {at.x - button.bounds().width, at.y}, {at.x - 2.5 * button.bounds().width, at.y}, 8);
        settle(tour);
    }
    tour.host.tap(centreOf(button));
    const StockListView& grid = list->listView();
    checkListShowsRows(tour, grid);
    const StepOutcome shown = tour.awaitData("the rows of the strip item's list",
        kSettleSeconds * 5, [&] { return grid.listId() == listId && grid.rowCount() > 0; });
    settle(tour);
    return shown;
}

// The strip's Shanghai A-shares, whose second page (when it has one) the next step turns to.
StepOutcome shanghaiList(TourContext& tour)
{
    return stripList(tour, kShanghaiStripItem, kShanghaiList);
}

// The strip's Shenzhen A-shares.
StepOutcome shenzhenList(TourContext& tour)
{
    return stripList(tour, kShenzhenStripItem, kShenzhenList);
}

// Drags up through the rows until the pull past their end turns the page.
StepOutcome nextPage(TourContext& tour)
{
    StockListViewController* list = listScreen();
    if (!startsOn(tour, list))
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
    const StepOutcome shown = tour.awaitData("a second page of the list", kSettleSeconds * 3,
        [&] { return grid.pagePosition() == StockListView::kRowsPerPage; });
    settle(tour, kSettleSeconds * 2);
    return shown;
}

// A tap on the first row shown makes its security the current one and asks for its chart; from
// the chart (once its screen is there) back to the list. The rows may have been dragged up by a
// pull that turned no page (the list had one), so the row is any of the list's.
StepOutcome rowOpened(TourContext& tour)
{
    StockListViewController* list = listScreen();
    if (list == nullptr || list->listView().rows().empty())
        return StepOutcome::Failed;
    std::set<std::string> codes;
    for (const auto& row : list->listView().rows())
        codes.insert(row->code);
    const std::string before = DataEngine::Instance().security().stk_code;
    const Rect frame = onScreen(list->listView());
    tour.host.tap({frame.x + 40, frame.y + kHeaderHeight + kRowHeight / 2.0});
    const bool opened = tour.runUntil(kSettleSeconds * 2, [&] {
        const std::string& code = DataEngine::Instance().security().stk_code;
        return codes.count(code) > 0 && (code != before || topScreen() != list);
    });
    if (!opened)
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
        {"quote-list-shenzhen", shenzhenList},
        {"quote-list-closed", backToMenu},
    };
}
