#include "TourNavigation.h"

#include "ChartStage.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/AttenPlateMinView.h"
#include "Market/View/FuturesMinuteFullScreen.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/MinuteFullScreenView.h"
#include "Market/View/MinuteView.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Market/View/StockAttentionHistogramView.h"

#include <string>

// Time-share charts, shown on the tour's own stage until a chart screen holds them.

namespace {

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
        DataEngine::Instance().security.stk_type =
            DataEngine::Instance().security.securitystaticlist->type;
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
    return chart_stage::showTurned(
        tour, filledChart<MinuteFullScreenView>({0, 0, size.width, size.height}));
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
            return engine.security.securitystaticlist && engine.security.securitydynamiclist &&
                engine.futures.securityminvallist;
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
    return chart_stage::showTurned(
        tour, filledChart<FuturesMinuteFullScreen>({0, 0, size.width, size.height}));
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
            return !attention.stockAttentionTrendList.empty() &&
                !attention.plantAttentionTrendList.empty();
        });
    if (!arrived)
        return StepOutcome::Skipped;
    // As the attention screen stacks them: the comparison over the histogram.
    const Rect frame = chart_stage::portraitFrame();
    const double comparisonHeight = frame.height * 0.4;
    auto comparison = std::make_shared<AttenPlateMinView>(
        Rect{frame.x, frame.y, frame.width, comparisonHeight}, nullptr);
    comparison->setDspType(kDays);
    auto histogram = std::make_shared<StockAttentionHistogramView>(
        Rect{frame.x, frame.y + comparisonHeight, frame.width, frame.height - comparisonHeight},
        nullptr);
    histogram->setDspType(kDays);
    auto pair = std::make_shared<UIView>(frame);
    pair->addSubview(comparison);
    pair->addSubview(histogram);
    return chart_stage::show(tour, pair);
}

}  // namespace

std::vector<TourStep> chartSteps()
{
    return {
        {"minute-chart-share", shareMinuteChart},
        {"minute-chart-index", indexMinuteChart},
        {"minute-chart-level2", level2MinuteChart},
        {"minute-chart-landscape", landscapeMinuteChart},
        {"futures-minute-chart", futuresMinuteChart},
        {"futures-minute-landscape", futuresLandscapeChart},
        {"open-fund-trend", openFundTrendChart},
        {"attention-charts", attentionCharts},
    };
}
