/*
 * Keeps a row of titled segments, works out where they lie, paints their faces and turns touches
 * into a selection. The segment list and the selected index are the shared state: inserting or
 * removing moves the index along with its segment, or clears it when that segment goes, and then
 * asks for layout and drawing. Label layout, hit testing and painting all take their geometry from
 * rectForSegment(), so titles, touches and faces agree. A touch passes through segmentAtPoint() to
 * setSelectedSegmentIndex(), and the value-changed event follows.
 */
#include "UIKit/UISegmentedControl.h"

#include "Graphics/GraphicsContext.h"

#include <algorithm>

namespace {

// A segment's title. A new size lays a view out before it is drawn, and a title laid out goes
// back over its segment, whatever size a screen gave it.
class SegmentTitle : public UILabel {
public:
    void layoutSubviews() override
    {
        // The cast gives null while the label has no superview or sits in another kind of view,
        // and then there is nothing to place.
        if (auto* control = dynamic_cast<UISegmentedControl*>(superview())) {
            control->layoutSubviews();
        }
    }
};

}  // namespace

UISegmentedControl::UISegmentedControl(const std::vector<std::string>& titles)
    : UIControl({0, 0, 0, 44})
{
    for (const std::string& title : titles) {
        // The count is read again on each pass, so the titles are appended in their given order.
        insertSegmentWithTitle(title, numberOfSegments());
    }
}

void UISegmentedControl::insertSegmentWithTitle(const std::string& title, int index, bool)
{
    auto label = std::make_shared<SegmentTitle>();
    label->setText(title);
    label->setBackgroundColor(UIColor::clear());
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(
        UIFont::named("Helvetica-Bold", style_ == UISegmentedControlStyle::Bar ? 12 : 13));
    const int at = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + at, {label, 0});
    // An insert at or before the selected segment pushes it one place right: with 1 selected,
    // inserting at 0 makes it 2. No selection is -1, below any insert position, so it stays as it
    // is.
    if (selected_ >= at) {
        ++selected_;
    }
    insertSubview(label, at);
    // Must come after the index has moved, because the colours are chosen by comparing each
    // position with it.
    styleLabels();
    setNeedsLayout();
    setNeedsDisplay();
}

void UISegmentedControl::removeSegmentAtIndex(int index, bool)
{
    if (!isValid(index)) {
        return;
    }
    segments_[size_t(index)].label->removeFromSuperview();
    segments_.erase(segments_.begin() + index);
    // With 2 selected, removing 0 leaves 1, the same segment under its new number. The remaining
    // labels need no restyling, as none of them changes between selected and unselected.
    if (selected_ == index) {
        selected_ = UISegmentedControlNoSegment;
    } else if (selected_ > index) {
        --selected_;
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void UISegmentedControl::removeAllSegments()
{
    while (!segments_.empty()) {
        // Taking the last segment leaves the other indexes as they were, and the selection clears
        // when its own segment goes.
        removeSegmentAtIndex(numberOfSegments() - 1);
    }
}

void UISegmentedControl::setTitle(const std::string& title, int segment)
{
    if (isValid(segment)) {
        segments_[size_t(segment)].label->setText(title);
    }
}

std::string UISegmentedControl::titleForSegmentAtIndex(int segment) const
{
    return isValid(segment) ? segments_[size_t(segment)].label->text() : std::string();
}

void UISegmentedControl::setWidth(double width, int segment)
{
    if (!isValid(segment)) {
        return;
    }
    // A negative width becomes 0, which puts the segment back among those sharing the leftover
    // width.
    segments_[size_t(segment)].width = std::max(width, 0.0);
    setNeedsLayout();
    setNeedsDisplay();
}

double UISegmentedControl::widthForSegmentAtIndex(int segment) const
{
    return isValid(segment) ? segments_[size_t(segment)].width : 0;
}

void UISegmentedControl::setSelectedSegmentIndex(int index)
{
    // Any index out of range clears the selection, not just -1.
    selected_ = isValid(index) ? index : UISegmentedControlNoSegment;
    styleLabels();
    setNeedsDisplay();
}

void UISegmentedControl::setSegmentedControlStyle(UISegmentedControlStyle style)
{
    style_ = style;
    styleLabels();
    setNeedsDisplay();
}

void UISegmentedControl::setTintColor(const UIColor& color)
{
    tint_ = color;
    setNeedsDisplay();
}

// Adds up the widths to the left of the segment. In bounds 320 wide with widths 80, 0 and 0, the
// two shared segments get (320 - 80) / 2 = 120 each, so segment 2 starts at 80 + 120 = 200. An
// invalid index gives an empty rectangle.
Rect UISegmentedControl::rectForSegment(int segment) const
{
    if (!isValid(segment)) {
        return {};
    }
    double fixed = 0;
    int shared = 0;
    for (const Segment& s : segments_) {
        fixed += s.width;
        shared += s.width > 0 ? 0 : 1;
    }
    // Fixed widths that exceed the bounds leave the sharing segments 0 rather than a negative
    // width, and the test on the count avoids dividing by zero when every segment has its own
    // width.
    const double each = shared > 0 ? std::max(bounds().width - fixed, 0.0) / shared : 0;
    double x = bounds().x;
    for (int i = 0; i < segment; ++i) {
        x += segments_[size_t(i)].width > 0 ? segments_[size_t(i)].width : each;
    }
    const double width =
        segments_[size_t(segment)].width > 0 ? segments_[size_t(segment)].width : each;
    return {x, bounds().y, width, bounds().height};
}

int UISegmentedControl::segmentAtPoint(Point point) const
{
    // The search runs from the left and the first hit wins, so a point claimed by two rectangles
    // goes to the lower index.
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (rectForSegment(i).contains(point)) {
            return i;
        }
    }
    return UISegmentedControlNoSegment;
}

// The selected segment's title is white on the tint, the others dark on the light face.
void UISegmentedControl::styleLabels()
{
    for (int i = 0; i < numberOfSegments(); ++i) {
        const bool on = i == selected_;
        // This tells whether the face behind the title is dark: a bar control gets white titles on
        // its unselected segments too.
        const bool dark = on || style_ == UISegmentedControlStyle::Bar;
        segments_[size_t(i)].label->setTextColor(
            dark ? UIColor::white() : UIColor{0.3f, 0.3f, 0.3f, 1});
    }
}

void UISegmentedControl::layoutSubviews()
{
    for (int i = 0; i < numberOfSegments(); ++i) {
        segments_[size_t(i)].label->setFrame(rectForSegment(i));
    }
}

// The plain styles show a white face with the selected segment in the tint. A bar control is
// a row of tabs: the selected segment wears the tint and the others show what lies behind the
// control; a momentary bar control is a row of buttons, each wearing the tint and the touched
// one darker while the finger is down.
void UISegmentedControl::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const bool bar = style_ == UISegmentedControlStyle::Bar;
    if (!bar || momentary_) {
        context->setFillColor(bar ? tint_ : UIColor::white());
        context->fillRect(rect);
    }
    if (isValid(selected_)) {
        // Each channel drops to 70%, so a red of 0.38 becomes 0.266; the alpha is set to 1
        // whatever the tint has.
        const UIColor pressed{tint_.red * 0.7f, tint_.green * 0.7f, tint_.blue * 0.7f, 1};
        context->setFillColor(bar && momentary_ ? pressed : tint_);
        context->fillRect(rectForSegment(selected_));
    }
    context->setStrokeColor({0.35f, 0.35f, 0.35f, 1});
    context->setLineWidth(1);
    // The half-point inset puts the middle of the one-point line half a point inside the edge, so
    // its full width stays within the rectangle.
    context->strokeRect({rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1});
    // Starts at 1 because the border already marks the left edge of segment 0. The dividers come
    // after the selected face, which would otherwise paint over them.
    for (int i = 1; i < numberOfSegments(); ++i) {
        const double x = rectForSegment(i).x + 0.5;
        context->beginPath();
        context->moveTo({x, rect.y});
        context->addLineTo({x, rect.maxY()});
        context->strokePath();
    }
}

void UISegmentedControl::beginTracking(const UITouch& touch)
{
    const int segment = segmentAtPoint(touch.locationInView(this));
    if (segment == UISegmentedControlNoSegment || (segment == selected_ && !momentary_)) {
        return;
    }
    // The index is stored before the event goes out, so a handler that reads the selection gets
    // the touched segment.
    setSelectedSegmentIndex(segment);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISegmentedControl::endTracking(const UITouch&)
{
    if (momentary_) {
        setSelectedSegmentIndex(UISegmentedControlNoSegment);
    }
}
