/*
 * Paints a two-column panel of labelled figures for the current security. A new quote or a reset
 * only marks the cached values stale and asks for a redraw; the drawing then puts down the frame
 * and labels, formats the figures if they are stale, and reuses the cached texts and colours on
 * later redraws. Labels, values and cells share one index, row * 2 + column, so the three must
 * keep the same row order.
 */
#include "Market/View/PanKouView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/SecurityKind.h"
#include "Util/Util.h"

#include <algorithm>
#include <cstdint>

namespace {

// Stored in left and right pairs: row 5, column 0 is entry 10, "总额:". Moving a pair here means
// moving the matching put() call in formatValues and, where it has one, its row constant.
constexpr std::array<const char*, PanKouView::kRows * 2> kLabels{
    "最新:",
    "均价:",  //
    "涨跌:",
    "涨幅:",  //
    "今开:",
    "昨收:",  //
    "总手:",
    "现手:",  //
    "换手:",
    "振幅:",  //
    "总额:",
    "量比:",  //
    "内盘:",
    "外盘:",  //
    "总市值:",
    "流通:",  //
    "最高:",
    "最低:",  //
    "涨停:",
    "跌停:",
};
// The rows the dashed separators run above.
constexpr std::array<int, 3> kBlockStarts{3, 6, 8};
constexpr int kMarketValueRow = 7;
constexpr int kHighLowRow = 8;
constexpr int kLimitRow = 9;

double fontWidth()
{
    return StandardFonts::GetSysFontWidth(PanKouView::kFontSize);
}
double rowHeight()
{
    return StandardFonts::GetSysFontHeight2(PanKouView::kFontSize);
}

UIColor named(std::string_view key)
{
    return RecordFormat::namedColor(key);
}

// A market value in units of ten thousand: the last price (scaled by the security's digits) times
// a share count, in 64 bits so large caps keep every digit.
int64_t marketValue(int32_t price, int32_t shares, int32_t digits)
{
    // A price of 1234 with 2 digits and 50000 shares gives 61700000 / 1000000 = 61: the division
    // drops the fraction, so a value below one unit comes out as 0.
    int64_t scale = 10000;
    // The clamp treats negative digits as none and stops the scale at 10^13, well inside 64 bits.
    for (int32_t i = 0; i < std::clamp(digits, 0, 9); ++i) {
        scale *= 10;
    }
    return int64_t(price) * int64_t(shares) / scale;
}

}  // namespace

PanKouView::PanKouView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
}

Rect PanKouView::labelCell(double width, int column)
{
    const double fw = fontWidth();
    // One and a half character widths stay free at each side. With a width of 224 and characters 8
    // wide, the cells are 100 wide and start at 12 and 112.
    const double cellWidth = (width - 3 * fw) * 0.5;
    return {1.5 * fw + column * cellWidth, kRowDrop, cellWidth, rowHeight()};
}

Rect PanKouView::valueCell(double width, int column)
{
    const double fw = fontWidth();
    // Each value cell is its half of the panel less five character widths for the label. In a
    // panel 224 wide with characters of 8 it is 60 wide, starting at 40 and 140: the same step of
    // 100 as labelCell, so both columns keep the same gap between label and value.
    const double cellWidth = float((width - 3 * fw) * 0.5 - 5 * fw);
    return {5 * fw + column * (cellWidth + 5 * fw), kRowDrop, cellWidth, rowHeight()};
}

void PanKouView::reset()
{
    isClearData = true;
    // The blank lasts for one drawing only, so the values are marked stale as well; otherwise the
    // drawing after it would bring back the texts cached before the reset.
    valuesStale_ = true;
    setNeedsDisplay();
}

void PanKouView::showHeldRecords()
{
    isClearData = false;
    valuesStale_ = true;
    setNeedsDisplay();
}

void PanKouView::responseDynamic(const void*)
{
    showHeldRecords();
}

void PanKouView::drawRect(const Rect&)
{
    if (GraphicsContext* context = GraphicsContext::current()) {
        const Rect rt = bounds();
        drawAsix(context, rt);
        // Only the figures are held back after a reset; the frame, labels and separators are
        // painted regardless.
        if (!isClearData) {
            drawData(rt);
        }
    }
    isClearData = false;
}

void PanKouView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const UIColor border = named("clrBorder");
    Gdip::drawRect2(context, Rect{rt.x, rt.y + 1, rt.width - 1, rt.height}, border, 1);
    const double fh = rowHeight();
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    const UIColor labelColour = named("clrWhiteText");
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            Rect cell = labelCell(rt.width, column);
            // Added to, not assigned, because labelCell already put the kRowDrop offset in y.
            cell.y += rt.y + row * fh;
            Gdip::drawStringInRect2(style, kLabels[std::size_t(row * 2 + column)], cell,
                TextAlignment::Left, labelColour);
        }
    }
    for (int row : kBlockStarts) {
        // With rows 20 high, the separator of row 3 lies 61 below the top of the view, where the
        // first three rows end.
        const double y = rt.y + 1 + row * fh;
        const Point line[2] = {{rt.x, y}, {rt.x + rt.width - 1, y}};
        Gdip::drawDashLine(context, line, 2, border, 1.0f);
    }
}

void PanKouView::drawData(const Rect& rt)
{
    // Formatting happens here and not when the quote arrives, so several quotes between two
    // drawings cost one pass. Anything that changes what the panel shows must set valuesStale_, or
    // the old texts stay.
    if (valuesStale_) {
        values_ = formatValues();
        valuesStale_ = false;
    }
    const double fh = rowHeight();
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            const Value& value = values_[std::size_t(row * 2 + column)];
            Rect cell = valueCell(rt.width, column);
            cell.y += rt.y + row * fh;
            Gdip::drawStringInRect2(style, value.text, cell, TextAlignment::Left, value.colour);
        }
    }
}

PanKouView::Values PanKouView::formatValues()
{
    // Cells that no put() below reaches keep a default Value, as the quote rows do while the
    // engine holds no quote.
    Values values;
    const auto put = [&](int row, Value left, Value right) {
        values[std::size_t(row * 2)] = std::move(left);
        values[std::size_t(row * 2 + 1)] = std::move(right);
    };
    DataEngine& engine = DataEngine::Instance();
    const auto& security = engine.security().securitystaticlist;
    // Without the static record the security counts as no index, so with a quote its market value
    // row is filled by the branch for shares.
    const bool isIndex = security && securityKind(security->type) == SecurityKind::Index;

    if (const auto& quote = engine.security().stk_dynamic) {
        Stkdynamic& q = *quote;
        put(0, {q.getNewPriceString(), q.getNewPriceColor()},
            {q.getAvePriceString(), q.getAvePriceColor()});
        put(1, {q.getZDString(), q.getZDColor()}, {q.getZFString(), q.getZFColor()});
        put(2, {q.getOpenString(), q.getOpenColor()},
            {q.getLastCloseString(), q.getLastCloseColor()});
        put(3, {q.getVolString(), q.getVolColor()}, {q.getXSString(), q.getXSColor()});
        put(4, {q.getHSString(), q.getHSColor()}, {q.getZFFString(), q.getZFFColor()});
        put(5, {q.getAmountString(), q.getAmountColor()}, {q.getLBString(), q.getLBColor()});
        put(6, {q.getInnerVolString(), q.getInnerVOlColor()},
            {q.getOutVolString(), q.getOutVolColor()});
        if (!isIndex) {
            // A missing static record gives zero shares, and both cells then show "--" instead of
            // a number.
            const int32_t total = security ? security->totalequity : 0;
            const int32_t tradable = security ? security->yposition : 0;
            const int32_t digits = engine.getSecurityBit();
            const int64_t totalValue = marketValue(q.newprice, total, digits);
            const int64_t tradableValue = marketValue(q.newprice, tradable, digits);
            put(kMarketValueRow, {total != 0 ? std::to_string(totalValue) : "--", q.getLBColor()},
                {tradableValue != 0 ? std::to_string(tradableValue) : "--", q.getLBColor()});
        }
        put(kHighLowRow, {q.getHighString(), q.getHighColor()},
            {q.getLowString(), q.getLowColor()});
    }
    // Kept outside the quote block because an index takes this row from the updowninfo record,
    // which can be shown even when there is no quote.
    if (isIndex) {
        if (const auto& breadth = engine.orderBook().updowninfo) {
            put(kMarketValueRow,
                {breadth->getQMarketAmountString(), breadth->getQMarketAmountColor()},
                {breadth->getMarketAmountString(), breadth->getMarketAmountColor()});
        }
    }
    // The limit prices come from the static record alone, so they too appear without a quote.
    if (security) {
        put(kLimitRow, {security->getStopPriceString(), security->getStopPriceColor()},
            {security->getStopFallString(), security->getStopFallColor()});
    }
    return values;
}
