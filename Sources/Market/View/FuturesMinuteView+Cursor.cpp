/*
 * Shows the values under the cursor of the futures minute chart in a float panel and marks the
 * point with a cross. Both work from the selected index, which is checked against the points held
 * at that moment because the record can change under a kept selection. The panel is made, placed
 * and then filled; the cross is computed separately from the panes and the price range.
 */
#include "Market/View/FuturesMinuteView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Util/SecurityKind.h"
#include "Util/Util.h"

namespace {

constexpr float kPanelMargin = 5;

bool validSelection(int32_t index)
{
    const SecurityMinVal* values = FuturesMinuteView::shownValues();
    return values != nullptr && index >= 0 && index < int(values->minvallist.size());
}

}  // namespace

// An empty record gives 0, no record at all gives -1.
int FuturesMinuteView::heldPointCount() const
{
    const SecurityMinVal* values = shownValues();
    return values != nullptr ? int(values->minvallist.size()) : -1;
}

void FuturesMinuteView::showFloatPannel(int index)
{
    const SecurityStatic* staticRecord = shownStatic();
    if (staticRecord == nullptr) {
        return;
    }
    buiderFloatPanel(staticRecord->type);
    // Kinds other than futures get no panel from the builder, and placeFloatPanel dereferences it.
    if (m_floatpanel != nullptr) {
        placeFloatPanel(index);
    }
    modifyFloatPanelValue(staticRecord->type);
}

void FuturesMinuteView::placeFloatPanel(int index)
{
    // The panel goes to the side away from the cursor so that it does not cover the selected
    // point: of 240 slots, 121 puts it left and 120 still right.
    if (minutePointCount() / 2 < index) {
        rtfloatpanel.x = rtMin_.x + kPanelMargin;
    } else {
        rtfloatpanel.x = rtMin_.x + rtMin_.width - kPanelMargin - m_floatpanel->frame().width;
    }
    m_floatpanel->setFrame(rtfloatpanel);
}

Rect FuturesMinuteView::initialFloatPanelFrame() const
{
    return {rtMin_.x + kPanelMargin, rtMin_.y + kPanelMargin,
        5.0 * StandardFonts::GetSysFontWidth(), 7.0 * StandardFonts::GetSysFontHeight()};
}

void FuturesMinuteView::buiderFloatPanel(int32_t kind)
{
    if (!isFuturesKind(securityKind(kind))) {
        return;
    }
    // The rows, in order: time, price, change, average, minute volume, open interest.
    showOrMakeFloatPanel(initialFloatPanelFrame(), {"时", "现", "幅", "均", "量", "持"});
}

void FuturesMinuteView::modifyFloatPanelValue(int32_t kind)
{
    // Fills from selindex, not from the index the panel was placed by, so the selection has to be
    // set first.
    if (!isFuturesKind(securityKind(kind)) || m_floatpanel == nullptr ||
        !validSelection(selindex)) {
        return;
    }
    SecurityMinValItem& point = shownValues()->minvallist[size_t(selindex)];
    m_floatpanel->modifyitem(0, point.getTimeString(), point.getTimeColor());
    m_floatpanel->modifyitem(1, point.getNewPriceString(), point.getNewPriceColor());
    m_floatpanel->modifyitem(2, point.getZFString(), point.getZFColor());
    m_floatpanel->modifyitem(3, point.getAvgPriceString(), point.getAvgPriceColor());
    m_floatpanel->modifyitem(4, point.getXSString(), point.getXSColor());
    m_floatpanel->modifyitem(5, point.getPositionString(), point.getPositionColor());
    m_floatpanel->setNeedsDisplay();
}

void FuturesMinuteView::updateCross()
{
    // A chart of a kind without a panel still shows its cross for a valid selection.
    const bool panelShown = m_floatpanel == nullptr || !m_floatpanel->isHidden();
    const SecurityMinVal* values = shownValues();
    // An empty list takes the old cross away. Past this test the record is known to exist and to
    // hold the point read below.
    if (!panelShown || !validSelection(selindex) || shownStatic() == nullptr) {
        crossView_->setSegments({});
        return;
    }
    const Rect rt{rtMin_.x, rtMin_.y, rtMin_.width, rtMin_.height + rtVol_.height};
    // Slot 60 of 240 in a pane 480 wide lies 120 pixels from its left edge. Height follows the
    // price range, with the maximum at the pane's top and the minimum at its bottom.
    const double x = float(rt.x) + float(selindex) * float(rt.width) / float(minutePointCount());
    const double y = int(Util::mappingAsixYValue(float(pricemaxvalue_), float(priceminvalue_),
        float(values->minvallist[size_t(selindex)].newprice), float(rtMin_.y),
        float(rtMin_.y + rtMin_.height)));
    // The vertical line leaves a gap about the pane separator.
    crossView_->setSegments({
        {{x, rt.y + 1}, {x, rt.y + rtMin_.height - 2}},
        {{x, rt.y + rtMin_.height + 2}, {x, rt.y + rt.height - 2}},
        {{rt.x, y}, {rt.x + rt.width, y}},
    });
}
