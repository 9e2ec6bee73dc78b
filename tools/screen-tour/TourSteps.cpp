#include "Tour.h"

#include "ChartStage.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/AttenPlateMinView.h"
#include "Market/View/FuturesMinuteFullScreen.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/MinuteFullScreenView.h"
#include "Market/View/MinuteView.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Market/View/StockAttentionHistogramView.h"
#include "UIKit/UINavigationController.h"

// The path through the application. A screen added to the application adds its steps here,
// reached by taps, drags and typing from the step before.

namespace {

constexpr double kStartupSeconds = 20;
constexpr double kSettleSeconds = 1;
constexpr Point kFrontPageRight{290, 250};
constexpr Point kFrontPageLeft{30, 250};
// The toolbar's first ("首页") and last ("更多") items on a 320 x 480 screen.
constexpr Point kHomeToolbarItem{26, 460};
constexpr Point kMoreToolbarItem{285, 460};

int homePage()
{
    return DataEngine::Instance().screens.nMainScreenPageNumber;
}

StepOutcome startup(TourContext&)
{
    return StepOutcome::Shown;
}

StepOutcome home(TourContext& tour)
{
    if (!tour.runUntil(kStartupSeconds, [&] { return tour.delegate.isWelcomeRemoved(); }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

StepOutcome iconGrid(TourContext& tour)
{
    tour.host.drag(kFrontPageRight, kFrontPageLeft, 8);
    return tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 1; }) ? StepOutcome::Shown
                                                                               : StepOutcome::Failed;
}

StepOutcome backToFrontPage(TourContext& tour)
{
    tour.host.tap(kHomeToolbarItem);
    if (!tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 0; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

UIViewController* topScreen()
{
    return OrvViewControllerMgr::Instance().topScreen();
}

// "更多" raises the home menu; its third cell, "快捷设置", opens the editor.
StepOutcome buttonEditor(TourContext& tour)
{
    auto* home = dynamic_cast<OrvMainScreenController*>(
        OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get());
    if (home == nullptr || home->functionMenu() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    tour.runUntil(kSettleSeconds, [] { return false; });
    const UIView& menu = *home->functionMenu();
    const Rect frame = menu.convertRect(menu.bounds(), nullptr);
    tour.host.tap({frame.x + frame.width * 5 / 6, frame.y + frame.height / 2});
    const UIViewController* editor = OrvViewControllerMgr::Instance().screenAt(ScreenId::HomeButtonEditor).get();
    if (!tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == editor; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

// ---- Time-share charts, shown on the tour's own stage until a chart screen holds them ----

constexpr const char* kShare = "SH600000";
constexpr const char* kIndex = "SH000001";

// The current security's static and dynamic records and minute trend, as a chart page asks.
bool fetchMinuteTrend(TourContext& tour, const std::string& code)
{
    const bool arrived = chart_stage::fetch(
        tour,
        [&](DataEngine& engine) {
            engine.requestSecuritySData(code);
            engine.requestDynamic(code);
            engine.requestMinute(code);
        },
        [] {
            const auto& security = DataEngine::Instance().security;
            return security.securitystaticlist && security.stk_dynamic && security.stk_minute;
        });
    if (arrived)
        DataEngine::Instance().security.stk_type = DataEngine::Instance().security.securitystaticlist->type;
    return arrived;
}

template <typename Chart> std::shared_ptr<Chart> filledChart(const Rect& frame)
{
    auto chart = std::make_shared<Chart>(frame, nullptr);
    chart->reCalcData();
    return chart;
}

StepOutcome minuteChartOf(TourContext& tour, const std::string& code)
{
    if (!fetchMinuteTrend(tour, code))
        return StepOutcome::Skipped;
    return chart_stage::show(tour, filledChart<MinuteView>(chart_stage::portraitFrame()));
}

StepOutcome shareMinuteChart(TourContext& tour)
{
    return minuteChartOf(tour, kShare);
}

StepOutcome indexMinuteChart(TourContext& tour)
{
    return minuteChartOf(tour, kIndex);
}

StepOutcome level2MinuteChart(TourContext& tour)
{
    if (!fetchMinuteTrend(tour, kShare))
        return StepOutcome::Skipped;
    auto chart = filledChart<Level2MinView>(chart_stage::portraitFrame());
    const bool arrived = chart_stage::fetch(
        tour, [](DataEngine& engine) { engine.requestLevel2MinDDX(kShare); },
        [&] { return !chart->isBusy(); });
    if (!arrived)
        return StepOutcome::Skipped;
    return chart_stage::show(tour, chart);
}

StepOutcome landscapeMinuteChart(TourContext& tour)
{
    if (!fetchMinuteTrend(tour, kShare))
        return StepOutcome::Skipped;
    const Size size = chart_stage::landscapeSize();
    return chart_stage::showTurned(tour, filledChart<MinuteFullScreenView>({0, 0, size.width, size.height}));
}

constexpr const char* kContract = "SCRB2501";

// The contract's static and dynamic records and minute values, as the futures chart page asks.
bool fetchFuturesMinutes(TourContext& tour)
{
    return chart_stage::fetch(
        tour,
        [](DataEngine& engine) {
            engine.requestSecuritySData(kContract);
            engine.requestSecurityDData(kContract);
            engine.requestSecurityMinValue(kContract, 0);
        },
        [] {
            const DataEngine& engine = DataEngine::Instance();
            return engine.security.securitystaticlist && engine.security.securitydynamiclist
                   && engine.futures.securityminvallist;
        });
}

StepOutcome futuresMinuteChart(TourContext& tour)
{
    if (!fetchFuturesMinutes(tour))
        return StepOutcome::Skipped;
    return chart_stage::show(tour, filledChart<FuturesMinuteView>(chart_stage::portraitFrame()));
}

StepOutcome futuresLandscapeChart(TourContext& tour)
{
    if (!fetchFuturesMinutes(tour))
        return StepOutcome::Skipped;
    const Size size = chart_stage::landscapeSize();
    return chart_stage::showTurned(tour, filledChart<FuturesMinuteFullScreen>({0, 0, size.width, size.height}));
}

StepOutcome openFundTrendChart(TourContext& tour)
{
    constexpr const char* kFund = "OF160105";
    const bool arrived = chart_stage::fetch(
        tour,
        [](DataEngine& engine) {
            engine.requestOpenFundInfo(kFund);
            engine.requestOpenFundTrend(kFund);
        },
        [] {
            const DataEngine& engine = DataEngine::Instance();
            return engine.funds.openfund_static && !engine.funds.openfundtrendlist.empty();
        });
    if (!arrived)
        return StepOutcome::Skipped;
    auto chart = std::make_shared<OpenFundMinuteView>(chart_stage::portraitFrame(), nullptr);
    chart->responseOpenFundTrend(nullptr);
    return chart_stage::show(tour, chart);
}

// The sector's list first, then the stock's, 26 days each, as the attention screen asks.
StepOutcome attentionCharts(TourContext& tour)
{
    constexpr uint16_t kDays = 26;
    const bool arrived = chart_stage::fetch(
        tour,
        [](DataEngine& engine) {
            engine.attention.stockAttentionTrendList.clear();
            engine.attention.plantAttentionTrendList.clear();
            engine.requestAttentionTrendPlate(kShare, kDays, false);
            engine.requestAttentionTrendStock(kShare, kDays, false);
        },
        [] {
            const auto& attention = DataEngine::Instance().attention;
            return !attention.stockAttentionTrendList.empty() && !attention.plantAttentionTrendList.empty();
        });
    if (!arrived)
        return StepOutcome::Skipped;
    // As the attention screen stacks them: the comparison over the histogram.
    const Rect frame = chart_stage::portraitFrame();
    const double comparisonHeight = frame.height * 0.4;
    auto comparison = std::make_shared<AttenPlateMinView>(Rect{frame.x, frame.y, frame.width, comparisonHeight}, nullptr);
    comparison->setDspType(kDays);
    auto histogram = std::make_shared<StockAttentionHistogramView>(
        Rect{frame.x, frame.y + comparisonHeight, frame.width, frame.height - comparisonHeight}, nullptr);
    histogram->setDspType(kDays);
    auto pair = std::make_shared<UIView>(frame);
    pair->addSubview(comparison);
    pair->addSubview(histogram);
    return chart_stage::show(tour, pair);
}

// ---- End of the time-share charts ----

} // namespace

const std::vector<TourStep>& tourSteps()
{
    static const std::vector<TourStep> steps = {
        {"startup", startup},
        {"home", home},
        {"icon-grid", iconGrid},
        {"home-again", backToFrontPage},
        {"button-editor", buttonEditor},
        {"minute-chart-share", shareMinuteChart},
        {"minute-chart-index", indexMinuteChart},
        {"minute-chart-level2", level2MinuteChart},
        {"minute-chart-landscape", landscapeMinuteChart},
        {"futures-minute-chart", futuresMinuteChart},
        {"futures-minute-landscape", futuresLandscapeChart},
        {"open-fund-trend", openFundTrendChart},
        {"attention-charts", attentionCharts},
    };
    return steps;
}
