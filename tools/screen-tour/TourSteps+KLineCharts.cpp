#include "TourNavigation.h"

#include "ChartStage.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/HFuturesKLineView.h"
#include "Market/View/HKLineView.h"
#include "Market/View/KLineView.h"

#include <string>
#include <type_traits>

// K-line charts in portrait and landscape, shown on the tour's own stage until a chart screen
// holds them.

namespace {

constexpr int8_t kDayCycle = 7;
constexpr int32_t kBarsAsked = 150;

// The security's static and dynamic records and its day bars, as a chart page asks. A futures
// contract is made the one shown, as its product row does, so that its chart draws its quote.
bool fetchDayBars(TourContext& tour, const TourSecurity& security, bool contract)
{
    DataEngine& engine = DataEngine::Instance();
    const std::string& code = security.code;
    const bool arrived = chart_stage::fetch(
        tour,
        [&](DataEngine& e) {
            if (contract)
                e.openFuturesContract(code, security.name);
            e.forgetShown({DataEngine::ShownRecord::SecurityDynamic});
            e.requestSecuritySData(code);
            e.requestSecurityDData(code);
            e.requestKline(code, kDayCycle, 0, kBarsAsked);
        },
        [&] {
            return engine.security().securitystaticlist && engine.dynamicOf(code) &&
                engine.kline().stk_kline && !engine.kline().stk_kline->empty();
        },
        {&engine.security().dynamicOwner});
    if (arrived)
        chart_stage::showFetched(security);
    return arrived;
}

// The chart's price range holds the last price the quote answer gave, and the bars the stage
// put into the engine are let go once the picture is taken, so that no chart page of the
// application finds them.
template <typename Chart>
void staged(TourContext& tour, const std::shared_ptr<Chart>& chart, const std::string& code)
{
    checkPriceRange(
        tour, [chart] { return std::pair(chart->minPrice(), chart->maxPrice()); },
        [code] { return securityQuoteLastPrice(code); });
    tour.undoAfterStep.push_back([] { DataEngine::Instance().clearKlineData(); });
}

template <typename Chart> std::shared_ptr<Chart> filledChart(const Rect& frame)
{
    auto chart = std::make_shared<Chart>(frame, nullptr);
    chart->responseKline(nullptr);
    return chart;
}

template <typename Chart>
StepOutcome portraitChartOf(TourContext& tour, const TourSecurity* security)
{
    return tour.with(security, "a row of the list the chart shows", [&](const TourSecurity& shown) {
        if (!fetchDayBars(tour, shown, std::is_base_of_v<FuturesKLineView, Chart>))
            return tour.missingData("the day bars of " + shown.code);
        auto chart = filledChart<Chart>(chart_stage::portraitFrame());
        staged(tour, chart, shown.code);
        return chart_stage::show(tour, chart);
    });
}

template <typename Chart>
StepOutcome landscapeChartOf(TourContext& tour, const TourSecurity* security)
{
    return tour.with(security, "a row of the list the chart shows", [&](const TourSecurity& shown) {
        if (!fetchDayBars(tour, shown, std::is_base_of_v<FuturesKLineView, Chart>))
            return tour.missingData("the day bars of " + shown.code);
        const Size size = chart_stage::landscapeSize();
        auto chart = filledChart<Chart>({0, 0, size.width, size.height});
        staged(tour, chart, shown.code);
        return chart_stage::showTurned(tour, chart);
    });
}

StepOutcome shareKLineChart(TourContext& tour)
{
    return portraitChartOf<KLineView>(tour, tour.market.share(tour));
}

StepOutcome shareKLineLandscape(TourContext& tour)
{
    return landscapeChartOf<HKLineView>(tour, tour.market.share(tour));
}

StepOutcome futuresKLineChart(TourContext& tour)
{
    return portraitChartOf<FuturesKLineView>(tour, tour.market.lastContract());
}

StepOutcome futuresKLineLandscape(TourContext& tour)
{
    return landscapeChartOf<HFuturesKLineView>(tour, tour.market.lastContract());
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
