/*
 * Holds a number within a range and maps it to and from a thumb position along a track. xOf() and
 * valueAt() are inverses over the thumb's travel, and drawing and dragging both depend on that. A
 * drag starts in beginTracking(), which decides whether the finger has the thumb; the later
 * tracking calls do nothing to the value unless it has. Changes to the value go through
 * setValue(), which clamps and asks for a redraw.
 */
#include "UIKit/UISlider.h"

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UITouch.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double kThumbSize = 23;
constexpr double kTrackHeight = 9;
constexpr Color kFilledTrack{0.2f, 0.45f, 0.9f, 1};
constexpr Color kEmptyTrack{0.98f, 0.98f, 0.98f, 1};
constexpr Color kEdge{0.5f, 0.5f, 0.52f, 1};
constexpr Color kThumb{0.96f, 0.96f, 0.97f, 1};
constexpr Color kThumbPressed{0.82f, 0.82f, 0.85f, 1};

}  // namespace

UISlider::UISlider(const Rect& frame)
    : UIControl(frame)
{
    setBackgroundColor(UIColor::clear());
}

void UISlider::setValue(float value, bool)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    value_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    setNeedsDisplay();
}

void UISlider::setMinimumValue(float minimum)
{
    minimum_ = minimum;
    // A minimum above the maximum pushes the maximum up: with a range of 0 to 1, a minimum of 5
    // gives 5 to 5. Setting the value again then brings it into the new range.
    maximum_ = std::max(maximum_, minimum_);
    setValue(value_);
}

void UISlider::setMaximumValue(float maximum)
{
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setValue(value_);
}

double UISlider::xOf(float value) const
{
    const double span = maximum_ - minimum_;
    const double share = span > 0 ? (value - minimum_) / span : 0;
    // The thumb's centre stays half a thumb in from either end. With bounds at x 0 and 223 wide
    // the travel is 200, so 0.25 in a range of 0 to 1 lies at 11.5 + 50 = 61.5. An empty range
    // puts the thumb at the left.
    return bounds().x + kThumbSize / 2 + share * (bounds().width - kThumbSize);
}

float UISlider::valueAt(double x) const
{
    const double usable = bounds().width - kThumbSize;
    // Positions beyond the travel clamp to the ends, and a slider no wider than its thumb gives
    // the minimum.
    const double share =
        usable > 0 ? std::clamp((x - bounds().x - kThumbSize / 2) / usable, 0.0, 1.0) : 0;
    return float(minimum_ + share * (maximum_ - minimum_));
}

Rect UISlider::thumbRect() const
{
    const Rect& b = bounds();
    return {
        xOf(value_) - kThumbSize / 2, b.y + (b.height - kThumbSize) / 2, kThumbSize, kThumbSize};
}

// Only a finger that comes down on the thumb (or close to it) moves it.
void UISlider::beginTracking(const UITouch& touch)
{
    const Point p = touch.locationInView(this);
    const Rect thumb = thumbRect();
    // Only x is tested, with 10 points of slack on either side of the thumb.
    dragging_ = p.x >= thumb.x - 10 && p.x <= thumb.maxX() + 10;
    // A finger at 65 on a thumb centred at 61.5 stores 3.5, which each later move subtracts.
    grabOffset_ = p.x - xOf(value_);
    changedWhileDragging_ = false;
    setHighlighted(dragging_);
}

void UISlider::continueTracking(const UITouch& touch)
{
    if (!dragging_) {
        return;
    }
    const float value = valueAt(touch.locationInView(this).x - grabOffset_);
    // A finger moving on past the end of the track yields the same value, so no event is sent.
    if (value == value_) {
        return;
    }
    setValue(value);
    changedWhileDragging_ = true;
    if (continuous_) {
        sendActionsForControlEvents(UIControlEventValueChanged);
    }
}

void UISlider::endTracking(const UITouch&)
{
    setHighlighted(false);
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // The flag records that the value moved at some point, so a drag that returns to its starting
    // value still sends the event.
    if (changedWhileDragging_ && !continuous_) {
        sendActionsForControlEvents(UIControlEventValueChanged);
    }
}

void UISlider::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const Rect track{rect.x + kThumbSize / 2 - 2, rect.y + (rect.height - kTrackHeight) / 2,
        rect.width - kThumbSize + 4, kTrackHeight};
    const double split = xOf(value_);
    context->beginPath();
    context->addRoundedRect(track, kTrackHeight / 2);
    context->setFillColor(kEmptyTrack);
    context->fillPath();
    context->saveGState();
    // The full track is painted again in the filled colour but clipped at the thumb's centre: the
    // left end stays rounded, and the thumb covers the straight cut.
    context->clipToRect({track.x, track.y, split - track.x, track.height});
    context->beginPath();
    context->addRoundedRect(track, kTrackHeight / 2);
    context->setFillColor(kFilledTrack);
    context->fillPath();
    context->restoreGState();
    context->beginPath();
    context->addRoundedRect(track, kTrackHeight / 2);
    context->setStrokeColor(kEdge);
    context->setLineWidth(1);
    context->strokePath();
    const Rect thumb = thumbRect();
    context->beginPath();
    // The radius is 11.5 - 0.5 = 11, so the one-point outline ends exactly at the thumb's
    // rectangle.
    context->addArc({thumb.x + thumb.width / 2, thumb.y + thumb.height / 2}, thumb.width / 2 - 0.5,
        0, 2 * std::numbers::pi, false);
    context->setFillColor(isHighlighted() ? kThumbPressed : kThumb);
    context->fillPath();
    context->beginPath();
    context->addArc({thumb.x + thumb.width / 2, thumb.y + thumb.height / 2}, thumb.width / 2 - 0.5,
        0, 2 * std::numbers::pi, false);
    // The stroke colour and line width are still those set for the track's edge.
    context->strokePath();
}
