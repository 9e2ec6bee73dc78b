/*
 * Draws a fund's value trend from the engine's records and moves a cross and a value panel over
 * it. An answered trend sets the value range, which the curves, the labels and the cross then
 * share. A drawing pass lays out the areas first, and sets the cross again when the value area
 * changed. Touches turn a position into an index that the panel and the cross follow. The records
 * are read anew at each use, so the index kept here can outlive the list it was taken from and is
 * checked before its point is read.
 */
#include "Market/View/OpenFundMinuteView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/View/CursorAutoHide.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/OpenFundTrendItem.h"
#include "Market/View/ChartStrokes.h"
#include "Market/View/CursorStep.h"
#include "Market/View/MinuteCurve.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UITouch.h"
#include "Util/Util.h"

#include <algorithm>

using namespace chart_strokes;

namespace {

// The labels take the width of a type-2 price, with the fund's own digits.
constexpr int kLabelPriceType = 2;
// The left strip is this many characters wide.
constexpr double kStripCharacters = 4;
// The unit-value line and the cross keep clear of the area's top and bottom edges.
constexpr float kValueLineInset = 2;
constexpr float kCrossInset = 3;

// The order matters: modifyFloatPanelValue writes to these items by number, 0 the date, 1 the unit
// value, 2 the accumulated value.
const char* const kPanelTitles[] = {"日期", "净值", "累计"};

using Trend = std::vector<std::shared_ptr<OpenFundTrendItem>>;

// The trend while the fund's static record is held as well, both of the chart's fund; none
// otherwise.
const Trend* drawnTrend()
{
    const DataEngine& engine = DataEngine::Instance();
    if (!engine.holdsFundChartOf(engine.funds().openfund_code)) {
        return nullptr;
    }
    return &engine.funds().openfundtrendlist;
}

// The list as it is held, whichever fund it belongs to; the drawing code asks drawnTrend() first.
// It may be empty or hold null entries.
const Trend& heldTrend()
{
    return DataEngine::Instance().funds().openfundtrendlist;
}

// To be asked before the selected point is read: -1 stands for no selection, and an index past a
// list that became shorter fails here too.
bool validSelection(int32_t index)
{
    return index >= 0 && index < int(heldTrend().size()) && heldTrend()[size_t(index)] != nullptr;
}

}  // namespace

OpenFundMinuteView::OpenFundMinuteView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    // The cross has a view of its own at the chart's origin and size, so its segments use the
    // chart's coordinates and moving it does not ask for the curves to be redrawn.
    crossView_ =
        std::make_shared<ChartCrossView>(Rect{0, 0, frame.width, frame.height}, "clrCursor");
    crossView_->setAutoresizingMask(
        UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(crossView_);
}

OpenFundMinuteView::~OpenFundMinuteView() = default;

void OpenFundMinuteView::getMaxMinPriceValue(const Trend& trend, int32_t& max, int32_t& min)
{
    if (trend.empty()) {
        return;
    }
    // The range starts from the first point that counts, so no value is too large or too small
    // for it; without one it is flat at 0 rather than upside down.
    std::optional<PriceRange> range;
    // The top follows the accumulated values only and the bottom the unit values only.
    // Accumulated/unit pairs of 15000/12000, 0/0 and 15203/11800 give a range from 11800 to 15203;
    // the 0/0 point is skipped, or it would pull the bottom down to 0.
    for (const auto& point : trend) {
        if (point == nullptr || (point->lastvalue <= 0 && point->value <= 0)) {
            continue;
        }
        if (!range) {
            range = PriceRange{point->lastvalue, point->value};
        } else {
            range->max = std::max(range->max, point->lastvalue);
            range->min = std::min(range->min, point->value);
        }
    }
    max = range ? range->max : 0;
    min = range ? range->min : 0;
}

void OpenFundMinuteView::responseOpenFundTrend(const void*)
{
    if (drawnTrend() == nullptr) {
        return;
    }
    // The range comes before the cross, whose height is worked out from it.
    getMaxMinPriceValue(heldTrend(), prciemaxvalue_, priceminvalue_);
    updateCross();
    setNeedsDisplay();
}

std::optional<std::string> OpenFundMinuteView::getTitle() const
{
    const FundState& funds = DataEngine::Instance().funds();
    // A static record held for another fund gives no title, so its name is not shown for this one.
    if (funds.openfund_static == nullptr || !funds.infoOwner.isOf(funds.openfund_code)) {
        return std::nullopt;
    }
    return funds.openfund_static->getNameString();
}

void OpenFundMinuteView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    // The records go first, so that updateCross decides from what is left.
    engine.forgetFundChart();
    updateCross();
    setNeedsDisplay();
}

void OpenFundMinuteView::reset()
{
    // The index alone takes the cross away when no panel was made yet, since updateCross counts a
    // missing panel as shown.
    selindex = -1;
    if (m_floatpanel != nullptr) {
        m_floatpanel->setHidden(true);
    }
    updateCross();
    setNeedsDisplay();
}

void OpenFundMinuteView::layout(const Rect& rt)
{
    const double fontHeight = StandardFonts::GetSysFontHeight();
    // The value area is what the two strips leave, so they are set first. A 320 by 200 view with
    // characters 8 wide and 16 high gets a strip 32 wide, a date line from 184 to 200, and a value
    // area 287 wide and 184 high starting at x 32.
    rtLeftText_ = {rt.x, rt.y, kStripCharacters * StandardFonts::GetSysFontWidth(), rt.height};
    rtBottomText_ = {rt.x, rt.y + rt.height - fontHeight, rt.width, fontHeight};
    rtMin_ = {rtLeftText_.x + rtLeftText_.width, rt.y, rt.width - rtLeftText_.width - 1,
        rt.height - rtBottomText_.height};
}

void OpenFundMinuteView::drawRect(const Rect&)
{
    const Rect rt = bounds();
    // The previous area is kept for comparison, because the cross was placed by it. Touches are
    // measured against the areas of the latest pass.
    const Rect valueArea = rtMin_;
    layout(rt);
    if (!(rtMin_ == valueArea)) {
        updateCross();
    }
    GraphicsContext* context = GraphicsContext::current();
    // The areas are up to date even when there is nothing to draw on.
    if (context == nullptr) {
        return;
    }
    drawAsix(context, rt);
    if (drawnTrend() == nullptr) {
        return;
    }
    drawValueLines(context);
    drawLeftText(rtLeftText_);
    drawBottomText(rtBottomText_);
}

void OpenFundMinuteView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const UIColor border = namedColor("clrBorder");
    Gdip::drawRect(
        context, {rt.x, rt.y + 1, rt.width - 1, rt.height - rtBottomText_.height - 1}, border);
    const double left = rtMin_.x;
    const double right = rtMin_.x + rtMin_.width;
    const double middle = rtMin_.y + rtMin_.height / 2;
    drawSegment(context, {left, middle}, {right, middle}, border, 2);
    // Together with the middle line these are the heights on which drawLeftText centres its three
    // inner labels: 46, 92 and 138 in an area 184 high.
    for (double quarter : {rtMin_.y + rtMin_.height / 4, rtMin_.y + rtMin_.height / 4 * 3}) {
        drawDashSegment(context, {left, quarter}, {right, quarter}, border);
    }
    const double bottom = rtMin_.y + rtMin_.height;
    drawSegment(context, {rtLeftText_.x, bottom}, {rt.x + rt.width, bottom}, border, 1);
    // The strip's rectangle runs down beside the date line as well, so its edge stops one font
    // height earlier, at the bottom of the value area.
    const double stripEdge = rtLeftText_.x + rtLeftText_.width;
    drawSegment(context, {stripEdge, rtLeftText_.y},
        {stripEdge, rtLeftText_.y + rtLeftText_.height - StandardFonts::GetSysFontHeight()}, border,
        1);
    const double centre = rtMin_.x + rtMin_.width / 2;
    drawSegment(context, {centre, rtMin_.y}, {centre, bottom}, border, 1);
}

void OpenFundMinuteView::drawValueLines(GraphicsContext* context) const
{
    const Trend& trend = heldTrend();
    const int count = int(trend.size());
    // A single date makes no line.
    if (count < 2) {
        return;
    }
    const PriceRange range{prciemaxvalue_, priceminvalue_};
    // A null entry reads as 0 instead of being left out, so index i still belongs to slot i.
    auto valueOf = [&](int32_t OpenFundTrendItem::*field) {
        return [&trend, field](
                   int i) { return trend[size_t(i)] != nullptr ? (*trend[size_t(i)]).*field : 0; };
    };
    const MinuteSlots slots(rtMin_, count, MinuteSlots::Edge::Flush);
    const float top = float(rtMin_.y);
    const float bottom = float(rtMin_.y + rtMin_.height);
    drawMinuteCurve(context, slots, count, range, {top, bottom},
        valueOf(&OpenFundTrendItem::lastvalue), namedColor("clrPriceAve"), linePoints_);
    // Drawn second, so the unit value lies on top where the two lines meet.
    drawMinuteCurve(context, slots, count, range, {top + kValueLineInset, bottom - kValueLineInset},
        valueOf(&OpenFundTrendItem::value), namedColor("clrPriceLine"), linePoints_);
}

void OpenFundMinuteView::drawLeftText(const Rect& rt) const
{
    const auto& fund = DataEngine::Instance().funds().openfund_static;
    const int len = Util::GetLenCount(kLabelPriceType);
    // The values are scaled by the fund's own digits, so the labels read them with those.
    const int dig = fund != nullptr ? fund->bit : Util::GetDigCount(kLabelPriceType);
    // The difference is taken in 64 bits, as two 32-bit values can lie further apart than 32 bits
    // hold. The division cuts down: 15203 to 11800 gives 850 and the labels 15203, 14353, 13503,
    // 12653 and 11800. The last is the minimum itself, as four steps would end at 11803.
    const int32_t quarter = int32_t((int64_t(prciemaxvalue_) - priceminvalue_) / 4);
    const int fontHeight = StandardFonts::GetSysFontHeight();
    const int half = fontHeight / 2;
    struct Label {
        int64_t value;
        double top;
    };
    // The outer labels stay inside the area, one hanging from its top and one standing on its
    // bottom; the inner ones are raised by half a line to sit on their grid lines.
    const Label labels[] = {
        {prciemaxvalue_, rt.y},
        {int64_t(prciemaxvalue_) - quarter, rtMin_.y + rtMin_.height / 4 - half},
        {int64_t(prciemaxvalue_) - 2 * quarter, rtMin_.y + 2 * (rtMin_.height / 4) - half},
        {int64_t(prciemaxvalue_) - 3 * quarter, rtMin_.y + 3 * rtMin_.height / 4 - half},
        {priceminvalue_, rtMin_.y + rtMin_.height - fontHeight},
    };
    const UIColor rise = namedColor("clrRise");
    for (const Label& label : labels) {
        // Each label lies between the two ends of the range, so it fits an int again.
        Gdip::drawStringInRect(0, Util::FormatPrice(int(label.value), len, dig),
            {rt.x, label.top, rt.width, double(fontHeight)}, TextAlignment::Right, rise);
    }
}

void OpenFundMinuteView::drawBottomText(const Rect& rt) const
{
    const Trend& trend = heldTrend();
    // With one point both ends would be the same date, printed twice.
    if (trend.size() < 2 || trend.front() == nullptr || trend.back() == nullptr) {
        return;
    }
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    const UIColor text = namedColor("clrWhiteText");
    Gdip::drawStringInRect2(style, trend.front()->getDateString(), rt, TextAlignment::Left, text);
    Gdip::drawStringInRect2(style, trend.back()->getDateString(), rt, TextAlignment::Right, text);
}

int OpenFundMinuteView::caclCurSel(Point point) const
{
    const int count = int(heldTrend().size());
    const Rect area{rtMin_.x, rtMin_.y, rtMin_.width + 1, rtMin_.height};
    if (count == 0 || !area.contains(point)) {
        return -1;
    }
    // The finger's pixel is the one left of its x, as on the minute charts; the points stand
    // width / n apart, so the slot that holds it is the point drawn there.
    const float step = float(rtMin_.width) / float(count);
    // With 41 points in an area 287 wide from x 32 a step is 7: x 53 gives 20 / 7, index 2, and x
    // 54 gives index 3. At the left edge the slightly negative quotient is cut to 0, and the clamp
    // keeps a quotient of 41 at index 40.
    const int index = int((float(point.x) - 1 - float(rtMin_.x)) / step);
    return std::clamp(index, 0, count - 1);
}

void OpenFundMinuteView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    ViewBase::touchesBegan(touches, event);
    // Keeps a hide that was armed by an earlier lift from acting while the chart is touched.
    enableHideCursor = false;
    if (event.allTouches().size() == 1) {
        // The start also becomes the previous position, from which calcMoveCurSel measures the
        // next move.
        startTouchPosition = moveprevTouchPosition = touches.front()->locationInView(this);
        selectAt(startTouchPosition);
    }
}

void OpenFundMinuteView::touchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    enableHideCursor = false;
    if (event.allTouches().size() == 1) {
        moveendTouchPosition = touches.front()->locationInView(this);
        selectAt(moveendTouchPosition);
    }
}

int OpenFundMinuteView::calcMoveCurSel()
{
    const int count = int(heldTrend().size());
    // The step is taken before the previous position is overwritten; the other way round both
    // positions would be equal and the direction lost.
    selindex = stepTowardsMove(selindex, moveprevTouchPosition, moveendTouchPosition, count);
    moveprevTouchPosition = moveendTouchPosition;
    return count;
}

void OpenFundMinuteView::touchesEnded(const UITouchSet&, const UIEvent&)
{
    autoHideCursor();
}

void OpenFundMinuteView::selectAt(Point point)
{
    // A position outside the chart stores -1, so dragging off it hides the panel and the cross,
    // and dragging back shows them again.
    selindex = caclCurSel(point);
    if (validSelection(selindex)) {
        showFloatPannel();
        isShowCursor(true);
    } else {
        isShowCursor(false);
    }
}

void OpenFundMinuteView::showFloatPannel()
{
    // The panel is made at the first valid selection, when its frame can be taken from the areas
    // already laid out, and is shown again after that.
    if (m_floatpanel != nullptr) {
        m_floatpanel->setHidden(false);
    } else {
        // Over the upper half of the left strip, wherever the cursor stands.
        const Rect frame{
            rtLeftText_.x, rtLeftText_.y, rtLeftText_.width, float(rtMin_.height * 0.5 + 1)};
        m_floatpanel = std::make_shared<FloatPanelFund>(frame);
        for (const char* title : kPanelTitles) {
            m_floatpanel->addFLoatItem(
                std::make_shared<FloatItem>(FloatItem{title, "", UIColor::white()}));
        }
        addSubview(m_floatpanel);
    }
    modifyFloatPanelValue();
}

void OpenFundMinuteView::modifyFloatPanelValue()
{
    // The panel must exist by now; showFloatPannel calls this after making it.
    if (!validSelection(selindex)) {
        return;
    }
    OpenFundTrendItem& point = *heldTrend()[size_t(selindex)];
    m_floatpanel->modifyitem(0, point.getDateString(), point.getDateColor());
    m_floatpanel->modifyitem(1, point.getValueString(), point.getValueColor());
    m_floatpanel->modifyitem(2, point.getLastValueString(), point.getLastValueColor());
    m_floatpanel->setNeedsDisplay();
}

void OpenFundMinuteView::isShowCursor(bool show)
{
    // The panel's state is set before updateCross, which reads it to decide whether the cross is
    // drawn.
    if (m_floatpanel != nullptr) {
        m_floatpanel->setHidden(!show);
    }
    updateCross();
}

void OpenFundMinuteView::autoHideCursor()
{
    enableHideCursor = true;
    CursorAutoHide::arm(lifetime(), [this] { hideCursor(); });
}

void OpenFundMinuteView::hideCursor()
{
    // The flag is false again if a touch came after the lift. The index is kept; the hidden panel
    // is what clears the cross.
    if (enableHideCursor && m_floatpanel != nullptr && !m_floatpanel->isHidden()) {
        isShowCursor(false);
        enableHideCursor = false;
    }
}

void OpenFundMinuteView::updateCross()
{
    const bool panelShown = m_floatpanel == nullptr || !m_floatpanel->isHidden();
    if (!panelShown || drawnTrend() == nullptr || !validSelection(selindex)) {
        crossView_->setSegments({});
        return;
    }
    const Trend& trend = heldTrend();
    // The same spacing as in caclCurSel: index 3 of 41 stands at 32 + 3 * 287 / 41 = 53, the pixel
    // left of a finger at 54.
    const double x = float(rtMin_.x) + float(selindex) * float(rtMin_.width) / float(trend.size());
    // The level line marks the unit value, not the accumulated one, and is cut to a whole
    // coordinate.
    const double y = int(Util::mappingAsixYValue(float(prciemaxvalue_), float(priceminvalue_),
        float(trend[size_t(selindex)]->value), float(rtMin_.y) + kCrossInset,
        float(rtMin_.y + rtMin_.height) - kCrossInset));
    crossView_->setSegments({
        {{x, rtMin_.y}, {x, rtMin_.y + rtMin_.height}},
        {{rtMin_.x, y}, {rtMin_.x + rtMin_.width, y}},
    });
}
