#include "TourNavigation.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/View/IndexBigView.h"
#include "Market/View/IndexGXListView.h"
#include "Market/View/PlantListView.h"
#include "Market/View/ProductListView.h"
#include "Market/View/StockListView.h"
#include "Market/ViewController/IndexAnalysisViewController.h"
#include "Market/ViewController/PlantListViewController.h"
#include "Market/ViewController/ProductListViewController.h"
#include "Market/ViewController/StockListViewController.h"
#include "UIKit/UIActionSheet.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"

// The list screens of futures products, index analysis and sector members: the products of the
// Shanghai market from the bottom tool bar's "排行", then of every market its picker lists, the
// index analysis of the market's first index with both its pages, then the sector indexes from
// the keypad's "31" and the members of the first sector.

namespace {

constexpr int kRankingItem = 1;  // "排行" in the bottom tool bar
constexpr int kMostBacks = 8;
constexpr const char* kSectorIndexesShortcut = "31";
constexpr int kHeaderHeight = 35;
constexpr int kRowHeight = 40;

// The bottom tool bar of a screen: the one bar of its view with the five items.
UIToolbar* bottomToolbar(UIView& root)
{
    for (const auto& subview : root.subviews()) {
        auto* bar = dynamic_cast<UIToolbar*>(subview.get());
        if (bar != nullptr && bar->items().size() > std::size_t(kRankingItem) && !bar->isHidden())
            return bar;
    }
    return nullptr;
}

ProductListViewController* productsScreen()
{
    return screenIn<ProductListViewController>(ScreenId::FuturesProducts);
}

// The contracts the product list shows are those the futures areas show.
StepOutcome noteContracts(TourContext& tour, StepOutcome shown)
{
    std::vector<TourSecurity> contracts;
    for (const auto& product : DataEngine::Instance().futuresProducts().productlist) {
        if (product)
            contracts.push_back({product->code, product->name});
    }
    if (shown == StepOutcome::Shown)
        tour.market.noteContracts(std::move(contracts));
    return shown;
}

StepOutcome futuresProducts(TourContext& tour)
{
    UIViewController* top = topScreen();
    UIToolbar* bar = top != nullptr && top->isViewLoaded() ? bottomToolbar(*top->view()) : nullptr;
    if (bar == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*bar->items()[kRankingItem]->view()));
    ProductListViewController* products = productsScreen();
    if (products == nullptr || !settleOn(tour, products))
        return StepOutcome::Failed;
    checkListShowsRows(tour, products->listView());
    const StepOutcome shown = tour.awaitData("the futures product list", kSettleSeconds * 5,
        [&] { return !products->listView().rows().empty(); });
    settle(tour);
    return noteContracts(tour, shown);
}

// The market picker opened from the "市场" half of the navigation bar's control.
bool openMarketPicker(TourContext& tour, ProductListViewController& products)
{
    const Rect segment = products.marketSearchControl().convertRect(
        products.marketSearchControl().bounds(), nullptr);
    tour.host.tap({segment.x + segment.width / 4, segment.y + segment.height / 2});
    return tour.runUntil(kSettleSeconds * 2,
        [&] { return products.marketSheet() && products.marketSheet()->isVisible(); });
}

StepOutcome marketPicker(TourContext& tour)
{
    ProductListViewController* products = productsScreen();
    if (!startsOn(tour, products) || !openMarketPicker(tour, *products))
        return StepOutcome::Failed;
    settle(tour);
    return StepOutcome::Shown;
}

// A tap one row below the wheel's middle turns it to the next market.
void turnWheelOneRow(TourContext& tour, const UIPickerView& wheel)
{
    const Rect frame = wheel.convertRect(wheel.bounds(), nullptr);
    tour.host.tap(
        {frame.x + frame.width / 2, frame.y + frame.height / 2 + UIPickerView::kRowHeight});
    settle(tour);
}

// "确定" on the wheel as it stands: the product list of the market picked is asked for, and its
// answer drawn, under that market's name.
StepOutcome confirmMarket(TourContext& tour, ProductListViewController& products)
{
    const DataEngine& engine = DataEngine::Instance();
    const std::string market = products.pickedMarket().value_or("");
    const auto& held = engine.futuresProducts().productlist;
    const std::shared_ptr<ProductListItem> before = held.empty() ? nullptr : held.front();
    for (const auto& item : products.marketSheetBar().items()) {
        if (item->tag() == ProductListViewController::kConfirmItem && !item->title().empty())
            tour.host.tap(centreOf(*item->view()));
    }
    const StepOutcome shown =
        tour.awaitData("the product list of the market " + market, kSettleSeconds * 5, [&] {
            const auto& answered = engine.futuresProducts().productlist;
            const auto& rows = products.listView().rows();
            return !products.marketSheet()->isVisible() &&
                engine.futuresProducts().prodcutListTile == market && !answered.empty() &&
                answered.front() != before && !rows.empty() &&
                rows.front()->code == answered.front()->code;
        });
    settle(tour);
    tour.host.render();
    return shown;
}

// Every market the picker lists is opened in turn, each from its own turn of the wheel; the
// walk ends on "确定" on the untouched wheel: the first market again, from its first class.
StepOutcome marketConfirmed(TourContext& tour)
{
    ProductListViewController* products = productsScreen();
    if (!startsOn(tour, products) || !products->marketSheet())
        return StepOutcome::Failed;
    const std::size_t markets = DataEngine::Instance().futuresProducts().pdtMarketArray.size();
    for (std::size_t market = 1; market < markets; ++market) {
        for (std::size_t turn = 0; turn < market; ++turn)
            turnWheelOneRow(tour, products->marketWheel());
        const StepOutcome shown = confirmMarket(tour, *products);
        if (shown != StepOutcome::Shown)
            return shown;
        if (!openMarketPicker(tour, *products))
            return StepOutcome::Failed;
        // Drawn before the next tap, as the user sees it.
        settle(tour);
        tour.host.render();
    }
    checkListShowsRows(tour, products->listView());
    return noteContracts(tour, confirmMarket(tour, *products));
}

// No screen of the tour's path offers the index chart's function menu yet: the step opens the
// analysis of the market's first index as that menu does.
StepOutcome indexAnalysis(TourContext& tour)
{
    auto* from = dynamic_cast<ViewBaseController*>(topScreen());
    auto* analysis = screenIn<IndexAnalysisViewController>(ScreenId::IndexAnalysis);
    if (from == nullptr || analysis == nullptr)
        return StepOutcome::Failed;
    const TourSecurity* index = tour.market.index(tour);
    if (index == nullptr)
        return tour.missingData("an index of the national index list");
    DataEngine& engine = DataEngine::Instance();
    engine.openSecurity(
        {.code = index->code, .name = index->name, .type = engine.security().stk_type});
    ScreenNavigator::active().jumpToIndexAnalysis(index->code);
    if (!settleOn(tour, analysis))
        return StepOutcome::Failed;
    checkListShowsRows(tour, analysis->contributionView());
    const StepOutcome shown = tour.awaitData("the index contribution list", kSettleSeconds * 5,
        [&] { return !analysis->contributionView().rows().empty(); });
    settle(tour);
    return shown;
}

StepOutcome largeOrders(TourContext& tour)
{
    auto* analysis = screenIn<IndexAnalysisViewController>(ScreenId::IndexAnalysis);
    if (!startsOn(tour, analysis))
        return StepOutcome::Failed;
    const Rect pager = analysis->pager().convertRect(analysis->pager().bounds(), nullptr);
    const double y = pager.y + pager.height / 2;
    tour.host.drag({pager.x + 260, y}, {pager.x + 60, y}, 8);
    if (!tour.runUntil(
            kSettleSeconds * 3, [&] { return analysis->pageIndicator().currentPage() == 1; }))
        return StepOutcome::Failed;
    checkListShowsRows(tour, analysis->largeOrderView());
    const StepOutcome shown = tour.awaitData("the index's large orders", kSettleSeconds * 5,
        [&] { return !analysis->largeOrderView().rows().empty(); });
    settle(tour);
    return shown;
}

// Back to the market menus, where the quote lists left the path.
StepOutcome backToMenus(TourContext& tour)
{
    const UIViewController* menus =
        OrvViewControllerMgr::Instance().screenAt(ScreenId::MarketCategoryMenus).get();
    for (int back = 0; back < kMostBacks && topScreen() != menus; ++back) {
        tour.host.tap(kNavigationBarLeftButton);
        awaitScreen(tour, menus, kSettleSeconds);
    }
    return settleOn(tour, menus) ? StepOutcome::Shown : StepOutcome::Failed;
}

StockListViewController* sectorIndexList()
{
    return screenIn<StockListViewController>(ScreenId::QuoteList);
}

StepOutcome sectorIndexes(TourContext& tour)
{
    if (openKeypadFromHome(tour) != StepOutcome::Shown)
        return StepOutcome::Failed;
    StockListViewController* list = sectorIndexList();
    if (list == nullptr || !typeShortcut(tour, kSectorIndexesShortcut))
        return StepOutcome::Failed;
    if (!settleOn(tour, list))
        return StepOutcome::Failed;
    checkListShowsRows(tour, list->listView());
    const StepOutcome shown = tour.awaitData("the sector index list", kSettleSeconds * 5, [&] {
        const auto& rows = list->listView().rows();
        return !rows.empty() && rows.front()->pid > 0;
    });
    settle(tour);
    return shown;
}

// The first sector's row opens its members under the sector's own row.
StepOutcome sectorMembers(TourContext& tour)
{
    StockListViewController* list = sectorIndexList();
    auto* members = screenIn<PlantListViewController>(ScreenId::SectorList);
    if (members == nullptr || !startsOn(tour, list))
        return StepOutcome::Failed;
    const Rect grid = list->listView().convertRect(list->listView().bounds(), nullptr);
    tour.host.tap({grid.x + 40, grid.y + kHeaderHeight + kRowHeight / 2.0});
    if (!settleOn(tour, members))
        return StepOutcome::Failed;
    checkListShowsRows(tour, members->listView());
    const StepOutcome shown = tour.awaitData("the sector's members", kSettleSeconds * 5,
        [&] { return members->listView().rows().size() > 1; });
    settle(tour);
    return shown;
}

// Back to the sector indexes, one back from the home screen, where the next area starts.
StepOutcome backToSectorIndexes(TourContext& tour)
{
    tour.host.tap(kNavigationBarLeftButton);
    return settleOn(tour, sectorIndexList()) ? StepOutcome::Shown : StepOutcome::Failed;
}

}  // namespace

std::vector<TourStep> listScreenSteps()
{
    return {
        {"futures-products", futuresProducts},
        {"futures-products-market-picker", marketPicker},
        {"futures-products-market-confirmed", marketConfirmed},
        {"index-analysis", indexAnalysis},
        {"index-analysis-large-orders", largeOrders},
        {"list-screens-closed", backToMenus},
        {"sector-indexes", sectorIndexes},
        {"sector-members", sectorMembers},
        {"sector-members-closed", backToSectorIndexes},
    };
}
