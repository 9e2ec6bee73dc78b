/*
 * Fills and places the cursor's float panel and works out the cross for the selected minute.
 * Making or showing the panel comes before placing and filling it, because both of those steps use
 * the panel object. The cross depends on the selection, the panel's visibility and the price
 * range, so updateCross has to run again after a change to one of them.
 */
#include "Market/View/MinuteView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/StkMinute.h"
#include "Util/Util.h"

#include <string>

namespace {

constexpr float kPanelMargin = 5;

bool staticRecordHeld()
{
    return DataEngine::Instance().security().securitystaticlist != nullptr;
}

}  // namespace

int MinuteView::heldPointCount() const
{
    // -1 means that no trend is held, as distinct from 0 for a trend that has no points yet.
    const StkMinute* minute = shownTrend();
    return minute != nullptr ? int(minute->mins.size()) : -1;
}

void MinuteView::showFloatPannel(int index)
{
    if (!staticRecordHeld()) {
        return;
    }
    const int32_t kind = DataEngine::Instance().security().stk_type;
    buiderFloatPanel(kind);
    placeFloatPanel(index);
    modifyFloatPanelValue();
}

void MinuteView::placeFloatPanel(int index)
{
    // With 240 slots, minutes 0 to 119 put the panel at the right and later ones at the left. Only
    // x changes here.
    if (index < minutePointCount() / 2) {
        rtfloatpanel.x = rtMin_.x + rtMin_.width - kPanelMargin - m_floatpanel->frame().width;
    } else {
        rtfloatpanel.x = rtMin_.x + kPanelMargin;
    }
    m_floatpanel->setFrame(rtfloatpanel);
}

Rect MinuteView::initialFloatPanelFrame(int32_t kind) const
{
    const double fontHeight = StandardFonts::GetSysFontHeight();
    const double fontWidth = StandardFonts::GetSysFontWidth();
    // An index's texts are longer; the size stays what the first security shown asked for.
    const bool index = kind == 0;
    // A font 10 wide and 20 high gives an index 55 by 130 and other securities 50 by 120.
    return {rtMin_.x + kPanelMargin, rtMin_.y + kPanelMargin,
        float((index ? 5.5 : 5.0) * fontWidth), float((index ? 6.5 : 6.0) * fontHeight)};
}

void MinuteView::buiderFloatPanel(int32_t kind)
{
    // The rows, in order: time, price, change, average, volume.
    showOrMakeFloatPanel(initialFloatPanelFrame(kind), {"时", "现", "幅", "均", "量"});
}

void MinuteView::modifyFloatPanelValue()
{
    StkMinute* minute = shownTrend();
    // The selection can outlast the points it was made on. The panel then keeps its earlier texts.
    if (minute == nullptr || selindex < 0 || selindex >= int(minute->mins.size())) {
        return;
    }
    StkMinuteItem& point = minute->mins[selindex];
    m_floatpanel->modifyitem(0, point.getTimeString(), point.getTimeColor());
    m_floatpanel->modifyitem(1, point.getPriceString(), point.getPriceColor());
    m_floatpanel->modifyitem(2, point.getZFString(), point.getZFColor());
    m_floatpanel->modifyitem(3, point.getAveString(), point.getAveColor());
    m_floatpanel->modifyitem(4, point.getXSString(), point.getXSColor());
    m_floatpanel->setNeedsDisplay();
}

void MinuteView::updateCross()
{
    const StkMinute* minute = shownTrend();
    const bool shown = m_floatpanel != nullptr && !m_floatpanel->isHidden() && minute != nullptr &&
        !minute->mins.empty() && staticRecordHeld() && selindex >= 0 &&
        selindex < int(minute->mins.size());
    if (!shown) {
        // Empty segments take away a cross left from an earlier selection.
        crossView_->setSegments({});
        return;
    }
    const Rect rt{rtMin_.x, rtMin_.y, rtMin_.width, crossHeight()};
    // The same x as the minute's point on the lines; the vertical line leaves a gap about the
    // pane separator.
    const double x = float((rt.x + 1) + selindex * (rt.width - 2) / minutePointCount());
    const double y = int(Util::mappingAsixYValue(float(prciemaxvalue_), float(priceminvalue_),
        float(minute->mins[selindex].price), float(rtMin_.y), float(rtMin_.y + rtMin_.height)));
    // With the price pane from 0 to 210 and a cross height of 300, the vertical parts run from 1
    // to 208 and from 213 to 298.
    crossView_->setSegments({
        {{x, rt.y + 1}, {x, rt.y + rtMin_.height - 2}},
        {{x, rt.y + rtMin_.height + 3}, {x, rt.y + rt.height - 2}},
        {{rt.x, y}, {rt.x + rt.width, y}},
    });
}
