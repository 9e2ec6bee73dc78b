#include "TourNavigation.h"

#include "ChartStage.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/ViewController/OpenFundMinuteViewController.h"
#include "Market/ViewController/OpenFundNewsListViewController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UITabBar.h"

#include <functional>
#include <string>

// The open-fund chart screen: a fund of the server's fund list opened as the fund list opens it,
// each of its pages chosen by its tab, then its announcements from the menu.

namespace {

using Page = OpenFundMinuteViewController::Page;

constexpr int kFundRows = 20;

OpenFundMinuteViewController* fundChart()
{
    return screenIn<OpenFundMinuteViewController>(ScreenId::FundChart);
}

// From the home screen, with the fund list held: the fund's row made current, the screen opened
// and the trend's group sent, as a tap on the fund's row does.
StepOutcome openFund(TourContext& tour)
{
    const TourSecurity* fund = tour.market.fund(tour);
    if (fund == nullptr)
        return tour.missingData("a fund of the open-fund list");
    DataEngine& engine = DataEngine::Instance();
    const bool held = chart_stage::fetch(
        tour, [](DataEngine& e) { e.requestOpenFundList(0, 0, 0, kFundRows); },
        [&] { return !engine.funds().openfundstocklist.empty(); });
    if (!held)
        return tour.missingData("the open-fund list");
    const auto& rows = engine.funds().openfundstocklist;
    std::size_t row = 0;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (rows[at] && rows[at]->code == fund->code)
            row = at;
    }
    if (!rows[row])
        return StepOutcome::Failed;
    // The fund list screen, when the walk left it on the stack, lets the list go as it leaves.
    const std::string code = rows[row]->code, name = rows[row]->name;
    OrvViewControllerMgr& manager = OrvViewControllerMgr::Instance();
    manager.popToRootView();
    settle(tour);
    engine.openFundOfRow(int32_t(row), code, name);
    manager.switchCurView(ScreenId::FundChart, std::nullopt);
    {
        RequestGroup group(engine, QueueStart::Keep);
        engine.requestOpenFundInfo(code);
        engine.requestOpenFundTrend(code);
    }
    OpenFundMinuteViewController* chart = fundChart();
    if (chart == nullptr || !awaitScreen(tour, chart))
        return StepOutcome::Failed;
    const StepOutcome outcome = tour.awaitData("the trend and figures of the fund " + fund->code,
        kSettleSeconds * 3,
        [&] { return engine.funds().openfund_static && !engine.funds().openfundtrendlist.empty(); },
        {&engine.funds().infoOwner, &engine.funds().trendOwner});
    settle(tour);
    return outcome;
}

// The page's tab tapped, then its answer awaited, whose record `owner` keeps.
StepOutcome tabTo(
    TourContext& tour, Page page, const RecordOwner& owner, const std::function<bool()>& answered)
{
    OpenFundMinuteViewController* chart = fundChart();
    if (!startsOn(tour, chart))
        return StepOutcome::Failed;
    tour.host.render();
    UITabBar& bar = chart->tabBar();
    const Rect item = bar.convertRect(bar.rectForItem(int(page)), nullptr);
    tour.host.tap({item.x + item.width / 2, item.y + item.height / 2});
    if (!tour.runUntil(kSettleSeconds * 2, [&] { return chart->currentPage() == page; }))
        return StepOutcome::Failed;
    const StepOutcome outcome = tour.awaitData(
        "the answer of the fund page tapped", kSettleSeconds * 3, answered, {&owner});
    settle(tour);
    return outcome;
}

// Any overview held will not do: it must be the shown fund's.
StepOutcome overviewPage(TourContext& tour)
{
    return tabTo(tour, Page::Overview, DataEngine::Instance().funds().detailOwner, [] {
        const DataEngine& e = DataEngine::Instance();
        return e.holdsFundPageOf(DataEngine::FundPage::Overview, e.funds().openfund_code);
    });
}

StepOutcome holdingsPage(TourContext& tour)
{
    return tabTo(tour, Page::Holdings, DataEngine::Instance().funds().holdOwner,
        [] { return !DataEngine::Instance().funds().openfundholdlist.empty(); });
}

StepOutcome sharesPage(TourContext& tour)
{
    return tabTo(tour, Page::Shares, DataEngine::Instance().funds().sharesOwner,
        [] { return !DataEngine::Instance().funds().openfundshareslist.empty(); });
}

StepOutcome structurePage(TourContext& tour)
{
    return tabTo(tour, Page::Structure, DataEngine::Instance().funds().structOwner,
        [] { return !DataEngine::Instance().funds().openfundstructlist.empty(); });
}

// "更多" on the bottom tool bar, then the menu's "公告".
StepOutcome announcements(TourContext& tour)
{
    OpenFundMinuteViewController* chart = fundChart();
    if (!startsOn(tour, chart))
        return StepOutcome::Failed;
    tour.host.render();
    const auto& items = chart->bottomBar().items();
    if (items.size() < 5 || items[4]->view() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*items[4]->view()));
    settle(tour);
    tour.host.render();
    const auto& cells = chart->functionMenu()->cellViews();
    const std::size_t button =
        std::size_t(OpenFundMinuteViewController::kAnnouncementsItem) * 2 + 1;
    if (cells.size() <= button)
        return StepOutcome::Failed;
    tour.host.tap(centreOf(*cells[button]));
    auto* news = screenIn<OpenFundNewsListViewController>(ScreenId::FundNewsList);
    if (news == nullptr || !awaitScreen(tour, news))
        return StepOutcome::Failed;
    const DataEngine& engine = DataEngine::Instance();
    const StepOutcome outcome = tour.awaitData("the fund news list", kSettleSeconds * 3,
        [&] {
            return engine.holdsFundPageOf(DataEngine::FundPage::News, engine.funds().openfund_code);
        },
        {&engine.funds().newsOwner});
    settle(tour);
    return outcome;
}

}  // namespace

std::vector<TourStep> fundChartSteps()
{
    return {
        {"fund-chart-trend", openFund},
        {"fund-chart-overview", overviewPage},
        {"fund-chart-holdings", holdingsPage},
        {"fund-chart-shares", sharesPage},
        {"fund-chart-structure", structurePage},
        {"fund-news-list", announcements},
    };
}
