#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/View/IndexBigView.h"
#include "Market/View/IndexGXListView.h"
#include "Market/View/ProductListView.h"
#include "Market/ViewController/IndexAnalysisViewController.h"
#include "Market/ViewController/ProductListViewController.h"
#include "UIKit/UIActionSheet.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"

// The list screens of futures products and index analysis: the products of the Shanghai market
// from the bottom tool bar's "排行" and its market picker, then the index analysis of the
// Shanghai composite with both its pages.

namespace {

constexpr int kRankingItem = 1;  // "排行" in the bottom tool bar
constexpr int kMostBacks = 8;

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
    const StepOutcome shown =
        tour.awaitData(kSettleSeconds * 5, [&] { return !products->listView().rows().empty(); });
    settle(tour);
    return shown;
}

StepOutcome marketPicker(TourContext& tour)
{
    ProductListViewController* products = productsScreen();
    if (products == nullptr || topScreen() != products)
        return StepOutcome::Failed;
    const Rect segment = products->marketSearchControl().convertRect(
        products->marketSearchControl().bounds(), nullptr);
    tour.host.tap({segment.x + segment.width / 4, segment.y + segment.height / 2});
    if (!tour.runUntil(kSettleSeconds * 2,
            [&] { return products->marketSheet() && products->marketSheet()->isVisible(); }))
        return StepOutcome::Failed;
    settle(tour);
    return StepOutcome::Shown;
}

// "确定" on the untouched wheel: the first market again, from its first class.
StepOutcome marketConfirmed(TourContext& tour)
{
    ProductListViewController* products = productsScreen();
    if (products == nullptr || !products->marketSheet())
        return StepOutcome::Failed;
    for (const auto& item : products->marketSheetBar().items()) {
        if (item->tag() == ProductListViewController::kConfirmItem && !item->title().empty())
            tour.host.tap(centreOf(*item->view()));
    }
    const StepOutcome shown = tour.awaitData(kSettleSeconds * 5, [&] {
        return !products->marketSheet()->isVisible() && !products->listView().rows().empty();
    });
    settle(tour);
    return shown;
}

// No screen of the tour's path offers the index chart's function menu yet: the step opens the
// analysis of the Shanghai composite as that menu does.
StepOutcome indexAnalysis(TourContext& tour)
{
    auto* from = dynamic_cast<ViewBaseController*>(topScreen());
    auto* analysis = screenIn<IndexAnalysisViewController>(ScreenId::IndexAnalysis);
    if (from == nullptr || analysis == nullptr)
        return StepOutcome::Failed;
    DataEngine::Instance().security.stk_code = "SH000001";
    DataEngine::Instance().security.stk_name = "上证指数";
    from->jumpToIndexAnalysis("SH000001");
    if (!settleOn(tour, analysis))
        return StepOutcome::Failed;
    const StepOutcome shown = tour.awaitData(
        kSettleSeconds * 5, [&] { return !analysis->contributionView().rows().empty(); });
    settle(tour);
    return shown;
}

StepOutcome largeOrders(TourContext& tour)
{
    auto* analysis = screenIn<IndexAnalysisViewController>(ScreenId::IndexAnalysis);
    if (analysis == nullptr || topScreen() != analysis)
        return StepOutcome::Failed;
    const Rect pager = analysis->pager().convertRect(analysis->pager().bounds(), nullptr);
    const double y = pager.y + pager.height / 2;
    tour.host.drag({pager.x + 260, y}, {pager.x + 60, y}, 8);
    if (!tour.runUntil(
            kSettleSeconds * 3, [&] { return analysis->pageIndicator().currentPage() == 1; }))
        return StepOutcome::Failed;
    const StepOutcome shown = tour.awaitData(
        kSettleSeconds * 5, [&] { return !analysis->largeOrderView().rows().empty(); });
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
        tour.runUntil(kSettleSeconds, [&] { return topScreen() == menus; });
    }
    return settleOn(tour, menus) ? StepOutcome::Shown : StepOutcome::Failed;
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
    };
}
