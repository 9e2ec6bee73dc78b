/*
 * Adapts the base K-line chart to stocks and indexes: it chooses between raw and ex-rights prices,
 * handles the engine's answers and draws marks over the candles. The bars live in the shared
 * DataEngine. An answer first has the adjusted prices written into them, then runs _calcKTech,
 * then refreshes the window; drawing reads the same bars through pricesOf and so relies on that
 * order.
 */
#include "Market/View/KLineView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/AverageLines.h"
#include "Market/DataProvider/KLine/ExRightsWalk.h"
#include "Market/DataProvider/BSItem.h"
#include "Market/CustomClasses/ViewOperation.h"
#include "UIKit/UITouch.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

// The day bars the tool bar loads; a decision series asked with them covers as many days.
constexpr int32_t kDayBarsLoaded = 150;

}  // namespace

KLineView::KLineView(const Rect& frame, ViewBaseController* controller)
    : KLineChartView(frame, controller)
{
}

// Worked out afresh on each call, so a change of cycle, adjustment mode or security type counts
// from the next call. The adjusted fields must have been written by then, since pricesOf reads
// them as they stand.
bool KLineView::showsExRightsPrices() const
{
    const DataEngine& engine = DataEngine::Instance();
    return exRightsApply(m_selcycle, engine.marks().stockERType, engine.security().stk_type);
}

KLineChartView::Prices KLineView::pricesOf(const KLineItem& bar) const
{
    if (!showsExRightsPrices())
        return KLineChartView::pricesOf(bar);
    return {bar.eropen, bar.erhigh, bar.erlow, bar.erclose};
}

void KLineView::responseKline(const void*)
{
    DataEngine& engine = DataEngine::Instance();
    if (!engine.kline().stk_kline || engine.kline().stk_kline->empty())
        return;
    if (showsExRightsPrices())
        engine.writeExRightsPrices();
    engine._calcKTech(m_selcycle);
    // The flag is cleared before asking, so one setReqDecIndex(true) leads to one request. Bars of
    // another cycle leave it set, and it waits for the day bars.
    if (isReqDecIndex_ && m_selcycle == Day) {
        isReqDecIndex_ = false;
        askSeries(m_seltech, kDayBarsLoaded);
    }
    refreshWindow();
}

// The ex-rights answer may come before the bars do; then there is nothing to write into, and
// responseKline does the writing when they arrive. Raw prices do not depend on this answer, so an
// unadjusted display skips the recalculation.
void KLineView::responseStockEXRight(const void*)
{
    DataEngine& engine = DataEngine::Instance();
    if (showsExRightsPrices() && engine.kline().stk_kline) {
        engine.writeExRightsPrices();
        engine._calcKTech(m_selcycle);
    }
    refreshWindow();
}

void KLineView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    KLineChartView::touchesBegan(touches, event);
    // The owner may be absent, and an empty touch set is passed on as a null view.
    if (ViewOperation* owner = m_operation.get())
        owner->onClicked(this, touches.empty() ? nullptr : touches.front()->view());
}

void KLineView::reset(bool restoreTechAndCycle)
{
    KLineChartView::reset(restoreTechAndCycle);
    setNeedsDisplay();
}

void KLineView::clearViewData()
{
    DataEngine::Instance().forgetBarOverlays();
    KLineChartView::clearViewData();
}

void KLineView::setDspWidthInKlineTopRect(int32_t width)
{
    setTopTextWidth(width);
    topStripChanged();
}

// Over the candles: a grey mark at the foot of each day bar of a stock dated on an ex-rights
// record, and while the buy/sell points are shown a "B" or "S" on each bar that has one.
void KLineView::drawBarMarks(GraphicsContext& context, const AxisBand& band) const
{
    const DataEngine& engine = DataEngine::Instance();
    // The records are checked against the code of the held bars, because below they are matched by
    // date alone and another stock's records could mark the wrong bars.
    const bool exRightsMarks = m_selcycle == Day && engine.security().stk_type == 1 &&
        engine.holdsExRightsOf(engine.kline().klineCode);
    const bool pointLetters = m_seltech == BS;
    if (!exRightsMarks && !pointLetters)
        return;
    const KLineArray& bars = *engine.kline().stk_kline;
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    for (int32_t k = 0; k < window().drawn; ++k) {
        const KLineItem& bar = bars[static_cast<size_t>(window().first + k)];
        const int32_t x = window().slotLeft(k, paneLeft(), itemWidth());
        if (pointLetters && bar.bsitem && bar.bsitem->bs)
            drawPointLetter(bar, x, band);
        if (!exRightsMarks)
            continue;
        const auto& records = engine.marks().stockERList;
        const bool dated = std::any_of(records.begin(), records.end(),
            [&](const auto& record) { return record && record->date == bar.date; });
        // The tag's box is 8 by 8 points. With a slot at x 100 and an item width of 10 it spans
        // 102 to 110, starting 7 points above the band's bottom and ending 1 below it.
        if (dated)
            drawExRightTag(context, {x + itemWidth() / 2 - 3.0, band.bottom - 7.0, 8, 8},
                engine.marks().stockERType, grey);
    }
}

// "B" from the open down (above the close near the pane's foot), "S" ending at the open.
void KLineView::drawPointLetter(const KLineItem& bar, int32_t x, const AxisBand& band) const
{
    constexpr int kSize = 15;
    const bool buy = bar.bsitem->p1;
    const Prices prices = pricesOf(bar);
    const int32_t yO = band.rowOf(static_cast<float>(prices.open));
    const int32_t yC = band.rowOf(static_cast<float>(prices.close));
    const double height = StandardFonts::GetSysFontHeight2(kSize);
    const double width = itemWidth();
    double top = yO - height;
    // Rows grow downwards. With a height of 18, a bottom of 200 and the open at row 190, a "B"
    // would end at 208, so it moves above the close: a close at row 185 gives a top of 167.
    if (buy)
        top = yO + height > band.bottom ? yC - height : yO;
    const auto left = static_cast<float>(x - (StandardFonts::GetSysFontWidth(kSize) - width) * 0.5);
    Gdip::drawStringInRectEx({.bold = true, .fontSize = kSize, .verticallyCentred = true},
        buy ? "B" : "S", {left, top, width, height}, TextAlignment::Center,
        LineBreakMode::CharacterWrap, namedColor(buy ? "clrText" : "clrFall"));
}

void KLineView::drawExRightTag(
    GraphicsContext& context, const Rect& r, int32_t mode, const Color& colour)
{
    Point points[3];
    // An unknown mode has to return before the fill, since no corners have been set for it. Each
    // case puts the tip first: for a box 8 wide at the origin, Forward has its tip at (0, 4) and
    // its upright edge at x 8.
    switch (static_cast<ExRightsMode>(mode)) {
    case ExRightsMode::Forward:
        points[0] = {r.x, r.y + r.height / 2}, points[1] = {r.x + r.width, r.y + r.height},
        points[2] = {r.x + r.width, r.y};
        break;
    case ExRightsMode::Backward:
        points[0] = {r.x + r.width, r.y + r.height / 2}, points[1] = {r.x, r.y + r.height},
        points[2] = {r.x, r.y};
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
