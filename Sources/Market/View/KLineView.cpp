#include "Market/View/KLineView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/View/AverageLines.h"
#include "Market/View/ExRightsWalk.h"
#include "Util/Gdip.h"

KLineView::KLineView(const Rect& frame, ViewBaseController* controller) : KLineChartView(frame, controller) {}

bool KLineView::showsExRightsPrices() const
{
    const DataEngine& engine = DataEngine::Instance();
    return exRightsApply(m_selcycle, engine.marks.stockERType, engine.security.stk_type);
}

KLineChartView::Prices KLineView::pricesOf(const KLineItem& bar) const
{
    if (!showsExRightsPrices())
        return KLineChartView::pricesOf(bar);
    return {bar.eropen, bar.erhigh, bar.erlow, bar.erclose};
}

// Every bar is adjusted, those scrolled out of sight too: the indicators read them all.
void KLineView::writeExRightsPrices()
{
    DataEngine& engine = DataEngine::Instance();
    ::writeExRightsPrices(*engine.kline.stk_kline, engine.marks.stockERList, engine.marks.stockERType);
}

void KLineView::responseKline(const void*)
{
    DataEngine& engine = DataEngine::Instance();
    if (!engine.kline.stk_kline || engine.kline.stk_kline->empty())
        return;
    if (showsExRightsPrices())
        writeExRightsPrices();
    engine._calcKTech(m_selcycle);
    refreshWindow();
}

void KLineView::responseStockEXRight(const void*)
{
    DataEngine& engine = DataEngine::Instance();
    if (showsExRightsPrices() && engine.kline.stk_kline) {
        writeExRightsPrices();
        engine._calcKTech(m_selcycle);
    }
    refreshWindow();
}

void KLineView::reset(bool restoreTechAndCycle)
{
    KLineChartView::reset(restoreTechAndCycle);
    setNeedsDisplay();
}

void KLineView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    engine.marks.stockERList.clear();
    engine.barSeries.strBSInfo.clear();
    engine.resetBarSeriesRanges();
    engine.barSeries.requestDate = 0;
    KLineChartView::clearViewData();
}

void KLineView::setDspWidthInKlineTopRect(int32_t width)
{
    setTopTextWidth(width);
}

// A grey mark at the foot of each day bar of a stock dated on an ex-rights record.
void KLineView::drawBarMarks(GraphicsContext& context, const AxisBand& band) const
{
    const DataEngine& engine = DataEngine::Instance();
    if (m_selcycle != Day || engine.security.stk_type != 1 || engine.marks.stockERList.empty())
        return;
    const KLineArray& bars = *engine.kline.stk_kline;
    const auto paneLeft = static_cast<int32_t>(rtKLine().x);
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    for (int32_t k = 0; k < window().drawn; ++k) {
        const int32_t date = bars[static_cast<size_t>(window().first + k)].date;
        for (const auto& record : engine.marks.stockERList) {
            if (record && record->date == date) {
                const int32_t x = window().slotLeft(k, paneLeft, itemWidth());
                drawExRightTag(context, {x + itemWidth() / 2 - 3.0, band.bottom - 7.0, 8, 8},
                               engine.marks.stockERType, grey);
                break;
            }
        }
    }
}

void KLineView::drawExRightTag(GraphicsContext& context, const Rect& r, int32_t mode, const Color& colour)
{
    Point points[3];
    switch (static_cast<ExRightsMode>(mode)) {
    case ExRightsMode::Forward:
        points[0] = {r.x, r.y + r.height / 2}, points[1] = {r.x + r.width, r.y + r.height},
        points[2] = {r.x + r.width, r.y};
        break;
    case ExRightsMode::Backward:
        points[0] = {r.x + r.width, r.y + r.height / 2}, points[1] = {r.x, r.y + r.height}, points[2] = {r.x, r.y};
        break;
    case ExRightsMode::Unadjusted:
        points[0] = {r.x + r.width / 2, r.y}, points[1] = {r.x, r.y + r.height},
        points[2] = {r.x + r.width, r.y + r.height};
        break;
    default: return;
    }
    Gdip::fillPolygon(&context, points, 3, colour);
}

void KLineView::drawTopStripRule(GraphicsContext& context) const
{
    const Rect& strip = rtTopText();
    const Point points[] = {{strip.x, strip.y + 1}, {strip.x + strip.width, strip.y + 1}};
    Gdip::drawLine(&context, points, 2, Color{0.188f, 0.188f, 0.188f, 1}, 1);
}
