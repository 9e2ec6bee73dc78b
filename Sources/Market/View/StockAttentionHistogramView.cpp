/*
 * Keeps the chart's layout, works out its axis ranges and paints the frame, labels and legend
 * around the bars. The constructor derives the rectangles from the frame once. When data arrives
 * or the window changes, recalculate turns the engine's lists into two attention ranges and a
 * price range, then asks for a redraw. drawRect reads those ranges without working them out again,
 * so changed lists reach the axes through recalculate. Grid, labels and bars share the same
 * rectangles and ranges and have to stay in step.
 */
#include "Market/View/StockAttentionHistogramView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/View/AttentionCharts.h"
#include "Market/View/ChartStrokes.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>
#include <string>

using namespace chart_strokes;
using attention_charts::windowOf;

namespace {

constexpr int kFontSize = 13;
// Also sets the room left below the plot, so a change here moves the plot's bottom edge.
constexpr int kTitleFontSize = 15;
constexpr int kLegendFontSize = 14;
constexpr double kTitleHeight = 40;
constexpr int kPriceLabelWidth = 8;
constexpr int32_t kMaxPriceDigits = 6;

const AttentionState& attentionLists()
{
    return DataEngine::Instance().attention();
}

// The five label tops of an axis column: the top edge, the three quarter lines, the bottom.
std::array<double, 5> labelTops(const Rect& rt, double fontHeight)
{
    // The quarter labels are centred on their lines, while the outer two stay inside the column.
    // With a height of 200 and a font height of 16 the tops lie 0, 42, 92, 142 and 184 below rt.y.
    const double half = fontHeight / 2;
    return {rt.y, rt.y + rt.height / 4 - half, rt.y + rt.height / 2 - half,
        rt.y + 3 * rt.height / 4 - half, rt.y + rt.height - fontHeight};
}

// Five axis values from the top: top, bottom + 3q, + 2q, + q, bottom, q a quarter of the span.
std::array<int64_t, 5> axisValues(int32_t top, int32_t bottom)
{
    // The subtraction is done in 64 bits so that a wide span cannot overflow. The division drops
    // the remainder, which falls to the topmost step: 132 to 72 gives 132, 117, 102, 87, 72, but
    // 10 to 0 gives 10, 6, 4, 2, 0.
    const int64_t quarter = (int64_t(top) - bottom) / 4;
    return {top, bottom + 3 * quarter, bottom + 2 * quarter, bottom + quarter, bottom};
}

}  // namespace

StockAttentionHistogramView::StockAttentionHistogramView(
    const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
    const double width = frame.width;
    const double height = frame.height;
    const double fw = StandardFonts::GetSysFontWidth();
    const double fh = StandardFonts::GetSysFontHeight();
    auto background = std::make_shared<UIImageView>(Rect{0, 0, width, kTitleHeight});
    background->setImage(UIImage::imageNamed("BG_32H.png")->stretchableImage(0, 0));
    lTitleName = std::make_shared<UILabel>(Rect{3, 0, float(0.55 * width - 3), 38});
    lTitleName->setBackgroundColor(UIColor::clear());
    lTitleName->setTextAlignment(TextAlignment::Left);

    // The rectangles build on one another from here, so their order matters: the plot takes its
    // top and height from the left column and its width from the date strip.
    rtTitleName_ = {0, 0, width, kTitleHeight};
    rtTitleNote_ = {0, kTitleHeight, width, float(1.5 * fh)};
    const double plotTop = rtTitleNote_.y + rtTitleNote_.height;
    rtLeftText_ = {0, plotTop, float(3.1 * fw),
        height - plotTop - StandardFonts::GetSysFontHeight2(kTitleFontSize)};
    // The price column reaches a little past the view's right edge, as the labels need.
    rtRightText_ = {float(width - 2.5 * fw), plotTop, float(2.8 * fw), rtLeftText_.height};
    rtTagNote_ = {
        rtLeftText_.width, rtTitleNote_.y + 5, width - rtLeftText_.width, rtTitleNote_.height - 10};
    // The plot's width subtracts the full price column, although that column overhangs the view.
    // With a width of 320 and fw 10, the plot runs from 31 to 292 and the price column starts at
    // 295.
    rtBottomText_ = {rtLeftText_.width, height - fh, width - rtLeftText_.width - rtRightText_.width,
        rtLeftText_.height};
    rtHistogram_ = {rtLeftText_.width, rtLeftText_.y, rtBottomText_.width, rtLeftText_.height};

    setBackgroundColor(UIColor::clear());
    addSubview(background);
    addSubview(lTitleName);
}

StockAttentionHistogramView::~StockAttentionHistogramView() = default;

// Both lists share one axis, so their bars can be compared by height. The wider of the two ranges
// wins at either end.
int32_t StockAttentionHistogramView::attentionTop() const
{
    return std::max(attention_.top, plateAttention_.top);
}

// A list that has had no records since the last clear still holds 0 here, which pulls the shared
// bottom down to 0.
int32_t StockAttentionHistogramView::attentionBottom() const
{
    return std::min(attention_.bottom, plateAttention_.bottom);
}

// Scans the shown window for one field, chosen by member pointer, so that attention and price
// follow the same rules.
StockAttentionHistogramView::Range StockAttentionHistogramView::widenedRange(
    const Trend& trend, int32_t AttentionTrendListItem::*field, Range held) const
{
    const auto days = windowOf(trend, dspType_);
    // With nothing to measure the caller's present range stands, so an empty answer does not
    // collapse an axis already shown.
    if (days.empty() || days.front() == nullptr) {
        return held;
    }
    // The window's first record seeds both ends, though its value gets no bar. A 0 there keeps the
    // bottom at 0, as no positive value is lower.
    int64_t top = (*days.front()).*field;
    int64_t bottom = trend.size() < 2 ? 0 : top;
    for (const auto& day : days) {
        // A missing record counts as 0 and is passed over like other values not above 0, so a gap
        // in the data does not drag the bottom down.
        const int64_t value = day != nullptr ? (*day).*field : 0;
        if (value > 0) {
            top = std::max(top, value);
            bottom = std::min(bottom, value);
        }
    }
    // Clamped before the cast, because converting a double outside the int32_t range is undefined.
    // A top of 2000000000 would scale to 2200000000 and is held at INT32_MAX.
    auto scaled = [](int64_t value, double factor) {
        return int32_t(std::clamp<double>(double(value) * factor, INT32_MIN, INT32_MAX));
    };
    // The margin keeps the extreme values off the plot's edges: values from 80 to 120 give an axis
    // from 72 to 132.
    return {scaled(top, 1.1), scaled(bottom, 0.9)};
}

void StockAttentionHistogramView::recalculate()
{
    const auto& lists = attentionLists();
    plateAttention_ = widenedRange(
        lists.plantAttentionTrendList, &AttentionTrendListItem::attention, plateAttention_);
    attention_ =
        widenedRange(lists.stockAttentionTrendList, &AttentionTrendListItem::attention, attention_);
    // The price range comes from the stock's list alone, since the curve shows no sector price.
    // The two price fields go in as the held range, so an empty list leaves them unchanged.
    const Range price = widenedRange(lists.stockAttentionTrendList, &AttentionTrendListItem::price,
        {pricemaxvalue_, priceminvalue_});
    pricemaxvalue_ = price.top;
    priceminvalue_ = price.bottom;
    setNeedsDisplay();
}

void StockAttentionHistogramView::setDspType(int32_t type)
{
    // Has to be set before recalculate, which picks its window by this value.
    dspType_ = type;
    recalculate();
}

// The argument is ignored; the new records are read from the engine's lists.
void StockAttentionHistogramView::responseAttentionTrendStock(const void*)
{
    recalculate();
}

void StockAttentionHistogramView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    engine.forgetAttentionTrends();
    // The ranges need zeroing by hand: widenedRange returns the held range for an empty list, so
    // the old axes would otherwise outlive their records.
    attention_ = plateAttention_ = {};
    pricemaxvalue_ = priceminvalue_ = 0;
    setNeedsDisplay();
}

void StockAttentionHistogramView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    // The grid goes down first so that the bars and the curve are painted over it.
    drawAsix(context, rtHistogram_);
    lTitleName->setTextColor(UIColor::white());
    lTitleName->setFont(UIFont::boldSystem(kTitleFontSize));
    lTitleName->setText("个股关注度趋势图");
    drawTitleNote(rtTitleNote_);
    drawTagNote(context, rtTagNote_);
    drawHistogram(context, rtHistogram_);
    drawLeftText(rtLeftText_);
    drawRightText(rtRightText_);
}

void StockAttentionHistogramView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const Rect box{rt.x + 1, rt.y + 1, rt.width - 2, rt.height - 2};
    Gdip::drawRect2(context, box, attention_charts::kGrid, 1);
    // The dashes divide the inset box while the labels divide the full rectangle, so the two
    // differ by half a pixel at most.
    for (int k = 1; k <= 3; ++k) {
        const double y = box.y + k * box.height / 4;
        drawDashSegment(context, {box.x, y}, {box.x + box.width, y}, attention_charts::kGrid);
    }
}

void StockAttentionHistogramView::drawTitleNote(const Rect& rt) const
{
    const Rect inner{rt.x + 1, rt.y, rt.width - 2, rt.height};
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    Gdip::drawStringInRect2(style, "关注度", inner, TextAlignment::Left, UIColor::white());
    Gdip::drawStringInRect2(style, "股价(元)", inner, TextAlignment::Right, UIColor::white());
}

void StockAttentionHistogramView::drawTagNote(GraphicsContext* context, const Rect& rt) const
{
    const double fw = StandardFonts::GetSysFontWidth();
    const double fh = StandardFonts::GetSysFontHeight();
    struct Cell {
        double x;
        const char* text;
        Color colour;
    };
    // The cells stand by the strip's width alone: price, stock, sector from the left.
    const Cell price{rt.width - 9 * fw - 30, "价格", attention_charts::kPrice};
    // Each cell is three characters wide with a gap of 10 between neighbours. For a strip width of
    // 289 and fw 10 the cells start at 169, 209 and 249.
    const Cell stock{rt.width - 6 * fw - 20, "个股", attention_charts::kStock};
    const Cell sector{rt.width - 3 * fw - 10, "板块", attention_charts::kSector};
    auto swatch = [&](const Cell& cell) { return Rect{cell.x + 3, rt.y + 3, fh - 6, fh - 6}; };
    for (const Cell* cell : {&stock, &sector}) {
        // The same two colours as the bars' gradient, so the swatch matches what it explains; the
        // price swatch is flat like its curve.
        const Color gradient[] = {cell->colour, attention_charts::kBarFoot};
        Gdip::fillGradientRect(context, swatch(*cell), gradient, 2);
    }
    Gdip::fillRect(context, swatch(price), price.colour);
    const Gdip::TextStyle style{.fontSize = kLegendFontSize, .verticallyCentred = true};
    for (const Cell* cell : {&sector, &stock, &price}) {
        Gdip::drawStringInRect2(style, cell->text, {cell->x, rt.y, 3 * fw, rt.height},
            TextAlignment::Right, cell->colour);
    }
}

void StockAttentionHistogramView::drawLeftText(const Rect& rt) const
{
    const double fh = StandardFonts::GetSysFontHeight();
    const auto tops = labelTops(rt, fh);
    const auto values = axisValues(attentionTop(), attentionBottom());
    for (size_t i = 0; i < values.size(); ++i) {
        // The top label alone is not centred, so it starts at the upper edge of its box.
        const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = i != 0};
        Gdip::drawStringInRect2(style, std::to_string(values[i]), {rt.x, tops[i], rt.width - 2, fh},
            TextAlignment::Right, UIColor::white());
    }
}

void StockAttentionHistogramView::drawRightText(const Rect& rt) const
{
    const double fh = StandardFonts::GetSysFontHeight();
    // The digit count comes from the server: no price has more than a handful.
    const int digits = std::clamp(attentionLists().attenBitStock, 0, kMaxPriceDigits);
    const auto tops = labelTops(rt, fh);
    const auto values = axisValues(pricemaxvalue_, priceminvalue_);
    for (size_t i = 0; i < values.size(); ++i) {
        // The cast loses nothing, as the five values lie between two int32_t ends.
        std::string text = Util::FormatPrice(int32_t(values[i]), kPriceLabelWidth, digits);
        // The formatter writes "--" for 0; a zero bottom under a real top reads as a zero.
        if (i + 1 == values.size() && priceminvalue_ == 0 && pricemaxvalue_ != 0) {
            // Two digits give "0.00". When both ends are 0 there is no real axis, and the
            // formatter's own text stays.
            text = digits <= 0 ? "0" : "0." + std::string(size_t(digits), '0');
        }
        const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = i != 0};
        Gdip::drawStringInRect2(style, text, {rt.x - 2, tops[i], rt.width + 1, fh},
            TextAlignment::Left, UIColor::white());
    }
}
