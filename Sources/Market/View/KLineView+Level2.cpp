#include "Market/View/KLineView.h"

#include "Market/DataProvider/DataEngine.h"

#include <iterator>
#include <string_view>

namespace {

constexpr int32_t kSeriesValuesAsked = 50;

}  // namespace

// Tags 0 to 4 choose DDX, DDY, DDZ, the capital line or the buy/sell points, and ask for their
// newest values; the pane shows what is held until the answer comes.
void KLineView::ddeAction(int tag)
{
    DataEngine& engine = DataEngine::Instance();
    const std::string& code = engine.security.stk_code;
    if (code.empty())
        return;
    using Ask = void (DataEngine::*)(std::string_view, int32_t, int32_t);
    static constexpr struct {
        int32_t tech;
        Ask ask;
    } kSeries[] = {{DDX, &DataEngine::requestLevel2DDX}, {DDY, &DataEngine::requestLevel2DDY},
        {DDZ, &DataEngine::requestLevel2DDZ}, {SUPL, &DataEngine::requestCapitalLine},
        {BS, &DataEngine::requestBSPoint}};
    if (tag >= 0 && tag < static_cast<int>(std::size(kSeries))) {
        switchKtech(kSeries[tag].tech);
        (engine.*kSeries[tag].ask)(code, 0, kSeriesValuesAsked);
    }
    setNeedsDisplay();
}

void KLineView::redrawWhenBarsHeld()
{
    const auto& bars = DataEngine::Instance().kline.stk_kline;
    if (bars && !bars->empty()) {
        setNeedsDisplay();
        bottomStripChanged();
    }
}

auto KLineView::techValues(size_t index) const -> std::vector<TechValue>
{
    const KLineItem& bar = (*DataEngine::Instance().kline.stk_kline)[index];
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
