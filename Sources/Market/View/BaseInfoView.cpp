/*
 * Formats the held security's records from the shared DataEngine into label and value rows, and
 * draws them inside an outline with dashed rules. The response methods and clearViewData only mark
 * the cached rows stale; the next draw calls formatRows once, and later draws reuse the result.
 * drawRect must store the bounds before anything else, because getRowHeight divides the height of
 * that stored rectangle.
 */
#include "Market/View/BaseInfoView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/UpDownInfo.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/SecurityKind.h"

namespace {

constexpr int kFontSize = 15;
// Dashed lines close the first two blocks, under these rows.
constexpr int kFirstBlockEnd = 5;
constexpr int kSecondBlockEnd = 9;

}  // namespace

BaseInfoView::BaseInfoView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
}

int BaseInfoView::getRowHeight() const
{
    if (!DataEngine::Instance().security().securitystaticlist) {
        return 0;
    }
    // A height of 200 gives 200 / 13 = 15.38, cut to 15, so the thirteen rows take 195 and the
    // remainder stays below them.
    return int(float(rtclient_.height / kRows));
}

void BaseInfoView::quoteChanged(bool redraw)
{
    // Marked stale even when no redraw is asked for, so a draw from another cause formats the
    // current records instead of repeating old text.
    rowsStale_ = true;
    if (redraw) {
        setNeedsDisplay();
    }
}

void BaseInfoView::responseDynamic(const void*)
{
    const DataEngine& engine = DataEngine::Instance();
    // formatRows yields no rows unless both of these records are held, so a redraw without them
    // would show nothing new.
    quoteChanged(engine.security().securitystaticlist && engine.security().stk_dynamic);
}

void BaseInfoView::responseUpDown(const void*)
{
    const DataEngine& engine = DataEngine::Instance();
    quoteChanged(engine.security().securitystaticlist && engine.security().stk_dynamic &&
        engine.orderBook().updowninfo);
}

void BaseInfoView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    engine.forgetShown({DataEngine::ShownRecord::SecurityStatic, DataEngine::ShownRecord::Quote,
        DataEngine::ShownRecord::MarketBreadth});
    // Redraws unconditionally, unlike the answers: with the records gone there are no rows, and
    // the next draw ends after the outline.
    quoteChanged(true);
}

void BaseInfoView::drawRect(const Rect&)
{
    rtclient_ = bounds();
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    Gdip::drawRect(context,
        Rect{rtclient_.x, rtclient_.y + 1, rtclient_.width - 1, rtclient_.height - 1},
        RecordFormat::namedColor("clrBorder"));
    drawAsix(context, rtclient_);
}

void BaseInfoView::drawAsix(GraphicsContext* context, const Rect& rt)
{
    if (rowsStale_) {
        rows_ = formatRows();
        rowsStale_ = false;
    }
    if (rows_.empty()) {
        return;
    }
    const double r = getRowHeight();
    // Only the text is lowered by kSummaryTextDrop; the dashed rules below are placed from the
    // unshifted rectangle.
    drawSummaryRows(rows_, Rect{rt.x, rt.y + kSummaryTextDrop, rt.width, r}, fontsize);
    drawRowRule(context, rt, r, kFirstBlockEnd + 1, RuleStyle::Dashed);
    // An index without its breadth record has six rows, so the second rule is left out; with the
    // seven breadth rows it has thirteen and the rule is drawn.
    if (int(rows_.size()) > kSecondBlockEnd) {
        drawRowRule(context, rt, r, kSecondBlockEnd + 1, RuleStyle::Dashed);
    }
}

std::vector<SummaryRow> BaseInfoView::formatRows()
{
    const DataEngine& engine = DataEngine::Instance();
    const auto& security = engine.security().securitystaticlist;
    const auto& quote = engine.security().stk_dynamic;
    if (!security || !quote) {
        return {};
    }
    Stkdynamic& q = *quote;
    // The order of the entries matters in both branches: the rules sit at fixed row numbers, so
    // inserting or moving an entry shifts the blocks against them. A full list has kRows entries,
    // the number the row height is based on.
    if (securityKind(security->type) != SecurityKind::Index) {
        return {
            {"最新:", q.getNewPriceString(), q.getNewPriceColor()},
            {"均价:", q.getAvePriceString(), q.getAvePriceColor()},
            {"涨跌:", q.getZDString(), q.getZDColor()},
            {"涨幅:", q.getZFString(), q.getZFColor()},
            {"总手:", q.getVolString(), q.getVolColor()},
            {"现手:", q.getXSString(), q.getXSColor()},
            {"换手:", q.getHSString(), q.getHSColor()},
            {"量比:", q.getLBString(), q.getLBColor()},
            {"内盘:", q.getInnerVolString(), q.getInnerVOlColor()},
            {"外盘:", q.getOutVolString(), q.getOutVolColor()},
            {"最高:", q.getHighString(), q.getHighColor()},
            {"最低:", q.getLowString(), q.getLowColor()},
            {"昨收:", q.getLastCloseString(), q.getLastCloseColor()},
        };
    }
    std::vector<SummaryRow> rows{
        {"最新:", q.getNewPriceString(), q.getNewPriceColor()},
        {"涨跌:", q.getZDString(), q.getZDColor()},
        {"涨幅:", q.getZFString(), q.getZFColor()},
        {"成交额:", q.getAmountString(), q.getAmountColor()},
        {"最高:", q.getHighString(), q.getHighColor()},
        {"最低:", q.getLowString(), q.getLowColor()},
    };
    if (const auto& breadth = engine.orderBook().updowninfo) {
        UpDownInfo& b = *breadth;
        rows.insert(rows.end(),
            {
                {"总市值:", b.getQMarketAmountString(), b.getQMarketAmountColor()},
                {"流通市:", b.getMarketAmountString(), b.getMarketAmountColor()},
                {"均价:", b.getAveString(), b.getAveColor()},
                {"加权均价:", b.getQAveString(), b.getQAveColor()},
                {"上涨:", b.getUpRiseString(), b.getUpRiseColor()},
                {"平盘:", b.getPinString(), b.getPinColor()},
                {"下跌:", b.getDownFallString(), b.getDownFallColor()},
            });
    }
    return rows;
}
