/*
 * Scrolls content by moving the origin of the view's own bounds, which is the content offset. A
 * touch is first watched, then becomes a drag once it has moved far enough in a direction that can
 * scroll; on release its velocity picks a motion for each axis. Drags, wheel turns, jumps by code
 * and timed motions all end in applyOffset, which tells the delegate. A repeating timer steps the
 * two motions until both finish. Delegates may destroy the view, so code that goes on after such a
 * call checks the view's lifetime first.
 */
#include "UIKit/UIScrollView.h"

#include "UIKit/CairoPath.h"
#include "UIKit/UIControl.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace {

// How far a finger moves before it is a drag rather than a tap.
constexpr double kDragThreshold = 10;
// The release velocity is measured over the moves of this last stretch of time.
constexpr double kVelocitySeconds = 0.1;
// Slower releases stop where they are; a page turns only on a faster one.
constexpr double kFlickVelocity = 50;
constexpr double kPageFlickVelocity = 300;
// The timer's interval. Positions are worked out from the clock, not from a count of ticks, so a
// late tick does not slow a motion.
constexpr double kFrameSeconds = 1.0 / 60;
// Past an edge the content follows the finger at this rate.
constexpr double kRubberBand = 0.5;
constexpr double kIndicatorThickness = 3;
constexpr double kIndicatorMargin = 2;
// Keeps the bar visible for very long content or a hard pull past an edge.
constexpr double kIndicatorMinLength = 12;

// Where along the track an indicator lies and how long it is: the visible share of the content,
// shortened by how far the content is pulled past an edge.
std::pair<double, double> indicatorSpan(
    double track, double visible, double content, double offset, double low, double high)
{
    // With a track of 476, 480 points visible and 1920 of content, the length is 476 × 480 / 1920
    // = 119. The inner max keeps empty content from dividing by zero.
    double length =
        std::max(kIndicatorMinLength, track * std::min(1.0, visible / std::max(content, 1.0)));
    const double past = offset < low ? low - offset : offset > high ? offset - high : 0;
    length = std::max(kIndicatorMinLength, length - past);
    // Halfway through the range, at offset 720 of 0 to 1440, the bar of 119 starts at 0.5 × (476 -
    // 119) = 178.5. With no range to scroll it stays at the start.
    const double progress = high > low ? std::clamp((offset - low) / (high - low), 0.0, 1.0) : 0;
    return {progress * (track - length), length};
}

}  // namespace

UIScrollView::UIScrollView(const Rect& frame)
    : UIView(frame)
{
    setClipsToBounds(true);
}

UIScrollView::~UIScrollView()
{
    // The timer's callback holds a bare pointer to this view.
    if (timer_ != nullptr) {
        timer_->invalidate();
    }
}

// A plain scroll view only shows its content; subclasses that draw keep a picture.
bool UIScrollView::drawsContent() const
{
    return typeid(*this) != typeid(UIScrollView);
}

void UIScrollView::setContentSize(Size size)
{
    // The offset is left alone even when the new size puts it out of range; a later clamp or
    // motion brings it back.
    contentSize_ = size;
    setNeedsComposite();
}

void UIScrollView::setContentInset(const UIEdgeInsets& inset)
{
    contentInset_ = inset;
    setNeedsComposite();
}

Point UIScrollView::minimumContentOffset() const
{
    // An inset widens the range: a top inset of 50 lets the content rest at y = -50.
    return {-contentInset_.left, -contentInset_.top};
}

Point UIScrollView::maximumContentOffset() const
{
    // Content shorter than the view would give a maximum below the minimum: 200 points in a view
    // of 480 is -280. Raising it to the minimum keeps the range in order, which std::clamp
    // requires.
    const Point low = minimumContentOffset();
    return {std::max(low.x, contentSize_.width + contentInset_.right - bounds().width),
        std::max(low.y, contentSize_.height + contentInset_.bottom - bounds().height)};
}

UIEdgeInsets UIScrollView::overscroll() const
{
    const Point o = contentOffset();
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    // In the order top, left, bottom, right. With a minimum y of 0, an offset of -30 gives a top
    // of 30 and a bottom of 0.
    return {std::max(0.0, low.y - o.y), std::max(0.0, low.x - o.x), std::max(0.0, o.y - high.y),
        std::max(0.0, o.x - high.x)};
}

Point UIScrollView::clamped(Point offset) const
{
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

bool UIScrollView::canScrollHorizontally() const
{
    // Content that fits can still be pulled when bouncing is on and asked for along this axis.
    return maximumContentOffset().x > minimumContentOffset().x ||
        (bounces_ && alwaysBounceHorizontal_);
}

bool UIScrollView::canScrollVertically() const
{
    return maximumContentOffset().y > minimumContentOffset().y ||
        (bounces_ && alwaysBounceVertical_);
}

bool UIScrollView::showsIndicatorsNow() const
{
    return dragging_ || motion_ != Moving::No;
}

bool UIScrollView::touchesShouldCancelInContentView(const UIView* view) const
{
    // False for controls; a null view fails the cast too and so gives true.
    return dynamic_cast<const UIControl*>(view) == nullptr;
}

// --- Moving the content -------------------------------------------------------------------------

bool UIScrollView::applyOffset(Point offset)
{
    // No change means no layout and no word to the delegate.
    if (offset == contentOffset()) {
        return true;
    }
    // Taken before the delegate is called, as it may destroy this view. A false result tells the
    // caller to touch no member again.
    const std::weak_ptr<const void> alive = lifetime();
    const Rect b = bounds();
    setBounds({offset.x, offset.y, b.width, b.height});
    setNeedsLayout();
    if (UIScrollViewDelegate* d = delegate()) {
        d->scrollViewDidScroll(*this);
    }
    return !alive.expired();
}

// A movement by code replaces an animation by code; a deceleration goes on from wherever the
// delegate puts the content (a pull-to-refresh holds it past the edge this way).
void UIScrollView::setContentOffset(Point offset)
{
    if (motion_ == Moving::Animating) {
        stopMotion();
    }
    applyOffset(offset);
}

void UIScrollView::setContentOffset(Point offset, bool animated)
{
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    const double now = RunLoop::main().now();
    const Point from = contentOffset();
    // Cleared so that the end of this animation is not reported as a scroll to the top;
    // scrollToTop sets it again after calling here.
    scrollingToTop_ = false;
    startMotion(ScrollMotion::ease(now, from.x, offset.x),
        ScrollMotion::ease(now, from.y, offset.y), Moving::Animating);
}

void UIScrollView::scrollRectToVisible(const Rect& rect, bool animated)
{
    const Point o = contentOffset();
    const Size size = bounds().size();
    // Moves as little as needed. With offset 100 and length 200, a span of 350 to 400 ends past
    // 300, so the offset becomes 400 - 200 = 200. A span starting before the offset is lined up
    // with its start.
    const auto axis = [](double offset, double length, double low, double high) {
        if (low < offset) {
            return low;
        }
        return high > offset + length ? high - length : offset;
    };
    const Point target = clamped(
        {axis(o.x, size.width, rect.x, rect.maxX()), axis(o.y, size.height, rect.y, rect.maxY())});
    setContentOffset(target, animated);
}

bool UIScrollView::scrollToTop()
{
    UIScrollViewDelegate* d = delegate();
    if (!scrollsToTop_ || (d != nullptr && !d->scrollViewShouldScrollToTop(*this))) {
        return false;
    }
    setContentOffset({contentOffset().x, minimumContentOffset().y}, true);
    // Must follow the call above, which clears the flag.
    scrollingToTop_ = true;
    return true;
}

bool UIScrollView::scrollByWheel(Point delta)
{
    if (!scrollEnabled_ || isTracking()) {
        return false;
    }
    const Point o = contentOffset();
    // A wheel stops dead at the edges, with no rubber band, and leaves an axis that cannot scroll
    // where it is.
    const Point target = clamped({canScrollHorizontally() ? o.x + delta.x : o.x,
        canScrollVertically() ? o.y + delta.y : o.y});
    // Nothing moved, so a running motion is left to go on.
    if (target == o) {
        return false;
    }
    stopMotion();
    applyOffset(target);
    return true;
}

// --- Touches ------------------------------------------------------------------------------------

Point UIScrollView::fingerIn(const UITouch& touch) const
{
    // Measured in the superview because this view's own coordinates shift as the content scrolls,
    // which would feed the movement back into the drag.
    return touch.locationInView(superview());
}

bool UIScrollView::watch(const UITouchRef& touch)
{
    // One finger at a time: a second is refused while the first is watched.
    if (!scrollEnabled_ || !isUserInteractionEnabled() || watched_ != nullptr) {
        return false;
    }
    // A finger on moving content stops it and is the scroll view's from the start.
    stoppedByTouch_ = motion_ == Moving::Decelerating;
    // Comes after the line above, since stopping resets motion_, and before the offset is recorded
    // below, so that the drag starts from where the content stopped.
    stopMotion();
    watched_ = touch;
    touchStart_ = fingerIn(*touch);
    offsetAtStart_ = contentOffset();
    axis_ = Axis::Both;
    dragging_ = false;
    samples_ = {{touch->timestamp(), touchStart_}};
    return true;
}

// Answers whether the touch has become a drag but does not start it; beginDrag does that. It may
// also give up the touch for good.
bool UIScrollView::dragWouldBegin(const UITouch& touch)
{
    if (!watches(touch) || dragging_) {
        return false;
    }
    const Point at = fingerIn(touch);
    const double dx = at.x - touchStart_.x;
    const double dy = at.y - touchStart_.y;
    // The straight distance counts: 6 across and 8 down is exactly 10 and passes.
    if (std::hypot(dx, dy) < kDragThreshold) {
        return false;
    }
    // The larger movement decides the direction, and a tie counts as vertical.
    if (std::abs(dx) > std::abs(dy) ? canScrollHorizontally() : canScrollVertically()) {
        return true;
    }
    // Not a direction this scroll view moves in: the touch is someone else's.
    stopWatching();
    return false;
}

void UIScrollView::beginDrag(const UITouch& touch)
{
    if (!watches(touch)) {
        return;
    }
    const Point at = fingerIn(touch);
    const bool sideways = std::abs(at.x - touchStart_.x) > std::abs(at.y - touchStart_.y);
    // The lock is chosen once, from the direction at the start, and holds for the rest of the
    // drag.
    axis_ = !directionalLock_ ? Axis::Both : sideways ? Axis::Horizontal : Axis::Vertical;
    dragging_ = true;
    setNeedsComposite();  // the indicators show
    const std::weak_ptr<const void> alive = lifetime();
    if (UIScrollViewDelegate* d = delegate()) {
        d->scrollViewWillBeginDragging(*this);
    }
    if (!alive.expired()) {
        // Applies the distance covered before the drag began, so the content catches up with the
        // finger at once.
        touchMoved(touch);
    }
}

double UIScrollView::rubberBand(double offset, double low, double high, bool bounces) const
{
    if (offset < low) {
        // With an edge at 0, a finger that would take the offset to -40 takes it to -20, or holds
        // it at 0 without bouncing.
        return bounces ? low - (low - offset) * kRubberBand : low;
    }
    if (offset > high) {
        return bounces ? high + (offset - high) * kRubberBand : high;
    }
    return offset;
}

void UIScrollView::touchMoved(const UITouch& touch)
{
    if (!watches(touch)) {
        return;
    }
    const Point at = fingerIn(touch);
    samples_.push_back({touch.timestamp(), at});
    // Drops old samples but keeps two, the fewest a velocity can be measured from.
    while (samples_.size() > 2 && samples_.front().time < touch.timestamp() - kVelocitySeconds) {
        samples_.pop_front();
    }
    // Samples are kept before the drag begins too, so a quick flick has a velocity.
    if (!dragging_) {
        return;
    }
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    // Worked out from the start each time, not from the last offset, so the rubber band is not
    // applied twice over. An axis that is locked or cannot scroll keeps its starting value.
    Point offset = offsetAtStart_;
    if (axis_ != Axis::Vertical && canScrollHorizontally()) {
        offset.x = rubberBand(offsetAtStart_.x - (at.x - touchStart_.x), low.x, high.x, bounces_);
    }
    if (axis_ != Axis::Horizontal && canScrollVertically()) {
        offset.y = rubberBand(offsetAtStart_.y - (at.y - touchStart_.y), low.y, high.y, bounces_);
    }
    applyOffset(offset);
}

// The content's velocity (opposite to the finger's) over the last moves; none when the finger
// rested before it lifted or every move came at the same instant.
Point UIScrollView::releaseVelocity() const
{
    if (samples_.size() < 2) {
        return {};
    }
    const Sample& last = samples_.back();
    // Trimming keeps two samples however old, so the window is applied again here. After a rest
    // longer than it, the lift's own sample is the first found and the time span is 0.
    const auto first = std::find_if(samples_.begin(), samples_.end(),
        [&](const Sample& s) { return s.time >= last.time - kVelocitySeconds; });
    if (first == samples_.end() || last.time - first->time <= 0) {
        return {};
    }
    const double seconds = last.time - first->time;
    // A finger going from y = 300 to 260 in 0.08 seconds gives 40 / 0.08 = 500 points a second,
    // towards larger offsets.
    Point velocity{-(last.location.x - first->location.x) / seconds,
        -(last.location.y - first->location.y) / seconds};
    if (axis_ == Axis::Vertical || !canScrollHorizontally()) {
        velocity.x = 0;
    }
    if (axis_ == Axis::Horizontal || !canScrollVertically()) {
        velocity.y = 0;
    }
    return velocity;
}

ScrollMotion UIScrollView::releaseMotion(
    double now, double offset, double velocity, double low, double high, double page) const
{
    if (pagingEnabled_ && page > 0) {
        // With pages of 320 and an offset of 400, current is 1.25. A velocity of 350 goes to page
        // 2 at 640, one of -350 to page 1 at 320, and a slow release rounds to page 1 as well.
        const double current = offset / page;
        const double turned = velocity > kPageFlickVelocity ? std::floor(current) + 1
            : velocity < -kPageFlickVelocity                ? std::ceil(current) - 1
                                                            : std::round(current);
        const double target = std::clamp(turned * page, low, high);
        return target == offset ? ScrollMotion::rest(offset)
                                : ScrollMotion::spring(now, offset, 0, target);
    }
    // Past an edge the release velocity is ignored and the content springs straight back.
    if (offset < low || offset > high) {
        return ScrollMotion::spring(now, offset, 0, std::clamp(offset, low, high));
    }
    if (std::abs(velocity) > kFlickVelocity) {
        return ScrollMotion::decay(now, offset, velocity);
    }
    return ScrollMotion::rest(offset);
}

void UIScrollView::touchLifted(const UITouch& touch)
{
    if (!watches(touch)) {
        return;
    }
    // The lift counts as a sample, which is how a finger that rested before lifting shows up as
    // having no velocity.
    samples_.push_back({touch.timestamp(), fingerIn(touch)});
    const bool wasDragging = dragging_;
    const Point velocity = releaseVelocity();
    // The touch state is cleared before the delegate is called, so it finds the drag already over;
    // wasDragging keeps what is still needed here.
    watched_.reset();
    dragging_ = false;
    stoppedByTouch_ = false;
    setNeedsComposite();
    const double now = RunLoop::main().now();
    if (!wasDragging) {
        // A tap moves nothing, but content stopped past an edge goes back inside.
        const Point o = contentOffset();
        const Point inside = clamped(o);
        if (inside != o) {
            startMotion(ScrollMotion::spring(now, o.x, 0, inside.x),
                ScrollMotion::spring(now, o.y, 0, inside.y), Moving::Decelerating);
        }
        return;
    }
    // Run twice, as the delegate may move the content or change its size between the two: first to
    // tell it whether a deceleration follows, then to get the motions really used.
    const auto plan = [&] {
        const Point o = contentOffset();
        const Point low = minimumContentOffset();
        const Point high = maximumContentOffset();
        return std::pair{releaseMotion(now, o.x, velocity.x, low.x, high.x, bounds().width),
            releaseMotion(now, o.y, velocity.y, low.y, high.y, bounds().height)};
    };
    auto [x, y] = plan();
    const bool willDecelerate =
        x.kind() != ScrollMotion::Kind::Rest || y.kind() != ScrollMotion::Kind::Rest;
    const std::weak_ptr<const void> alive = lifetime();
    if (UIScrollViewDelegate* d = delegate()) {
        d->scrollViewDidEndDragging(*this, willDecelerate);
    }
    if (alive.expired() || !willDecelerate) {
        setNeedsComposite();
        return;
    }
    if (UIScrollViewDelegate* d = delegate()) {
        d->scrollViewWillBeginDecelerating(*this);
    }
    if (alive.expired()) {
        return;
    }
    // From wherever the delegate left the content.
    std::tie(x, y) = plan();
    startMotion(x, y, Moving::Decelerating);
}

// Leaves the content where it is: no motion starts and the delegate is not told.
void UIScrollView::stopWatching()
{
    watched_.reset();
    dragging_ = false;
    stoppedByTouch_ = false;
    setNeedsComposite();
}

// --- Movement on the clock ---------------------------------------------------------------------

void UIScrollView::startMotion(ScrollMotion x, ScrollMotion y, Moving kind)
{
    motionX_ = x;
    motionY_ = y;
    motion_ = kind;
    // A motion that replaces another keeps the running timer, so there are never two stepping the
    // view.
    if (timer_ == nullptr || !timer_->isValid()) {
        timer_ = RunLoop::main().scheduleTimer(
            kFrameSeconds, true, [this](Timer&) { step(); }, lifetime());
    }
    setNeedsComposite();
}

void UIScrollView::stopMotion()
{
    if (timer_ != nullptr) {
        timer_->invalidate();
        timer_.reset();
    }
    if (motion_ != Moving::No) {
        setNeedsComposite();  // the indicators go
    }
    // Motion stopped here ends without word to the delegate; finishMotion is what reports an end.
    motion_ = Moving::No;
}

// A glide that runs past an edge either turns into a bounce back to it or stops at it.
ScrollMotion::State UIScrollView::stepAxis(
    ScrollMotion& motion, double now, double low, double high)
{
    ScrollMotion::State state = motion.at(now);
    if (motion.kind() != ScrollMotion::Kind::Decay ||
        (state.position >= low && state.position <= high)) {
        return state;
    }
    const double edge = std::clamp(state.position, low, high);
    // Past an edge at 1000, a glide found at 1012 springs back from there, carrying its speed, or
    // stops at 1000 when bouncing is off. The motion is replaced in place, so later steps follow
    // the new one.
    motion = bounces_ ? ScrollMotion::spring(now, state.position, state.velocity, edge)
                      : ScrollMotion::rest(edge);
    return motion.at(now);
}

void UIScrollView::step()
{
    const double now = RunLoop::main().now();
    // Read at each step, so a change of content size or inset counts in mid-glide.
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    const ScrollMotion::State x = stepAxis(motionX_, now, low.x, high.x);
    const ScrollMotion::State y = stepAxis(motionY_, now, low.y, high.y);
    if (!applyOffset({x.position, y.position})) {
        return;
    }
    // An axis that finishes early holds its place until the other is done too.
    if (x.finished && y.finished) {
        finishMotion();
    }
}

void UIScrollView::finishMotion()
{
    // Both are copied because the lines below reset them. The delegate is called last, with the
    // view at rest, so it may start a new motion or destroy the view.
    const Moving ended = motion_;
    const bool toTop = scrollingToTop_;
    stopMotion();
    scrollingToTop_ = false;
    setNeedsComposite();
    UIScrollViewDelegate* d = delegate();
    if (d == nullptr) {
        return;
    }
    if (ended == Moving::Decelerating) {
        d->scrollViewDidEndDecelerating(*this);
    } else if (toTop) {
        // A finished scroll to the top is reported as that and not also as an ended animation.
        d->scrollViewDidScrollToTop(*this);
    } else if (ended == Moving::Animating) {
        d->scrollViewDidEndScrollingAnimation(*this);
    }
}

// --- Indicators ---------------------------------------------------------------------------------

void UIScrollView::compositeOverlay(cairo_t* cr, const Rect& area) const
{
    if (!showsIndicatorsNow()) {
        return;
    }
    const Point o = contentOffset();
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    if (indicatorStyle_ == UIScrollViewIndicatorStyle::White) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    }
    // Content that fits shows no bar, even when it can be pulled and bounced.
    if (showsVertical_ && maximumContentOffset().y > low.y) {
        const double track = area.height - 2 * kIndicatorMargin;
        const auto [at, length] =
            indicatorSpan(track, area.height, contentSize_.height, o.y, low.y, high.y);
        // Along the right edge: in an area 320 wide the bar starts at x = 320 - 2 - 3 = 315.
        const Rect bar{area.width - kIndicatorMargin - kIndicatorThickness, kIndicatorMargin + at,
            kIndicatorThickness, length};
        addRoundedRect(cr, bar, kIndicatorThickness / 2);
        cairo_fill(cr);
    }
    if (showsHorizontal_ && maximumContentOffset().x > low.x) {
        const double track = area.width - 2 * kIndicatorMargin;
        const auto [at, length] =
            indicatorSpan(track, area.width, contentSize_.width, o.x, low.x, high.x);
        // The same along the bottom edge, with the length running sideways.
        const Rect bar{kIndicatorMargin + at, area.height - kIndicatorMargin - kIndicatorThickness,
            length, kIndicatorThickness};
        addRoundedRect(cr, bar, kIndicatorThickness / 2);
        cairo_fill(cr);
    }
}
