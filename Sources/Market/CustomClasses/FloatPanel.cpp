/*
 * Draws the caption and value rows beside a chart's cursor and keeps each redraw small. Texts are
 * measured when they are set, and the stored widths give ink rectangles that decide both what
 * `modifyitem` invalidates and what `drawRows` paints. The derived forms change the geometry
 * through the virtual `rowStep`, `valueRect` and `textSize`, which the shared drawing calls. Row
 * heights come from the rectangle recorded by the last draw, while row positions come from the
 * current bounds.
 */
#include "Market/CustomClasses/FloatPanel.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/Log.h"
#include "Graphics/GraphicsContext.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"
#include "UIKit/UIGeometry.h"
#include "Util/Util.h"

namespace {

// The K-line and fund forms draw their texts at this size whatever the panel's font size.
constexpr int kChartTextSize = 14;
// How far a glyph's ink may reach beyond its advance.
constexpr double kInkMargin = 2;

UIColor namedColor(std::string_view key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(UIColor::white());
}

// Every text of the panel is centred in its row.
Gdip::TextStyle styleOf(bool bold, int size)
{
    return {.bold = bold, .fontSize = size, .verticallyCentred = true};
}

// Shared edges count as enclosed, so a rectangle encloses itself.
bool encloses(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.maxX() <= outer.maxX() &&
        inner.maxY() <= outer.maxY();
}

void drawText(const std::string& text, bool bold, int size, const Rect& rect,
    TextAlignment alignment, const UIColor& clr)
{
    Gdip::drawStringInRect2(styleOf(bold, size), text, rect, alignment, clr);
}

}  // namespace

FloatPanel::FloatPanel(const Rect& frame)
    : UIView(frame)
{
    setBackgroundColor(namedColor("clrABK"));
    setMultipleTouchEnabled(true);
}

void FloatPanel::addFLoatItem(std::shared_ptr<FloatItem> item)
{
    if (item != nullptr) {
        // Measured before the move below empties `item`. Both vectors grow together, so one index
        // serves both, and a null item must add to neither.
        inkWidths_.push_back({inkWidthOf(item->title, true), inkWidthOf(item->value, false)});
        items_.push_back(std::move(item));
    }
}

void FloatPanel::modifyitem(int index, const std::string& value, const UIColor& clr)
{
    // The sign is tested first because a negative index would turn into a huge `size_t`.
    if (index < 0 || size_t(index) >= items_.size()) {
        hylog("float panel: no row %d among %zu", index, items_.size());
        return;
    }
    FloatItem& item = *items_[size_t(index)];
    if (item.value == value && item.clr == clr) {
        return;
    }
    // Taken before the value and its width change, since the old text's area must be repainted
    // too.
    const Rect before = valueInk(size_t(index));
    item.value = value;
    item.clr = clr;
    inkWidths_[size_t(index)].value = inkWidthOf(value, false);
    // A right-aligned value growing from 40 to 60 wide in a row ending at 100 redraws from 40 to
    // 100; a shrinking one still clears its old extent.
    setNeedsDisplayInRect(CGRectUnion(before, valueInk(size_t(index))));
}

int FloatPanel::getRowHeight() const
{
    if (items_.empty()) {
        return 0;
    }
    // Rounded down: three rows in a height of 100 are 33 high each.
    return int(rtclient_.height / double(items_.size()));
}

double FloatPanel::rowStep() const
{
    // Whole points only, so three rows in a height of 100 start at 0, 33 and 66 and leave one
    // point over.
    return getRowHeight();
}

Rect FloatPanel::valueRect(size_t index) const
{
    const Rect& area = bounds();
    return {area.x, area.y + double(index) * rowStep(), area.width, double(getRowHeight())};
}

double FloatPanel::inkWidthOf(const std::string& text, bool bold) const
{
    return Gdip::getDspStringSize(text, Gdip::fontOf(styleOf(bold, textSize()))).width + kInkMargin;
}

Rect FloatPanel::inkOf(double width, bool bold, const Rect& box, TextAlignment alignment) const
{
    // The line starts where the text box is set, and may be taller than the row.
    const Gdip::TextStyle style = styleOf(bold, textSize());
    const double top = Gdip::textBox(style, box).y;
    const double height = Gdip::fontOf(style).metrics().lineHeight + 2 * kInkMargin;
    // A text as wide as the box or wider counts as filling it, whatever its alignment.
    if (width >= box.width) {
        return {box.x, top - kInkMargin, box.width, height};
    }
    // In a box from 0 to 100, a width of 30 starts at 70 when right-aligned and at 0 otherwise.
    const double left = alignment == TextAlignment::Right ? box.maxX() - width : box.x;
    return {left, top - kInkMargin, width, height};
}

Rect FloatPanel::valueInk(size_t index) const
{
    return inkOf(inkWidths_[index].value, false, valueRect(index), valueAlignment());
}

// The line's ink reaches half a pixel to each side of the rectangle's edges.
void FloatPanel::drawBorder(const Rect& dirty) const
{
    const Rect& area = bounds();
    const Rect border{area.x, area.y + 1, area.width - 1, area.height - 1};
    // For bounds of 100 by 80 at the origin the border is skipped when `dirty` lies within x 1 to
    // 98 and y 2 to 79, which the line does not reach.
    if (encloses(CGRectInset(border, 1, 1), dirty)) {
        return;
    }
    Gdip::drawRect(GraphicsContext::current(), border, namedColor("clrBorder"));
}

void FloatPanel::drawRows(const Rect& dirty) const
{
    const UIColor titleColor = namedColor("clrText");
    for (size_t i = 0; i < items_.size(); ++i) {
        const Rect row = valueRect(i);
        const FloatItem& item = *items_[i];
        // Caption and value are tested apart, so a redraw asked for a changed value leaves a
        // caption it does not touch alone. The weights must match those measured in
        // `addFLoatItem`.
        const Rect caption = inkOf(inkWidths_[i].caption, true, row, TextAlignment::Left);
        if (CGRectIntersectsRect(caption, dirty)) {
            drawText(item.title, true, textSize(), row, TextAlignment::Left, titleColor);
        }
        if (CGRectIntersectsRect(valueInk(i), dirty)) {
            drawText(item.value, false, textSize(), row, valueAlignment(), item.clr);
        }
    }
}

void FloatPanel::drawRect(const Rect& rect)
{
    // Set before the rows are drawn, because `getRowHeight` divides this height.
    rtclient_ = bounds();
    drawBorder(rect);
    drawRows(rect);
}

// The rows share the height less the border line, so the last one ends on the border.
double FloatPanelEx::rowStep() const
{
    // A height of 121 with five rows gives a step of 24, so the rows start at 0, 24, 48, 72 and
    // 96.
    return items().empty() ? 0 : (bounds().height - 1) / double(items().size());
}

int FloatPanelEx::textSize() const
{
    return kChartTextSize;
}

int FloatPanelFund::getRowHeight() const
{
    if (items().empty()) {
        return 0;
    }
    // Counts two lines per item: three items in a height of 121 give int(121 / 6) = 20.
    return int(rtclient().height / double(2 * items().size()));
}

// Each item's caption and value take a line each.
double FloatPanelFund::rowStep() const
{
    return items().empty() ? 0 : (bounds().height - 1) / double(2 * items().size());
}

Rect FloatPanelFund::valueRect(size_t index) const
{
    const Rect& area = bounds();
    // Values take the odd lines and captions the even ones: with a step of 20, item 1 has its
    // caption at 40 and its value at 60.
    return {area.x, area.y + double(2 * index + 1) * rowStep(), area.width, double(getRowHeight())};
}

int FloatPanelFund::textSize() const
{
    return kChartTextSize;
}

// The border goes over the texts.
void FloatPanelFund::drawRect(const Rect& rect)
{
    // Recorded even without items, ahead of the early return, so `rtclient` follows the bounds.
    setRtclient(bounds());
    if (items().empty()) {
        return;
    }
    const UIColor titleColor = namedColor("clrWhiteText");
    // Each row is drawn whatever `rect` covers; only the border is tested against it.
    for (size_t i = 0; i < items().size(); ++i) {
        const Rect value = valueRect(i);
        const Rect caption{value.x, value.y - rowStep(), value.width, value.height};
        drawText(items()[i]->title, true, textSize(), caption, TextAlignment::Left, titleColor);
        drawText(items()[i]->value, false, textSize(), value, valueAlignment(), items()[i]->clr);
    }
    drawBorder(rect);
}

DataInfoView::DataInfoView(const Rect& frame)
    : UIView(frame)
{
    setMultipleTouchEnabled(true);
}

void DataInfoView::setDataItems(const std::vector<std::shared_ptr<FloatItem>>& items)
{
    // Copies the pointers, not the items, so the line shows values as they stand when it draws.
    dataItems_ = items;
    setNeedsDisplay();
}

void DataInfoView::drawRect(const Rect& rect)
{
    // At a character width of 10 a cell is 58 wide: from an origin of 0, item 1 starts at 58 and
    // its value at 75.4.
    const double cell = 5.8 * StandardFonts::GetSysFontWidth(fontsize_);
    const UIColor titleColor = namedColor("clrWhiteText");
    for (size_t i = 0; i < dataItems_.size(); ++i) {
        const double left = rect.x + double(i) * cell;
        const FloatItem& item = *dataItems_[i];
        drawText(item.title, true, fontsize_, {left, rect.y, 0.3 * cell, rect.height},
            TextAlignment::Right, titleColor);
        drawText(item.value, true, fontsize_, {left + 0.3 * cell, rect.y, 5.5 * cell, rect.height},
            TextAlignment::Left, item.clr);
    }
}

FloatPanelH::FloatPanelH(const Rect& frame)
    : FloatPanel(frame)
{
    const Rect whole{0, 0, frame.width, frame.height};
    mDataView_ = std::make_shared<DataInfoView>(whole);
    auto background = std::make_shared<UIImageView>(whole);
    background->setImage(UIImage::imageNamed("BG_Float_H25.png"));
    // The picture goes in first so that the line of items lies above it.
    addSubview(background);
    addSubview(mDataView_);
}

Rect FloatPanelH::valueRect(size_t) const
{
    // This form has no rows: each index gets the whole bounds, in which `modifyitem` places the
    // area to redraw.
    return bounds();
}

void FloatPanelH::drawRect(const Rect&)
{
    // A redraw asked for by `modifyitem` reaches the line through here, as `setDataItems` marks it
    // for display.
    mDataView_->setDataItems(items());
}
