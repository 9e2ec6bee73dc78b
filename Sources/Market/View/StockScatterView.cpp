/*
 * Draws a small ruled table of order-size shares, buying in the left two columns and selling in
 * the right two. An answer marks the kept texts stale and asks for a redraw; drawRect works out
 * the row height and column width once and passes them to drawAsix for the rules and labels and to
 * drawData for the shares. The texts are formatted from the engine's item during that drawing, so
 * the item must exist by then.
 */
#include "Market/View/StockScatterView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/StockScatterItem.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

namespace {

constexpr std::array<const char*, StockScatterView::kRows> kBuyLabels{
    "买入中单", "买入大单", "买入特大单"};
constexpr std::array<const char*, StockScatterView::kRows> kSellLabels{
    "卖出中单", "卖出大单", "卖出特大单"};
constexpr int kNoShrinking = 0;

}  // namespace

StockScatterView::StockScatterView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
}

void StockScatterView::responseStockScatter(const void*)
{
    // Without an item there is nothing to format, so the kept texts are not marked stale and no
    // redraw is asked for.
    if (!DataEngine::Instance().level2().stockscatteritem)
        return;
    shares_.markStale();
    setNeedsDisplay();
}

void StockScatterView::clearViewData()
{
    DataEngine::Instance().forgetStockScatter();
    // The kept texts came from the item just dropped; marking them stale makes the next answer's
    // drawing format anew.
    shares_.markStale();
}

void StockScatterView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    // This check also protects formatShares, which dereferences the item without testing it.
    if (context == nullptr || !DataEngine::Instance().level2().stockscatteritem)
        return;
    const Rect rt = bounds();
    const double f = StandardFonts::GetSysFontHeight();
    // Columns are cut to whole points: a width of 310 gives 77 rather than 77.5, leaving 2 points
    // at the right.
    const double g = int(rt.width / kColumns);
    drawAsix(context, rt, f, g);
    drawData(rt, f, g);
}

// The rules are placed from the panel's top-left corner; the cells from the rectangle's.
void StockScatterView::drawAsix(GraphicsContext* context, const Rect& rt, double f, double g) const
{
    const UIColor border = RecordFormat::namedColor("clrBorder");
    Gdip::drawRect(context, Rect{rt.x, rt.y, rt.width, kRows * f}, border);
    // Counting starts at 1 because the outline already draws the outer edges; three rows need two
    // inner rules.
    for (int row = 1; row < kRows; ++row) {
        const Point rule[2] = {{rt.x, row * f}, {rt.x + rt.width, row * f}};
        Gdip::drawDashLine(context, rule, 2, border, 1.0f);
    }
    for (int column = 1; column < kColumns; ++column) {
        const Point rule[2] = {{column * g, rt.y}, {column * g, rt.y + kRows * f}};
        Gdip::drawLine(context, rule, 2, border, 1.0f);
    }
    const UIColor rise = RecordFormat::namedColor("clrRise");
    const UIColor fall = RecordFormat::namedColor("clrFall");
    for (int row = 0; row < kRows; ++row) {
        const double top = rt.y + kTextDrop + row * f;
        Gdip::drawStringInRect(kNoShrinking, kBuyLabels[std::size_t(row)], Rect{rt.x, top, g, f},
            TextAlignment::Center, rise);
        Gdip::drawStringInRect(kNoShrinking, kSellLabels[std::size_t(row)],
            Rect{rt.x + 2 * g, top, g, f}, TextAlignment::Center, fall);
    }
}

void StockScatterView::drawData(const Rect& rt, double f, double g)
{
    const Shares& shares = shares_.get(formatShares);
    const UIColor rise = RecordFormat::namedColor("clrRise");
    const UIColor fall = RecordFormat::namedColor("clrFall");
    for (int row = 0; row < kRows; ++row) {
        const double top = rt.y + kTextDrop + row * f;
        Gdip::drawStringInRect(kNoShrinking, shares[std::size_t(row)], Rect{rt.x + g, top, g, f},
            TextAlignment::Center, rise);
        // The sell texts follow the three buy texts, so row 0 reads index 3 and row 2 reads index
        // 5.
        Gdip::drawStringInRect(kNoShrinking, shares[std::size_t(kRows + row)],
            Rect{rt.x + 3 * g, top, g, f}, TextAlignment::Center, fall);
    }
}

StockScatterView::Shares StockScatterView::formatShares()
{
    StockScatterItem& item = *DataEngine::Instance().level2().stockscatteritem;
    // This order is what drawData's indexes rely on, and it has to match the order of the label
    // arrays.
    return {item.getMidPerBuyString(), item.getBigPerBuyString(), item.getBigBigPerBuyString(),
        item.getMidPerSellString(), item.getBigPerSellString(), item.getBigBigPerSellString()};
}
