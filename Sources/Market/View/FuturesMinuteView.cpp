/*
 * Draws the minute chart of the selected futures product: price and average curves above, volume
 * lines below, labels at the left. reCalcData derives the price and volume ranges from the
 * engine's records, and drawRect lays out the panes and maps the points through those ranges.
 * Since the engine's records may belong to another security, they are reached through shownStatic
 * and shownValues, which compare codes first. The cross depends on both ranges and layout and is
 * brought up to date when either changes.
 */
#include "Market/View/FuturesMinuteView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/ChartStrokes.h"
#include "Market/View/MinuteCurve.h"
#include "Util/Util.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace chart_strokes;

namespace {

// Saturates instead of wrapping, for sums and differences formed in 64 bits.
int32_t clampToInt32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(
        value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The points drawn: those the engine holds, at most a day's slots.
int drawnPointCount(const SecurityMinVal& values)
{
    // Points past the day's slots would lie beyond the right edge: of 245 held with 240 slots, 240
    // are drawn.
    return std::min(int(values.minvallist.size()), FuturesMinuteView::minutePointCount());
}

// Treats a missing record and an empty one alike, so the drawing methods need one test only.
const SecurityMinVal* heldPoints()
{
    const SecurityMinVal* values = FuturesMinuteView::shownValues();
    return values != nullptr && !values->minvallist.empty() ? values : nullptr;
}

}  // namespace

// Null while the engine's static record is of another code, as after a change of product before
// the new record is in.
SecurityStatic* FuturesMinuteView::shownStatic()
{
    const DataEngine& engine = DataEngine::Instance();
    SecurityStatic* record = engine.security().securitystaticlist.get();
    return record != nullptr && record->code == engine.futuresProducts().productCode ? record
                                                                                     : nullptr;
}

// The same guard for the minute points, which are matched by their recorded owner.
SecurityMinVal* FuturesMinuteView::shownValues()
{
    const DataEngine& engine = DataEngine::Instance();
    return engine.ticks().minuteValuesOwner.isOf(engine.futuresProducts().productCode)
        ? engine.ticks().securityminvallist.get()
        : nullptr;
}

FuturesMinuteView::FuturesMinuteView(const Rect& frame, ViewBaseController* controller)
    : MinuteChartBase(frame, controller)
{
    crossView_->setAutoresizingMask(
        UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

FuturesMinuteView::~FuturesMinuteView() = default;

// The middle of the price axis: totalequity, or the last close while that is zero, or 0 without a
// static record. The middle label in drawLeftText makes the same choice and has to stay in step.
int32_t FuturesMinuteView::referencePrice()
{
    const SecurityStatic* staticRecord = shownStatic();
    if (staticRecord == nullptr) {
        return 0;
    }
    return staticRecord->totalequity != 0 ? staticRecord->totalequity : staticRecord->lastclose;
}

// The number of slots across the full width. A count given by the engine wins; otherwise it
// follows from market and type, with 0 and 0 standing in when the static record is not there.
int FuturesMinuteView::minutePointCount()
{
    const DataEngine& engine = DataEngine::Instance();
    if (engine.ticks().futureMinLineDspNum != 0) {
        return engine.ticks().futureMinLineDspNum;
    }
    const SecurityStatic* staticRecord = shownStatic();
    return staticRecord != nullptr ? Util::getMinLenEX(staticRecord->market, staticRecord->type)
                                   : Util::getMinLenEX(0, 0);
}

void FuturesMinuteView::getMaxMinPriceValue(
    const SecurityDynamic* dynamic, int32_t& max, int32_t& min)
{
    // Without a quote both outputs keep their earlier values, so the last range stays in use.
    if (dynamic == nullptr) {
        return;
    }
    const int64_t reference = referencePrice();
    // The larger distance is used on both sides to keep the reference in the middle: around 5000,
    // a high of 5080 and a low of 4950 give 80, hence a range of 4920 to 5080.
    const int64_t distance = std::max(
        std::llabs(dynamic->highprice - reference), std::llabs(dynamic->lowprice - reference));
    max = clampToInt32(reference + distance);
    min = clampToInt32(reference - distance);
}

void FuturesMinuteView::getMaxMinVolValue(const SecurityMinVal* values, int32_t& max, int32_t& min)
{
    max = 0;
    min = 0;
    if (values != nullptr && !values->minvallist.empty()) {
        // The scale runs from the smallest minute volume, not from zero, so with volumes of 20 to
        // 100 the minute with 20 lies on the base line.
        const auto [smallest, largest] = std::minmax_element(values->minvallist.begin(),
            values->minvallist.end(),
            [](const SecurityMinValItem& a, const SecurityMinValItem& b) { return a.xs < b.xs; });
        max = largest->xs;
        min = smallest->xs;
    }
    // Equal ends would leave the mapping no height to divide by; no points at all therefore give 0
    // to 1.
    if (max == min) {
        max = clampToInt32(int64_t(min) + 1);
    }
}

// Call after new data has come. Without minute values for this product it returns early and leaves
// ranges, cross and touch setting as they were.
void FuturesMinuteView::reCalcData()
{
    DataEngine& engine = DataEngine::Instance();
    const SecurityMinVal* values = shownValues();
    if (values == nullptr) {
        return;
    }
    // Comes before the ranges so that they are taken from the completed values.
    engine.completeMinuteValues();
    getMaxMinVolValue(values, volmaxvalue_, volminvalue_);
    getMaxMinPriceValue(
        engine.dynamicOf(engine.futuresProducts().productCode), pricemaxvalue_, priceminvalue_);
    // Has to follow the price range, from which the cross gets its height.
    updateCross();
    setNeedsDisplay();
    setUserInteractionEnabled(true);
}

std::optional<std::string> FuturesMinuteView::getTitle() const
{
    const SecurityStatic* staticRecord = shownStatic();
    if (staticRecord == nullptr) {
        return std::nullopt;
    }
    return staticRecord->getNameString();
}

void FuturesMinuteView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    // The records go first, so that updateCross already sees the state without them. The selection
    // itself is kept, unlike in reset.
    engine.forgetShown(
        {DataEngine::ShownRecord::SecurityStatic, DataEngine::ShownRecord::SecurityDynamic,
            DataEngine::ShownRecord::TickPagePosition, DataEngine::ShownRecord::MinuteValues});
    updateCross();
    setNeedsDisplay();
}

void FuturesMinuteView::reset()
{
    // Cleared before updateCross, which then finds no valid selection and removes the cross, even
    // when there is no panel to hide.
    selindex = -1;
    if (m_floatpanel != nullptr) {
        m_floatpanel->setHidden(true);
    }
    updateCross();
    setNeedsDisplay();
}

void FuturesMinuteView::layout(const Rect& bounds)
{
    // The label column lies over the left part of the panes, as both start at the same x; the
    // panes share the height, 210 and 90 pixels out of 300.
    rtLeftText_ = {bounds.x, bounds.y, 5.0 * StandardFonts::GetSysFontWidth(), bounds.height};
    rtMin_ = {bounds.x, bounds.y, bounds.width, float(bounds.height * 0.7)};
    rtVol_ = {bounds.x, rtMin_.y + rtMin_.height, bounds.width, float(bounds.height * 0.3)};
}

void FuturesMinuteView::drawRect(const Rect&)
{
    // The whole chart, whatever part was asked for: a partial redraw puts back exactly what was
    // there around it.
    const Rect rt = bounds();
    // Kept from the last layout to tell whether the price pane has moved or changed size; the
    // cross is stored in pane coordinates and would otherwise stay at its old place.
    const Rect pricePane = rtMin_;
    layout(rt);
    if (!(rtMin_ == pricePane)) {
        updateCross();
    }
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    drawAsix(context, rt);
    // The grid stands even without data; curves and labels need both the points and the static
    // record.
    if (heldPoints() == nullptr || shownStatic() == nullptr) {
        return;
    }
    // The average goes first so that the price line lies over it, and the labels last because
    // their column overlaps the panes.
    drawAveLine(context, rtMin_);
    drawMinuteLine(context, rtMin_);
    drawVolLine(context, rtVol_);
    drawLeftText(rtLeftText_);
}

void FuturesMinuteView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const UIColor border = namedColor("clrBorder");
    Gdip::drawRect(context, {rt.x, rt.y + 1, rt.width - 1, rt.height - 1}, border);
    // The separator runs past the right edge; the view clips it.
    drawPaneGrid(context, rtLeftText_.x, rtLeftText_.x + rtLeftText_.width + rtVol_.width);
}

// Uses only the pane rectangles and the given separator ends, so a subclass with another layout
// can share it.
void FuturesMinuteView::drawPaneGrid(
    GraphicsContext* context, double separatorFrom, double separatorTo) const
{
    const UIColor border = namedColor("clrBorder");
    const double left = rtMin_.x;
    const double right = rtMin_.x + rtMin_.width;
    // The previous settlement: a doubled line across the middle of the price pane.
    const double middle = rtMin_.y + rtMin_.height / 2;
    drawSegment(context, {left, middle}, {right, middle}, border, 1);
    drawSegment(context, {left, middle + 1}, {right, middle + 1}, border, 1);
    // These lines stand at the heights of the two quarter labels in drawLeftText.
    for (double quarter : {rtMin_.y + rtMin_.height / 4, rtMin_.y + rtMin_.height / 4 * 3}) {
        drawDashSegment(context, {left, quarter}, {right, quarter}, border);
    }
    drawSegment(context, {separatorFrom, rtVol_.y}, {separatorTo, rtVol_.y}, border, 1);
    drawSegment(context, {separatorFrom, rtVol_.y + 1}, {separatorTo, rtVol_.y + 1}, border, 1);
    // The volume half line runs past the right edge as well.
    const double volumeHalf = rtVol_.y + rtVol_.height / 2;
    drawDashSegment(context, {rtVol_.x, volumeHalf},
        {rtVol_.x + rtLeftText_.width + rtVol_.width, volumeHalf}, border);
    const double midday = rtMin_.x + rtMin_.width / 2;
    drawSegment(
        context, {midday, rtMin_.y}, {midday, rtMin_.y + rtMin_.height + rtVol_.height}, border, 1);
}

// The member pointer picks which price of a point is drawn. Both curves go through the same range
// and slots, so their heights can be compared directly.
void FuturesMinuteView::drawPriceCurve(GraphicsContext* context, const Rect& rt,
    int32_t SecurityMinValItem::*value, const UIColor& clr) const
{
    const SecurityMinVal* values = heldPoints();
    if (values == nullptr) {
        return;
    }
    drawMinuteCurve(
        context, MinuteSlots(rt, minutePointCount(), MinuteSlots::Edge::Flush),
        drawnPointCount(*values), {pricemaxvalue_, priceminvalue_}, VerticalSpan::belowTop(rt),
        [&](int i) { return values->minvallist[size_t(i)].*value; }, clr, linePoints_);
}

void FuturesMinuteView::drawMinuteLine(GraphicsContext* context, const Rect& rt) const
{
    drawPriceCurve(context, rt, &SecurityMinValItem::newprice, namedColor("clrPriceLine"));
}

void FuturesMinuteView::drawAveLine(GraphicsContext* context, const Rect& rt) const
{
    drawPriceCurve(context, rt, &SecurityMinValItem::avgprice, namedColor("clrPriceAve"));
}

void FuturesMinuteView::drawVolLine(GraphicsContext* context, const Rect& rt) const
{
    const SecurityMinVal* values = heldPoints();
    if (values == nullptr) {
        return;
    }
    const UIColor clr = namedColor("clrPriceAve");
    const float top = float(rt.y);
    // One pixel above the pane's lower end, so the volume lines start inside it.
    const float base = float(rt.y + rt.height - 1);
    const int count = drawnPointCount(*values);
    MinuteSlots slots(rt, minutePointCount(), MinuteSlots::Edge::Flush);
    for (int i = 0; i < count; ++i) {
        // Each call moves on by one slot, so it must be made exactly once per point and in order.
        const double x = slots.next();
        const int y = int(Util::mappingAsixYValue(
            float(volmaxvalue_), float(volminvalue_), float(values->minvallist[i].xs), top, base));
        drawSegment(context, {x, double(y)}, {x, double(base)}, clr, 1);
    }
}

// The choice of side is left to sideColumn, which gets the held count uncapped, or 0 without
// points. Subclasses can override this to fix the column.
FuturesMinuteView::LabelColumn FuturesMinuteView::labelColumn(const Rect& rt) const
{
    const SecurityMinVal* values = heldPoints();
    const int held = values != nullptr ? int(values->minvallist.size()) : 0;
    return sideColumn(rt.width, held, minutePointCount());
}

void FuturesMinuteView::drawLeftText(const Rect& rt) const
{
    SecurityStatic* staticRecord = shownStatic();
    if (staticRecord == nullptr) {
        return;
    }
    const int64_t reference = referencePrice();
    // A quarter of the whole range: 4920 to 5080 gives 40, so around 5000 the labels read 5040 and
    // 4960.
    const int64_t quarter = std::llabs(int64_t(pricemaxvalue_) - priceminvalue_) / 4;
    const int len = Util::GetLenCount(DataEngine::Instance().getSecurityType());
    const int dig = DataEngine::Instance().getSecurityBit();
    auto price = [&](int64_t value) { return Util::FormatPrice(clampToInt32(value), len, dig); };
    const int fontHeight = StandardFonts::GetSysFontHeight();
    const int half = fontHeight / 2;

    struct Label {
        std::string text;
        double top;
        const char* colour;
    };
    // Five prices from top to bottom, then two volumes. Labels on inner lines are raised by half
    // the font height to centre on them, while the lowest price is raised by all of it to stay
    // inside its pane.
    const Label labels[] = {
        {price(pricemaxvalue_), rt.y + kTopLabelDrop, "clrRise"},
        {price(reference + quarter), rtMin_.y + rtMin_.height / 4 - half, "clrRise"},
        {staticRecord->totalequity != 0 ? staticRecord->getTotalEquityString()
                                        : staticRecord->getLastCloseString(),
            rtMin_.y + rtMin_.height / 2 - half, "clrPlane"},
        {price(reference - quarter), rtMin_.y + rtMin_.height / 4 * 3 - half, "clrFall"},
        {price(priceminvalue_), rtMin_.y + rtMin_.height - fontHeight, "clrFall"},
        {std::to_string(volmaxvalue_), rtVol_.y, "clrVol"},
        {std::to_string(volmaxvalue_ / 2), rtVol_.y + rtVol_.height / 2 - half, "clrVol"},
    };
    // Asked once for all labels, so they share one column and alignment.
    const LabelColumn column = labelColumn(rt);
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    for (const Label& label : labels) {
        Gdip::drawStringInRect2(style, label.text,
            {column.x, label.top, column.width, double(fontHeight)}, column.alignment,
            namedColor(label.colour));
    }
}
