/*
 * Builds views and screens that have to be set up by hand and puts each on display. A step that
 * shows server data first has it fetched into the shared DataEngine and reports it missing if it
 * does not arrive. Only then is the view created, so the step itself calls the reload or response
 * method that an arriving answer would otherwise lead to. The remaining steps use fixed texts or a
 * sample number. Bare views go through chart_stage::show, whole controllers through pushScreen.
 */
#include "TourNavigation.h"

#include "ChartStage.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Foundation/FixedText.h"
#include "Market/CustomClasses/ScrollListViewEx.h"
#include "Market/CustomClasses/ScrollTextViewWithNoBG.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/MainPageSelfSelListView.h"
#include "Market/ViewController/BindPhoneOKController.h"
#include "Market/View/OpenFundNewsContentView.h"
#include "Market/ViewController/OpenFundNewsContentViewController.h"
#include "Protocol/QuoteList.h"
#include "Trade/ViewController/WTTitleViewController.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"

#include <memory>

// The views and screens no screen of the application reaches yet, shown on the tour's own stage
// or pushed as a screen, so they can be looked at.

namespace {

constexpr uint16_t kHomeFieldMask = 17;
// The ticker's fade-in takes a second and a half.
constexpr double kFadeSeconds = 2;

StepOutcome homeOwnStockGrid(TourContext& tour)
{
    DataEngine& engine = DataEngine::Instance();
    // Without own stocks there is nothing to ask quotes for, so the step counts as skipped, not as
    // failed or missing data.
    if (engine.settings().selfselstocklist.empty())
        return StepOutcome::Skipped;
    const bool arrived = chart_stage::fetch(
        tour,
        [](DataEngine& e) {
            e.requestSelfStockList(
                QuoteList::kOwnStocks, 0, kHomeFieldMask, MainPageSelfSelListView::kHomeRows);
        },
        [] { return !DataEngine::Instance().quoteLists().mainpageselfselstocklist.empty(); });
    if (!arrived)
        return tour.missingData("the own stocks' home quotes");
    // The home screen it is meant for owns it, made to take the answer as if it showed it.
    auto* home = screenIn<ViewBaseController>(ScreenId::Home);
    if (home == nullptr)
        return StepOutcome::Failed;
    auto grid = std::make_shared<MainPageSelfSelListView>(chart_stage::portraitFrame(), home);
    // The list's rectangle and the two flags are set before the reload, so that the reload already
    // finds them in place.
    grid->setRtList(grid->frame());
    grid->isShowSelfSelList = true;
    home->isForceViewUpdate = true;
    grid->reloadTableViewData();
    return chart_stage::show(tour, grid);
}

// The plain ticker is meant for a light band: it is shown on one.
StepOutcome plainTicker(TourContext& tour)
{
    if (!chart_stage::fetch(
            tour, [](DataEngine& e) { e.requestScrollWml(); },
            [] { return !DataEngine::Instance().serviceTexts().scrolldata.empty(); }))
        return tour.missingData("the scrolling messages");
    auto band = std::make_shared<UIView>(chart_stage::portraitFrame());
    band->setBackgroundColor(UIColor{0.93f, 0.93f, 0.93f, 1});
    auto ticker = std::make_shared<ScrollTextViewWithNoBG>(Rect{0, 200, 320, 28}, nullptr);
    band->addSubview(ticker);
    // The messages arrived before this ticker existed, so it has to be told of them by hand.
    ticker->responseScrollWML(nullptr);
    const StepOutcome shown = chart_stage::show(tour, band);
    // Two seconds outlast the fade of one and a half, so the text is fully visible when the step
    // ends. The outcome was taken before this wait and tells only whether the band was shown.
    settle(tour, kFadeSeconds);
    return shown;
}

StepOutcome tradeTitle(TourContext& tour)
{
    // The controller is a local that ends with this step; only its view goes into the bar, held
    // through a shared pointer.
    WTTitleViewController title("委托交易");
    auto bar = std::make_shared<UIView>(Rect{0, 0, 320, 44});
    bar->setBackgroundColor(UIColor{0.2f, 0.2f, 0.2f, 1});
    const std::shared_ptr<UIView> titleView = title.view();
    // Centred in the bar: 115 plus half of 90 is 160, the middle of 320.
    titleView->setFrame({115, 0, 90, 44});
    bar->addSubview(titleView);
    return chart_stage::show(tour, bar);
}

StepOutcome listWithEnds(TourContext& tour)
{
    auto list = std::make_shared<ScrollListViewEx>(chart_stage::portraitFrame());
    list->setRowSize({320, 40});
    list->setRowCount(8);
    // Both ends get their texts and the spinner directly, so they can be seen without a real pull
    // or a page being loaded. The eight rows of 40 take up 320 points.
    list->headerLabel().setText("下拉可以刷新");
    list->footerLabel().setText("正在载入更多...");
    list->footerSpinner().startAnimating();
    return chart_stage::show(tour, list);
}

// A screen pushed over the one before, with the navigation bar the stage hid shown again.
StepOutcome pushScreen(TourContext& tour, const std::shared_ptr<UIViewController>& screen)
{
    UINavigationController* navigation = tour.delegate.navigationController();
    navigation->setNavigationBarHidden(false);
    // Pushed without animation. Nothing here pops the screen again, so a later push goes on top of
    // it.
    navigation->pushViewController(screen, false);
    return settleOn(tour, screen.get()) ? StepOutcome::Shown : StepOutcome::Failed;
}

StepOutcome fundTextPage(TourContext& tour)
{
    const TourSecurity* fund = tour.market.fund(tour);
    if (fund == nullptr)
        return tour.missingData("a fund of the open-fund list");
    // A copy, so that the code used after the fetch does not depend on the fund pointer still
    // being valid.
    const std::string code = fund->code;
    if (!chart_stage::fetch(
            tour, [&code](DataEngine& e) { e.requestOpenFundDetail(code); },
            [] { return !DataEngine::Instance().funds().openfunddetail.empty(); }))
        return tour.missingData("the fund overview");
    auto screen = std::make_shared<OpenFundNewsContentViewController>();
    const StepOutcome shown = pushScreen(tour, screen);
    // The page is filled only after the push has settled. It is told which fund to show before it
    // is handed the response, and the step's outcome remains that of the push.
    screen->contentView().showFund(code);
    screen->contentView().responseOpenFundDetail(nullptr);
    settle(tour);
    return shown;
}

// An account with a bound number, as the screen is meant to be shown for.
StepOutcome boundPhone(TourContext& tour)
{
    DataEngine& engine = DataEngine::Instance();
    // A sample number is stored only when the account has none, so a number already bound is left
    // alone. The stored one stays in the engine after the step.
    if (fixedTextView(engine.account().reg_mobilephone).empty())
        engine.keepBoundNumber("13912345678");
    return pushScreen(tour, std::make_shared<BindPhoneOKController>());
}

}  // namespace

std::vector<TourStep> unreachedViewSteps()
{
    // The four staged views come first and the two pushed screens last, as pushing brings the
    // navigation bar back. No step names another as its condition, because each builds its own
    // view and fetches its own data.
    return {
        {"home-own-stock-grid", homeOwnStockGrid},
        {"plain-ticker", plainTicker},
        {"trade-title", tradeTitle},
        {"list-with-ends", listWithEnds},
        {"fund-text-page", fundTextPage},
        {"bound-phone", boundPhone},
    };
}
