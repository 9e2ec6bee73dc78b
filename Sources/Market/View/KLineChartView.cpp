#include "Market/View/KLineChartView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/FloatPanel.h"
#include "Market/View/ChartCrossView.h"
#include "Market/View/ChartStripView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/Tech/CBIAS.h"
#include "Market/Tech/CCCI.h"
#include "Market/Tech/CKDJ.h"
#include "Market/Tech/CMA.h"
#include "Market/Tech/CMACD.h"
#include "Market/Tech/CRSI.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int32_t kFontSize = 15;

}  // namespace

KLineChartView::KLineChartView(const Rect& frame, ViewBaseController* controller)
    : GraphicViewBase(frame, controller)
{
    setFontSize(kFontSize);
    setMultipleTouchEnabled(true);  // two fingers pinch the candle width
    layout(frame);
    recomputeWindow();
    crossView_ = std::make_shared<ChartCrossView>(bounds(), "clrCursorBlue");
    addSubview(crossView_);
    topStrip_ = std::make_shared<ChartStripView>(
        Rect{0, 0, frame.width, rtTopText_.y + rtTopText_.height}, [this] {
            const auto& bars = DataEngine::Instance().kline().stk_kline;
            if (bars && !bars->empty())
                drawTopText();
        });
    addSubview(topStrip_);
    bottomStrip_ = std::make_shared<ChartStripView>(bottomStripArea(), [this] {
        const auto& bars = DataEngine::Instance().kline().stk_kline;
        if (bars && !bars->empty())
            drawBottomText();
    });
    addSubview(bottomStrip_);
}

UIView& KLineChartView::topStripView() const
{
    return *topStrip_;
}

UIView& KLineChartView::bottomStripView() const
{
    return *bottomStrip_;
}

// From a little above the strip's top to the view's bottom: the dates' box may reach below the
// strip and a tall glyph a point above it.
Rect KLineChartView::bottomStripArea() const
{
    constexpr double kGlyphOverhang = 3;
    const double top = rtBottomText_.y - kGlyphOverhang;
    return {0, top, bounds().width, bounds().height - top};
}

// The strips take their height from the standard font; the price pane takes seven tenths of
// what is left and the indicator pane, right under it, three tenths.
void KLineChartView::layout(const Rect& frame)
{
    const double fontHeight = StandardFonts::GetSysFontHeight();
    const double fontWidth = StandardFonts::GetSysFontWidth();
    const double width = frame.width;
    const double height = frame.height;
    rtTopText_ = {0, 0, width, fontHeight};
    rtLeftText_ = {0, fontHeight, static_cast<float>(fontWidth * 4.6), height};
    rtBottomText_ = {0, static_cast<float>(height + fontHeight * -1.42), width,
        static_cast<float>(fontHeight * 1.42)};
    const float rest = static_cast<float>(height) - static_cast<float>(rtTopText_.height) -
        static_cast<float>(rtBottomText_.height) - 1.0f;
    const double paneX = rtLeftText_.x + rtLeftText_.width;
    const double paneWidth = width - rtLeftText_.width;
    rtKLine_ = {
        paneX, rtTopText_.y + rtTopText_.height + 1, paneWidth, static_cast<float>(rest * 0.7)};
    rtTech_ = {paneX, rtKLine_.y + rtKLine_.height, paneWidth, static_cast<float>(rest * 0.3)};
}

void KLineChartView::setLayout(const Layout& layout)
{
    rtTopText_ = layout.top;
    rtLeftText_ = layout.left;
    rtBottomText_ = layout.bottom;
    rtKLine_ = layout.price;
    rtTech_ = layout.tech;
    if (bottomStrip_)
        bottomStrip_->setArea(bottomStripArea());
    refreshWindow();
}

std::string KLineChartView::getCycleName() const
{
    switch (m_selcycle) {
    case Min1: return "1分钟";
    case Min5: return "5分钟";
    case Min15: return "15分钟";
    case Min30: return "30分钟";
    case Min60: return "60分钟";
    case Day: return "日K线";
    case Week: return "周K线";
    case Month: return "月K线";
    default: return "";
    }
}

std::string KLineChartView::getTechName() const
{
    static constexpr std::array<const char*, 14> kNames = {"VOL", "MACD", "KDJ", "RSI", "BIAS",
        "CCI", "W&R", "BOLL", "DMA", "DDX", "DDY", "DDZ", "SUPL", "BS"};
    if (m_seltech < VOL || m_seltech > BS)
        return "";
    return kNames[static_cast<size_t>(m_seltech - VOL)];
}

std::optional<std::string> KLineChartView::getTitle() const
{
    const auto& record = DataEngine::Instance().security().securitystaticlist;
    if (!record)
        return std::nullopt;
    return record->getNameString();
}

void KLineChartView::switchKtech(int32_t tech)
{
    m_seltech = tech;
    refreshWindow();
}

void KLineChartView::reset(bool restoreTechAndCycle)
{
    m_ksize = 1;
    m_kItemWidth = m_ksize + 2;
    m_offset = 0;
    m_selpos = -1;
    maxpricevalue = 0;
    minpricevalue = 0;
    if (restoreTechAndCycle) {
        m_seltech = VOL;
        m_selcycle = Day;
    }
    setUserInteractionEnabled(true);
    recomputeWindow();
    isShowCursor(false);
}

// The calculators a chart alone reads go with the bars; the others are replaced by the next
// rebuild, and nothing reads them without bars.
void KLineChartView::clearViewData()
{
    setUserInteractionEnabled(true);
    DataEngine::Instance().forgetShownBars();
    refreshWindow();
}

void KLineChartView::responseKline(const void*)
{
    DataEngine::Instance()._calcKTech(m_selcycle);
    refreshWindow();
}

void KLineChartView::setWindow(int32_t offset, int32_t ksize)
{
    m_offset = std::max(offset, 0);
    m_ksize = std::max(ksize, 1);
    m_kItemWidth = m_ksize + 2;
    refreshWindow();
}

void KLineChartView::refreshWindow()
{
    recomputeWindow();
    setNeedsDisplay();
    cursorMoved();
}

void KLineChartView::recomputeWindow()
{
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    const int32_t held = bars ? static_cast<int32_t>(bars->size()) : 0;
    window_ = KLineWindow::of(held, m_offset, static_cast<float>(rtKLine_.width), m_kItemWidth);
    computePriceRange();
}

KLineChartView::Prices KLineChartView::pricesOf(const KLineItem& bar) const
{
    return {bar.open, bar.high, bar.low, bar.close};
}

// Lows of 0 or below never lower the range; a flat window is widened around its price so the
// candles do not sit on an edge. An empty window keeps the range it had.
void KLineChartView::computePriceRange()
{
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    if (!bars || m_offset >= window_.bars)
        return;
    int32_t hi = -9999999;
    int32_t lo = 9999999;
    for (int32_t i = window_.first; i < window_.first + window_.drawn; ++i) {
        const Prices prices = pricesOf((*bars)[static_cast<size_t>(i)]);
        hi = std::max(hi, prices.high);
        if (prices.low > 0)
            lo = std::min(lo, prices.low);
    }
    if (lo < 0 || lo == 9999999)
        lo = 0;
    if (hi == lo) {
        const double widening = flatRangeWidening();
        hi = static_cast<int32_t>(std::trunc(hi + hi * widening));
        lo = static_cast<int32_t>(std::trunc(lo - lo * widening));
    }
    maxpricevalue = hi;
    minpricevalue = lo;
}

void KLineChartView::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr)
        return;
    // The frame and the grid change only with the layout: their pixels are kept.
    context->drawLayer(frameLayer_, [&](GraphicsContext& layer) { drawAsix(layer, rect); });
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    if (!bars || bars->empty())
        return;
    // Bars changed without an answer reaching this chart (another screen cleared or reloaded
    // them): the window is worked out again rather than read past the bars held.
    if (static_cast<size_t>(window_.bars) != bars->size())
        recomputeWindow();
    setUserInteractionEnabled(true);
    drawKLine(*context);
    drawTech(*context);
    drawLeftText();
}
