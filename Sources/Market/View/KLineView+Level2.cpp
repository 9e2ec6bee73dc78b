/*
 * Switches the tech pane to a Level-2 series, requests its values and reads them back out of the
 * bars. One table pairs each series with its DataEngine request and serves both ddeAction and
 * askSeries; the answers come back through the response handlers to redrawWhenBarsHeld.
 */
#include "Market/View/KLineView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include <iterator>
#include <string_view>

namespace {

constexpr int32_t kSeriesValuesAsked = 50;

using Ask = void (DataEngine::*)(std::string_view, int32_t, int32_t);

// The order matters: ddeAction uses the control's tag as an index, so moving a row changes which
// series a control chooses.
constexpr struct {
    int32_t tech;
    Ask ask;
} kSeries[] = {{KLineChartView::DDX, &DataEngine::requestLevel2DDX},
    {KLineChartView::DDY, &DataEngine::requestLevel2DDY},
    {KLineChartView::DDZ, &DataEngine::requestLevel2DDZ},
    {KLineChartView::SUPL, &DataEngine::requestCapitalLine},
    {KLineChartView::BS, &DataEngine::requestBSPoint}};

}  // namespace

// Tags 0 to 4 choose DDX, DDY, DDZ, the capital line or the buy/sell points, and ask for their
// newest values; the pane shows what is held until the answer comes.
void KLineView::ddeAction(int tag)
{
    if (DataEngine::Instance().security().stk_code.empty())
        return;
    if (tag >= 0 && tag < static_cast<int>(std::size(kSeries))) {
        switchKtech(kSeries[tag].tech);
        askSeries(kSeries[tag].tech, kSeriesValuesAsked);
    }
    setNeedsDisplay();
}

// A tech that is not in the table matches no row and sends nothing, so responseKline can pass
// whichever indicator is selected.
void KLineView::askSeries(int32_t tech, int32_t count) const
{
    DataEngine& engine = DataEngine::Instance();
    const std::string& code = engine.security().stk_code;
    for (const auto& series : kSeries) {
        if (series.tech == tech && !code.empty())
            (engine.*series.ask)(code, 0, count);
    }
}

void KLineView::redrawWhenBarsHeld()
{
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    if (bars && !bars->empty()) {
        setNeedsDisplay();
        bottomStripChanged();
    }
}

// Bars must be held and index must lie below their count, as neither is checked. BS has no case
// here and takes the base class's values.
auto KLineView::techValues(size_t index) const -> std::vector<TechValue>
{
    const KLineItem& bar = (*DataEngine::Instance().kline().stk_kline)[index];
    switch (m_seltech) {
    case DDX: return {{"DDX", bar.getDDXValueString()}};
    case DDY: return {{"DDY", bar.getDDYValueString()}};
    case DDZ: return {{"DDZ", bar.getDDZValueString()}};
    case SUPL: return {{"SUPL", bar.getSuplString()}};
    default: return KLineChartView::techValues(index);
    }
}

std::string KLineView::volumeText(const KLineItem& bar) const
{
    return bar.getVolString();
}
