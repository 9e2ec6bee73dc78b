#include "TourNavigation.h"

#include "ChartStage.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/View/HKLineView.h"
#include "Market/View/KLineView.h"

#include <string>

// K-line charts in portrait and landscape, shown on the tour's own stage until a chart screen
// holds them.

namespace {

constexpr const char* kShare = "SH600000";
constexpr const char* kContract = "SCRB2501";
constexpr int8_t kDayCycle = 7;
constexpr int32_t kBarsAsked = 150;

// The security's static record and its day bars, as a chart page asks.
bool fetchDayBars(TourContext& tour, const std::string& code)
{
    const bool arrived = chart_stage::fetch(
        tour,
        [&](DataEngine& engine) {
            engine.requestSecuritySData(code);
            engine.requestKline(code, kDayCycle, 0, kBarsAsked);
        },
        [] {
            const DataEngine& engine = DataEngine::Instance();
            return engine.security.securitystaticlist && engine.kline.stk_kline &&
                !engine.kline.stk_kline->empty();
        });
    if (arrived)
        DataEngine::Instance().security.stk_type =
            DataEngine::Instance().security.securitystaticlist->type;
    return arrived;
}

template <typename Chart> std::shared_ptr<Chart> filledChart(const Rect& frame)
{
    auto chart = std::make_shared<Chart>(frame, nullptr);
    chart->responseKline(nullptr);
    return chart;
}

template <typename Chart> StepOutcome portraitChartOf(TourContext& tour, const std::string& code)
{
    if (!fetchDayBars(tour, code))
        return StepOutcome::Skipped;
    return chart_stage::show(tour, filledChart<Chart>(chart_stage::portraitFrame()));
}

template <typename Chart> StepOutcome landscapeChartOf(TourContext& tour, const std::string& code)
{
    if (!fetchDayBars(tour, code))
        return StepOutcome::Skipped;
    const Size size = chart_stage::landscapeSize();
    return chart_stage::showTurned(tour, filledChart<Chart>({0, 0, size.width, size.height}));
}

StepOutcome shareKLineChart(TourContext& tour)
{
    return portraitChartOf<KLineView>(tour, kShare);
}

StepOutcome shareKLineLandscape(TourContext& tour)
{
    return landscapeChartOf<HKLineView>(tour, kShare);
}

StepOutcome futuresKLineChart(TourContext& tour)
{
    return portraitChartOf<FuturesKLineView>(tour, kContract);
}

StepOutcome futuresKLineLandscape(TourContext& tour)
{
    return landscapeChartOf<HFuturesKLineView>(tour, kContract);
}

}  // namespace

std::vector<TourStep> klineChartSteps()
{
    return {
        {"kline-chart-share", shareKLineChart},
        {"kline-landscape-share", shareKLineLandscape},
        {"kline-chart-futures", futuresKLineChart},
        {"kline-landscape-futures", futuresKLineLandscape},
    };
}
