#include "Market/View/KLineView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityStatic.h"

#include <algorithm>

namespace {

constexpr int32_t kMostBarsPerStep = 150;
// Newer series values are asked this far past the newest shown bar, so a few steps forward
// find them held.
constexpr int32_t kNewerSeriesLead = 50;

int32_t heldBars(const DataEngine& engine)
{
    return engine.kline().stk_kline ? static_cast<int32_t>(engine.kline().stk_kline->size()) : 0;
}

// The money-flow series' older values, from the oldest held; false for another indicator.
bool askOlderMoneyFlow(DataEngine& engine, int32_t tech, int32_t count)
{
    const auto& series = engine.barSeries();
    switch (tech) {
    case KLineChartView::DDX: engine.requestMargLevel2DDX(series.ddxBeginDate, count); return true;
    case KLineChartView::DDY: engine.requestMargLevel2DDY(series.ddyBeginDate, count); return true;
    case KLineChartView::DDZ: engine.requestMargLevel2DDZ(series.ddzBeginDate, count); return true;
    default: return false;
    }
}

}  // namespace

// The older bars, then the shown Level-2 series from the oldest value held: a zoom out asks no
// capital line and the buy/sell points afresh for every held bar.
void KLineView::askOlderForZoom(int32_t count)
{
    DataEngine& engine = DataEngine::Instance();
    if (const int32_t bars = olderBarsAllowed(count); bars > 0)
        engine.requestMargKline(0, bars);
    if (askOlderMoneyFlow(engine, m_seltech, count) || m_seltech != BS)
        return;
    const SecurityStatic* shown = engine.security().securitystaticlist.get();
    if (const int32_t held = heldBars(engine);
        held > 0 && shown != nullptr && engine.kline().klineCode == shown->code)
        engine.requestBSPoint(shown->code, 0, held);
}

// Two screens of older bars (at most 150) while fewer are held than the window wants, and the
// shown series' older values whether or not bars were asked for.
void KLineView::askOlderForStepBack(const StepBack& step)
{
    DataEngine& engine = DataEngine::Instance();
    const int32_t count = std::min(2 * step.drawn, kMostBarsPerStep);
    if (heldBars(engine) < step.need && count > 0) {
        if (const int32_t bars = olderBarsAllowed(count); bars > 0)
            engine.requestMargKline(0, bars);
    }
    if (askOlderMoneyFlow(engine, m_seltech, count))
        return;
    if (m_seltech == SUPL)
        engine.requestMargCapitalLine(engine.barSeries().capLineBeginDate, count);
    else if (m_seltech == BS)
        engine.requestMargeBSPoint(engine.barSeries().bsInfoBeginDate, count, 0);
}

// The shown series up to a bar 50 past the newest shown one (the newest bar at the right
// edge), each only when its values end before that bar.
void KLineView::askNewerSeries(int32_t moved)
{
    DataEngine& engine = DataEngine::Instance();
    const KLineArray& bars = *engine.kline().stk_kline;
    if (bars.empty())
        return;
    const auto held = static_cast<int32_t>(bars.size());
    const int32_t reference =
        offset() == 0 ? held - 1 : std::clamp(held - offset() - 1 + kNewerSeriesLead, 0, held - 1);
    const int32_t date = bars[static_cast<size_t>(reference)].date;
    const int32_t len = moved + kNewerSeriesLead;
    using Series = BarSeriesState;
    struct NewerValues {
        int32_t tech;
        int32_t Series::*endDate;
        void (*ask)(DataEngine&, int32_t date, int32_t len);
    };
    static constexpr NewerValues kSeries[] = {
        {DDX, &Series::ddxEndDate,
            [](DataEngine& e, int32_t d, int32_t n) { e.requestMargLevel2DDX(d, n); }},
        {DDY, &Series::ddyEndDate,
            [](DataEngine& e, int32_t d, int32_t n) { e.requestMargLevel2DDY(d, n); }},
        {DDZ, &Series::ddzEndDate,
            [](DataEngine& e, int32_t d, int32_t n) { e.requestMargLevel2DDZ(d, n); }},
        {SUPL, &Series::capLineEndDate,
            [](DataEngine& e, int32_t d, int32_t n) { e.requestMargCapitalLine(d, n); }},
        {BS, &Series::bsInfoEndDate,
            [](DataEngine& e, int32_t d, int32_t n) { e.requestMargeBSPoint(d, n, 1); }},
    };
    for (const NewerValues& values : kSeries)
        if (values.tech == m_seltech && engine.barSeries().*values.endDate < date)
            values.ask(engine, date, len);
}
