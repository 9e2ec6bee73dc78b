#include "TourNavigation.h"

#include "ChartStage.h"
#include "ShownSecurity.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/AttenPlateMinView.h"
#include "Market/View/FuturesMinuteFullScreen.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/MinuteFullScreenView.h"
#include "Market/View/MinuteView.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Market/View/StockAttentionHistogramView.h"

#include <cstdint>
#include <string>
#include <utility>

// Time-share charts, shown on the tour's own stage until a chart screen holds them.

namespace {

// The security's static and dynamic records and minute trend, as a chart page asks; those of the
// security shown before are let go, so that only the answers satisfy the wait. The security
// becomes the one shown, whose trend the charts draw.
bool fetchMinuteTrend(TourContext& tour, const TourSecurity& security)
{
    const bool arrived = chart_stage::fetch(
        tour,
        [&](DataEngine& engine) {
            engine.forgetShown(
                {DataEngine::ShownRecord::Quote, DataEngine::ShownRecord::MinuteTrend});
            engine.requestSecuritySData(security.code);
            engine.requestDynamic(security.code);
            engine.requestMinute(security.code);
        },
        [&security] {
            const DataEngine& engine = DataEngine::Instance();
            return engine.security().securitystaticlist && engine.security().stk_dynamic &&
                engine.minuteTrendOf(security.code) != nullptr;
        });
    if (arrived)
        chart_stage::showFetched(security);
    return arrived;
}

// The lowest and highest price a chart draws, and the last price of its quote answer.
std::pair<int32_t, int32_t> drawnRange(const MinuteView& chart)
{
    return {chart.priceminvalue(), chart.prciemaxvalue()};
}

std::pair<int32_t, int32_t> drawnRange(const FuturesMinuteView& chart)
{
    return {chart.priceminvalue(), chart.pricemaxvalue()};
}

std::optional<int32_t> lastPrice(const MinuteView&)
{
    return dynamicLastPrice();
}

std::optional<int32_t> lastPrice(const FuturesMinuteView&)
{
    return securityQuoteLastPrice(DataEngine::Instance().futuresProducts().productCode);
}

// A time-share chart over the engine's records, whose picture must show its price line and the
// last price.
template <typename Chart> std::shared_ptr<Chart> filledChart(TourContext& tour, const Rect& frame)
{
    auto chart = std::make_shared<Chart>(frame, nullptr);
    chart->reCalcData();
    chart_stage::checkDataLine(tour, chart);
    checkPriceRange(
        tour, [chart] { return drawnRange(*chart); }, [chart] { return lastPrice(*chart); });
    return chart;
}

StepOutcome minuteChartOf(TourContext& tour, const TourSecurity* security)
{
    return tour.with(security, "a row of the list the chart shows", [&](const TourSecurity& shown) {
        if (!fetchMinuteTrend(tour, shown))
            return tour.missingData("the minute trend of " + shown.code);
        return chart_stage::show(tour, filledChart<MinuteView>(tour, chart_stage::portraitFrame()));
    });
}

StepOutcome shareMinuteChart(TourContext& tour)
{
    return minuteChartOf(tour, tour.market.share(tour));
}

StepOutcome indexMinuteChart(TourContext& tour)
{
    return minuteChartOf(tour, tour.market.index(tour));
}

// The DDX minutes of the share, drawn in the chart's Level-2 pane: an empty answer is no data.
StepOutcome level2MinuteChart(TourContext& tour)
{
    return tour.with(
        tour.market.share(tour), "a share of the A-share list", [&](const TourSecurity& share) {
            if (!fetchMinuteTrend(tour, share))
                return tour.missingData("the minute trend of " + share.code);
            const ShownSecurity shown(share);
            auto chart = filledChart<Level2MinView>(tour, chart_stage::portraitFrame());
            const Level2State& level2 = DataEngine::Instance().level2();
            const bool arrived = chart_stage::fetch(
                tour,
                [&](DataEngine& engine) {
                    engine.forgetLevel2MinuteSeries();
                    engine.requestLevel2MinDDX(share.code);
                },
                [&] { return !chart->isBusy() && !level2.minddx_ddx.empty(); }, {&level2.ddxOwner});
            if (!arrived)
                return tour.missingData("the Level-2 DDX minutes of " + share.code);
            return chart_stage::show(tour, chart);
        });
}

StepOutcome landscapeMinuteChart(TourContext& tour)
{
    return tour.with(
        tour.market.share(tour), "a share of the A-share list", [&](const TourSecurity& share) {
            if (!fetchMinuteTrend(tour, share))
                return tour.missingData("the minute trend of " + share.code);
            const Size size = chart_stage::landscapeSize();
            return chart_stage::showTurned(
                tour, filledChart<MinuteFullScreenView>(tour, {0, 0, size.width, size.height}));
        });
}

// The contract's static and dynamic records and minute values, as the futures chart page asks.
// The contract made the one shown, as its product row does, so its chart draws its records.
bool fetchFuturesMinutes(TourContext& tour, const TourSecurity& contract)
{
    return chart_stage::fetch(
        tour,
        [&](DataEngine& engine) {
            engine.openFuturesContract(contract.code, contract.name);
            engine.forgetShown(
                {DataEngine::ShownRecord::SecurityDynamic, DataEngine::ShownRecord::MinuteValues});
            engine.requestSecuritySData(contract.code);
            engine.requestSecurityDData(contract.code);
            engine.requestSecurityMinValue(contract.code, 0);
        },
        [&contract] {
            const DataEngine& engine = DataEngine::Instance();
            return engine.security().securitystaticlist && engine.dynamicOf(contract.code) &&
                holdsMinuteValuesOf(contract.code);
        },
        {&DataEngine::Instance().ticks().minuteValuesOwner,
            &DataEngine::Instance().security().dynamicOwner});
}

StepOutcome futuresMinuteChart(TourContext& tour)
{
    return tour.with(tour.market.lastContract(), "a contract of the futures product list",
        [&](const TourSecurity& contract) {
            if (!fetchFuturesMinutes(tour, contract))
                return tour.missingData("the minute values of " + contract.code);
            return chart_stage::show(
                tour, filledChart<FuturesMinuteView>(tour, chart_stage::portraitFrame()));
        });
}

StepOutcome futuresLandscapeChart(TourContext& tour)
{
    return tour.with(tour.market.lastContract(), "a contract of the futures product list",
        [&](const TourSecurity& contract) {
            if (!fetchFuturesMinutes(tour, contract))
                return tour.missingData("the minute values of " + contract.code);
            const Size size = chart_stage::landscapeSize();
            return chart_stage::showTurned(
                tour, filledChart<FuturesMinuteFullScreen>(tour, {0, 0, size.width, size.height}));
        });
}

// The fund opened as a tap on its row opens it, the first of the open-fund list: the chart draws
// the trend of the fund it shows, and only once the answers of that fund came.
StepOutcome openFundTrendChart(TourContext& tour)
{
    constexpr int32_t kFirstRow = 0;
    return tour.with(
        tour.market.fund(tour), "a fund of the open-fund list", [&](const TourSecurity& fund) {
            const FundState& funds = DataEngine::Instance().funds();
            const bool arrived = chart_stage::fetch(
                tour,
                [&](DataEngine& engine) {
                    engine.forgetFundChart();
                    engine.openFundOfRow(kFirstRow, fund.code, fund.name);
                    engine.requestOpenFundInfo(fund.code);
                    engine.requestOpenFundTrend(fund.code);
                },
                [&] { return DataEngine::Instance().holdsFundChartOf(fund.code); },
                {&funds.infoOwner, &funds.trendOwner});
            if (!arrived)
                return tour.missingData("the trend and figures of the fund " + fund.code);
            auto chart =
                std::make_shared<OpenFundMinuteView>(chart_stage::portraitFrame(), nullptr);
            chart->responseOpenFundTrend(nullptr);
            chart_stage::checkDataLine(tour, chart);
            return chart_stage::show(tour, chart);
        });
}

// The sector's list first, then the stock's, 26 days each, as the attention screen asks.
StepOutcome attentionChartsOf(TourContext& tour, const std::string& share)
{
    constexpr uint16_t kDays = 26;
    const AttentionState& attention = DataEngine::Instance().attention();
    const bool arrived = chart_stage::fetch(
        tour,
        [&](DataEngine& engine) {
            engine.forgetAttentionTrends();
            engine.requestAttentionTrendPlate(share, kDays, false);
            engine.requestAttentionTrendStock(share, kDays, false);
        },
        [&attention] {
            return !attention.stockAttentionTrendList.empty() &&
                !attention.plantAttentionTrendList.empty();
        },
        {&attention.stockOwner, &attention.sectorOwner});
    if (!arrived)
        return tour.missingData("the attention trends of " + share);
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

StepOutcome attentionCharts(TourContext& tour)
{
    return tour.with(
        tour.market.share(tour), "a share of the A-share list", [&](const TourSecurity& share) {
            const ShownSecurity shown(share);
            return attentionChartsOf(tour, share.code);
        });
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
