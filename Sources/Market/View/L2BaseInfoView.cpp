/*
 * Draws a table of fixed labels with the capital figures of the current security beside them.
 * Frame, rules and labels are painted on every draw, the figures only while valuesShown() finds
 * their data held. The formatted figures are kept in values_; a new answer or a clear marks them
 * stale, so that a later draw formats them again. Labels and figures are matched by position
 * alone.
 */
#include "Market/View/L2BaseInfoView.h"

#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/CustomClasses/Gdip.h"

#include <array>

namespace {

// The two "均价" rows are told apart by their block alone.
constexpr std::array<const char*, L2BaseInfoView::kRows> kLabels{"总卖", "均价", "总买", "均价",
    "DDX", "单数差", "特大买单", "特大卖单", "大买单", "大卖单", "中买单", "中卖单"};
// Dashed lines close the first three blocks, under these rows.
constexpr std::array<int, 3> kBlockEnds{2, 4, 6};

}  // namespace

L2BaseInfoView::L2BaseInfoView(const Rect& frame, ViewBaseController* controller)
    : RecordPanel(frame, controller)
{
    fontsize = kFontSize;
}

// The fraction is dropped, so the rows may not fill the panel: twelve rows in 250 points are 20
// high each and leave 10 points at the foot.
int L2BaseInfoView::getRowHeight() const
{
    return int(rtclient().height / kRows);
}

// Also guards formatValues, which dereferences the capital item without a check of its own.
bool L2BaseInfoView::valuesShown()
{
    const DataEngine& engine = DataEngine::Instance();
    return engine.security().securitystaticlist && engine.security().stk_dynamic &&
        engine.level2().capitalinfoitem;
}

void L2BaseInfoView::responseCapitalInfo(const void*)
{
    // Marked stale even when nothing can be shown yet, so that figures formatted earlier are not
    // reused once the other data arrives.
    values_.markStale();
    if (valuesShown())
        setNeedsDisplay();
}

void L2BaseInfoView::clearViewData()
{
    DataEngine::Instance().forgetCapitalInfo();
    values_.markStale();
    setNeedsDisplay();
}

void L2BaseInfoView::drawPanel(GraphicsContext* context, const Rect& rt)
{
    drawAsix(context, rt);
    drawStaticData(context, rt);
    if (!valuesShown())
        return;
    Gdip::drawRect(context, rt, RecordFormat::namedColor("clrBorder"));
    // The rectangle is that of the first row, with the same height drawStaticData steps by, so
    // figures and labels share one row grid.
    drawSummaryRows(
        values_.get(formatValues), Rect{rt.x, rt.y, rt.width, double(getRowHeight())}, fontsize);
}

void L2BaseInfoView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    Gdip::drawRect(context, Rect{rt.x, rt.y + 1, rt.width - 1, rt.height - 1},
        RecordFormat::namedColor("clrBorder"));
    for (const int rowsDown : kBlockEnds)
        drawRowRule(context, rt, getRowHeight(), rowsDown, RuleStyle::Dashed);
}

void L2BaseInfoView::drawStaticData(GraphicsContext* context, const Rect& rt) const
{
    Gdip::drawRect(context, rt, RecordFormat::namedColor("clrBorder"));
    const Gdip::TextStyle style{.bold = true, .fontSize = fontsize, .verticallyCentred = true};
    const UIColor colour = RecordFormat::namedColor("CLRINFOTEXT");
    const double r = getRowHeight();
    for (std::size_t row = 0; row < kLabels.size(); ++row)
        Gdip::drawStringInRect2(style, kLabels[row],
            Rect{rt.x, rt.y + double(row) * r, rt.width, r}, TextAlignment::Left, colour);
}

// The entries follow the order of kLabels; moving one without the other sets a figure beside the
// wrong label. The first field stays empty because drawStaticData already draws the labels.
std::vector<SummaryRow> L2BaseInfoView::formatValues()
{
    CapitalInfoItem& item = *DataEngine::Instance().level2().capitalinfoitem;
    return {
        {std::nullopt, item.getSellCountString(), item.getSellCountColor()},
        {std::nullopt, item.getSellAveString(), item.getSellAveColor()},
        {std::nullopt, item.getBuyCountString(), item.getBuyCountColor()},
        {std::nullopt, item.getBuyAveString(), item.getBuyAveColor()},
        {std::nullopt, item.getDDXString(), item.getDDXColor()},
        {std::nullopt, item.getDCString(), item.getDCColor()},
        {std::nullopt, item.getBigBigBuyString(), item.getBigBigBuyColor()},
        {std::nullopt, item.getBigBigSellString(), item.getBigBigSellColor()},
        {std::nullopt, item.getBigBuyString(), item.getBigBuyColor()},
        {std::nullopt, item.getBigSellString(), item.getBigSellColor()},
        {std::nullopt, item.getMidBuyString(), item.getMidBuyColor()},
        {std::nullopt, item.getMidSellString(), item.getMidSellColor()},
    };
}
