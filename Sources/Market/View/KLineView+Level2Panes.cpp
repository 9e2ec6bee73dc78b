#include "Market/View/KLineView.h"

#include "Market/DataProvider/BSItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/View/AverageLines.h"
#include "Market/CustomClasses/Gdip.h"

#include <algorithm>
#include <cmath>

namespace {

// A capital-line value this close to 0 was never sent.
constexpr float kAbsentCapital = 0.0000001f;
// The capital line keeps this many points clear of the pane's edges; its change ticks are at
// most as tall.
constexpr int32_t kCapitalInset = 8;
const Color kCapitalLineColour{0.961, 0.576, 0, 1};

bool capitalPresent(float value)
{
    return value > kAbsentCapital || value < -kAbsentCapital;
}

// The largest and smallest of the values taken; both stay at their far starts until one is.
struct Extremes {
    float max = -99999, min = 99999;
    bool any = false;
    void take(float value)
    {
        max = std::max(max, value);
        min = std::min(min, value);
        any = true;
    }
};

// The larger the change, the wider its tick.
float tickWidth(float change)
{
    const float size = std::fabs(change);
    if (size < 0.5f)
        return 0.5f;
    if (change >= 2 || change <= -2)
        return 2;
    // A change of exactly -1 counts with the smaller ones, a change of exactly +1 with the larger.
    if (change >= 1 || change < -1)
        return 1.5f;
    return 1;
}

void strokeSegment(GraphicsContext& context, Point from, Point to, const Color& colour, float width)
{
    const Point points[] = {from, to};
    Gdip::drawCurveLine(&context, points, 2, colour, width, true);
}

}  // namespace

void KLineView::drawSeriesPane(GraphicsContext& context, const AxisBand& band) const
{
    switch (m_seltech) {
    case DDX: drawFlowHistogram(context, band, &KLineItem::ddxvalue); return;
    case DDY: drawFlowHistogram(context, band, &KLineItem::ddyvalue); return;
    case DDZ: drawFlowLine(context, band); return;
    case SUPL: drawCapitalLine(context, band); return;
    case BS: drawBSText(context); return;
    default: return;
    }
}

template <typename Take> void KLineView::forEachWindowBar(Take take) const
{
    const KLineArray& bars = *DataEngine::Instance().kline().stk_kline;
    for (int32_t k = 0; k < window().drawn; ++k)
        take(k, bars[static_cast<size_t>(window().first + k)]);
}

// Bars from a zero line placed so that the larger extreme just fills its side of the pane:
// all-positive values stand on a line near the bottom, all-negative ones hang from one near
// the top.
void KLineView::drawFlowHistogram(
    GraphicsContext& context, const AxisBand& band, float KLineItem::*field) const
{
    Extremes range;
    forEachWindowBar([&](int32_t, const KLineItem& bar) { range.take(bar.*field); });
    const float span = std::fabs(range.max) + std::fabs(range.min);
    const float extreme = std::fabs(range.max) > std::fabs(range.min) ? range.max : range.min;
    if (extreme == 0)
        return;
    drawTechText(m_seltech, range.max, range.min);
    const AxisBand heights{span, 0, band.top, band.bottom};
    const int32_t zeroHeight = band.bottom - heights.rowOf(std::fabs(extreme));
    const int32_t zero = extreme >= 0 ? band.top + zeroHeight : band.bottom - zeroHeight;
    SegmentPath rising, falling;
    forEachWindowBar([&](int32_t k, const KLineItem& bar) {
        const float value = bar.*field;
        const int32_t height = band.bottom - heights.rowOf(std::fabs(value));
        const int32_t left =
            KLineWindow::centre(window().slotLeft(k, paneLeft(), itemWidth()), itemWidth()) -
            ksize() / 2 - 1;
        const double top = value >= 0 ? zero - height : zero;
        (value >= 0 ? rising : falling)
            .addRect({static_cast<double>(left), top, ksize() + 1.0, static_cast<double>(height)});
    });
    rising.fill(context, namedColor("clrRise"));
    falling.fill(context, namedColor("clrkfall"));
}

// A line on a range symmetric about zero, joining the slots' left edges.
void KLineView::drawFlowLine(GraphicsContext& context, const AxisBand& band) const
{
    Extremes range;
    forEachWindowBar([&](int32_t, const KLineItem& bar) { range.take(bar.ddzvalue); });
    const float reach = std::max(std::fabs(range.max), std::fabs(range.min));
    if (reach == 0)
        return;
    drawTechText(DDZ, reach, -reach);
    const AxisBand scale{reach, -reach, band.top, band.bottom};
    SegmentPath line;
    Point previous;
    forEachWindowBar([&](int32_t k, const KLineItem& bar) {
        const Point point{static_cast<double>(window().slotLeft(k, paneLeft(), itemWidth())),
            static_cast<double>(scale.rowOf(bar.ddzvalue))};
        if (k > 0 && previous.x != 0)
            line.addSegment(previous, point);
        previous = point;
    });
    line.stroke(context, namedColor("clrPriceLine"), true);
}

// The capital line through the bars that have a value (gaps are bridged), each step with a
// tick up or down as tall and wide as the change is large.
void KLineView::drawCapitalLine(GraphicsContext& context, const AxisBand& band) const
{
    Extremes range;
    forEachWindowBar([&](int32_t, const KLineItem& bar) {
        if (capitalPresent(bar.suplvalue))
            range.take(bar.suplvalue);
    });
    // No value in the window: the labels show the walk's starting extremes and no line follows.
    drawTechText(SUPL, range.max, range.min);
    if (!range.any)
        return;
    const AxisBand rows{
        range.max, range.min, band.top + kCapitalInset, band.bottom - kCapitalInset};
    const float half = std::fabs(range.max - (range.max + range.min) * 0.5f);
    const int32_t centreOffset = static_cast<int32_t>(itemWidth() * 0.5 + 1);
    const KLineItem* last = nullptr;
    Point lastPoint;
    forEachWindowBar([&](int32_t k, const KLineItem& bar) {
        if (!capitalPresent(bar.suplvalue))
            return;
        const int32_t y = rows.rowOf(bar.suplvalue);
        const Point point{
            static_cast<double>(window().slotLeft(k, paneLeft(), itemWidth()) + centreOffset),
            static_cast<double>(y)};
        if (last != nullptr && lastPoint.x != 0) {
            const Point segment[] = {
                {lastPoint.x, static_cast<double>(rows.rowOf(last->suplvalue))}, point};
            Gdip::drawLine(&context, segment, 2, kCapitalLineColour, 1);
            const float change = bar.suplvalue - last->suplvalue;
            const AxisBand ticks{half, 0, y - kCapitalInset, y};
            const int32_t height = y - ticks.rowOf(std::fabs(change));
            if (change > 0)
                strokeSegment(context, point,
                    {point.x, static_cast<double>(std::max(y - height, band.top - 1))},
                    namedColor("clrRise"), tickWidth(change));
            else if (change < 0)
                strokeSegment(context, point,
                    {point.x, static_cast<double>(std::min(y + height, band.bottom + 1))},
                    namedColor("clrkfall"), tickWidth(change));
        }
        last = &bar;
        lastPoint = point;
    });
}

// The advice of the bar under the cursor, or of the newest bar; a bar without advice leaves
// the last advice shown.
void KLineView::drawBSText(GraphicsContext& context) const
{
    const Rect& pane = rtTech();
    const Rect text{pane.x + 1, pane.y + 1, pane.width - 2, pane.height - 2};
    Gdip::fillRect(&context, text, namedColor("clrBK"));
    DataEngine& engine = DataEngine::Instance();
    const KLineArray& bars = *engine.kline().stk_kline;
    std::optional<size_t> index = selectedBar();
    if (selpos() == -1)
        index = bars.size() - 1;
    if (!index)
        return;
    if (const auto& advice = bars[*index].bsitem)
        engine.rememberBuySellAdvice(advice->getBSString());
    if (!engine.barSeries().strBSInfo.empty())
        Gdip::drawStringInRectEx({.fontSize = topTextFont()}, engine.barSeries().strBSInfo, text,
            TextAlignment::Left, LineBreakMode::WordWrap, namedColor("clrWhiteText"));
}
