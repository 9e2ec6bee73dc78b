/*
 * Holds a view's geometry, its place in the tree and its basic state, and marks what a later frame
 * must redo. Geometry is kept as centre, bounds and transform; the frame is worked out from them,
 * and points travel between views by climbing to the root and coming down again. Views join the
 * tree through attach and leave it through removeFromSuperview, which keep the parent's list and
 * the link back in step and run the hooks. The list shares ownership of the subviews, while the
 * link up is a plain pointer.
 */
#include "UIKit/UIView.h"

#include "Graphics/Surface.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <array>

UIView::UIView(const Rect& frame)
    : center_{frame.x + frame.width / 2, frame.y + frame.height / 2}
    , bounds_{0, 0, frame.width, frame.height}
{
}

UIView::~UIView()
{
    // Subviews may outlive this view through other owners, so their plain pointers back to it are
    // cleared.
    for (const auto& view : subviews_) {
        view->superview_ = nullptr;
    }
}

// --- Geometry ---------------------------------------------------------------------------------

Rect UIView::frame() const
{
    // Centred on zero, so the transform turns and scales about the view's centre. Untransformed,
    // centre (50, 50) and bounds of 20 by 10 give the frame (40, 45, 20, 10).
    const Rect local{-bounds_.width / 2, -bounds_.height / 2, bounds_.width, bounds_.height};
    return CGAffineTransform::makeTranslation(center_.x, center_.y).apply(transform_.apply(local));
}

// With a transform only the centre follows the frame: the size of a turned view is its bounds'.
void UIView::setFrame(const Rect& frame)
{
    // Comes before any field changes, because the tween starts from the appearance held at this
    // moment.
    willAnimate();
    center_ = {frame.x + frame.width / 2, frame.y + frame.height / 2};
    if (transform_.isIdentity()) {
        // setBounds calls willAnimate again with the centre already moved; inside one block the
        // first tween is kept, so the starting point stays right.
        setBounds({bounds_.x, bounds_.y, frame.width, frame.height});
    }
    setNeedsComposite();
}

void UIView::setBounds(const Rect& bounds)
{
    willAnimate();
    const Size old = bounds_.size();
    bounds_ = bounds;
    // A new origin alone only shifts the content shown, so it asks for neither layout nor resized
    // subviews.
    if (old != bounds_.size()) {
        boundsSizeChanged(old);
    }
    setNeedsComposite();
}

void UIView::setCenter(Point center)
{
    willAnimate();
    center_ = center;
    setNeedsComposite();
}

void UIView::setTransform(const CGAffineTransform& transform)
{
    willAnimate();
    transform_ = transform;
    setNeedsComposite();
}

void UIView::boundsSizeChanged(Size old)
{
    needsDisplay_ = true;
    // Only the flag is set here; the setNeedsComposite that follows in setBounds marks the way to
    // the root, so the display pass gets to this view.
    needsLayout_ = true;
    if (!autoresizesSubviews_) {
        return;
    }
    for (const auto& view : subviews_) {
        view->autoresize(old, bounds_.size());
    }
}

namespace {

// Shares a change of the superview's length among the flexible parts of one axis (leading
// margin, length, trailing margin) in proportion to their lengths, evenly when all are zero.
void resizeAxis(double& origin, double& length, double oldSuper, double delta, bool flexLead,
    bool flexLength, bool flexTrail)
{
    // With origin 20, length 60, an old superview length of 100 and a delta of 40, a flexible
    // length and trailing margin (60 and 20) share the change as 30 and 10: the view becomes 90
    // long and still starts at 20.
    const double parts[] = {origin, length, oldSuper - origin - length};
    const bool flexible[] = {flexLead, flexLength, flexTrail};
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            // A margin is negative when the view sticks out of its superview; it counts as zero,
            // so no part gets a negative weight.
            total += std::max(parts[i], 0.0);
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    const auto share = [&](int i) {
        if (!flexible[i]) {
            return 0.0;
        }
        return total > 0 ? delta * std::max(parts[i], 0.0) / total : delta / count;
    };
    // The trailing margin's share is not stored: it is what remains once origin and length are
    // set.
    origin += share(0);
    length += share(1);
}

}  // namespace

void UIView::autoresize(Size oldSuperSize, Size newSuperSize)
{
    if (autoresizingMask_ == UIViewAutoresizingNone) {
        return;
    }
    // For a transformed view this is the box around it, and setFrame then takes over only the
    // centre of the resized box.
    Rect f = frame();
    const unsigned m = autoresizingMask_;
    resizeAxis(f.x, f.width, oldSuperSize.width, newSuperSize.width - oldSuperSize.width,
        m & UIViewAutoresizingFlexibleLeftMargin, m & UIViewAutoresizingFlexibleWidth,
        m & UIViewAutoresizingFlexibleRightMargin);
    resizeAxis(f.y, f.height, oldSuperSize.height, newSuperSize.height - oldSuperSize.height,
        m & UIViewAutoresizingFlexibleTopMargin, m & UIViewAutoresizingFlexibleHeight,
        m & UIViewAutoresizingFlexibleBottomMargin);
    setFrame(f);
}

Point UIView::toSuperview(Point point) const
{
    // Measured from the middle of the bounds, the point that lies on center_. With bounds (0, 30,
    // 100, 100) and centre (50, 50), the point (0, 30) has the offset (-50, -50) and lands on (0,
    // 0), which is how a bounds origin scrolls the content.
    const Point offset{
        point.x - bounds_.x - bounds_.width / 2, point.y - bounds_.y - bounds_.height / 2};
    const Point turned = transform_.apply(offset);
    return {center_.x + turned.x, center_.y + turned.y};
}

Point UIView::fromSuperview(Point point) const
{
    // Undoes toSuperview in reverse order: first the centre, then the transform, then the bounds'
    // offset.
    const Point turned = transform_.invert().apply(Point{point.x - center_.x, point.y - center_.y});
    return {turned.x + bounds_.x + bounds_.width / 2, turned.y + bounds_.y + bounds_.height / 2};
}

Point UIView::toRoot(Point point) const
{
    // Stops at the root without applying the root's own centre or transform, so the result is in
    // the root's coordinates.
    for (const UIView* view = this; view->superview() != nullptr; view = view->superview()) {
        point = view->toSuperview(point);
    }
    return point;
}

Point UIView::fromRoot(Point point) const
{
    const UIView* parent = superview();
    // The recursion reaches the root first, then converts one level down on each return.
    return parent == nullptr ? point : fromSuperview(parent->fromRoot(point));
}

Point UIView::convertPoint(Point point, const UIView* toView) const
{
    // Going by way of the root gives a meaningful result only when both views hang under the same
    // one; a null view stands for the root.
    const Point root = toRoot(point);
    return toView == nullptr ? root : toView->fromRoot(root);
}

Point UIView::convertPointFromView(Point point, const UIView* fromView) const
{
    return fromRoot(fromView == nullptr ? point : fromView->toRoot(point));
}

namespace {

// Gives the upright box around the four mapped corners. Under a turn it is larger than the
// rectangle itself, so converting there and back need not return the original.
template <typename Map> Rect mapCorners(const Rect& rect, Map map)
{
    const std::array<Point, 4> corners = {map(Point{rect.x, rect.y}),
        map(Point{rect.maxX(), rect.y}), map(Point{rect.x, rect.maxY()}),
        map(Point{rect.maxX(), rect.maxY()})};
    Rect box{corners[0].x, corners[0].y, 0, 0};
    double maxX = box.x;
    double maxY = box.y;
    for (const Point& corner : corners) {
        box.x = std::min(box.x, corner.x);
        box.y = std::min(box.y, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    box.width = maxX - box.x;
    box.height = maxY - box.y;
    return box;
}

}  // namespace

Rect UIView::fromSuperview(const Rect& rect) const
{
    return mapCorners(rect, [&](Point p) { return fromSuperview(p); });
}

Rect UIView::convertRect(const Rect& rect, const UIView* toView) const
{
    return mapCorners(rect, [&](Point p) { return convertPoint(p, toView); });
}

Rect UIView::convertRectFromView(const Rect& rect, const UIView* fromView) const
{
    return mapCorners(rect, [&](Point p) { return convertPointFromView(p, fromView); });
}

// --- The tree ---------------------------------------------------------------------------------

UIWindow* UIView::window() const
{
    const UIView* root = this;
    while (root->superview() != nullptr) {
        root = root->superview();
    }
    // Null when the topmost view is not a window, that is, while the tree is not in one.
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(root));
}

size_t UIView::indexOf(const UIView* view) const
{
    const auto found = std::find_if(subviews_.begin(), subviews_.end(),
        [view](const std::shared_ptr<UIView>& v) { return v.get() == view; });
    // The list's size means not found; the callers below rely on that.
    return found == subviews_.end() ? subviews_.size() : size_t(found - subviews_.begin());
}

void UIView::attach(const std::shared_ptr<UIView>& view, size_t index)
{
    // A view counts as its own descendant, so this refuses the view itself as well as its
    // ancestors, either of which would close the tree into a loop.
    if (view == nullptr || isDescendantOfView(view.get())) {
        return;
    }
    const std::shared_ptr<UIView> keep = view;
    const size_t current = indexOf(view.get());
    if (current < subviews_.size()) {
        // Only the order changes.
        subviews_.erase(subviews_.begin() + current);
        // The index counts places after the view has left. Adding the first of three subviews
        // again passes 3, which is cut to 2 and puts it on top.
        subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
        setNeedsComposite();
        return;
    }
    const UIWindow* oldWindow = view->window();
    view->removeFromSuperview();
    subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
    // The link is set before the hooks run, so they see the view in place from both sides.
    view->superview_ = this;
    didAddSubview(view.get());
    view->didMoveToSuperview();
    if (view->window() != oldWindow) {
        view->notifyMovedToWindow();
    }
    view->setNeedsComposite();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    attach(view, subviews_.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, int index)
{
    // A negative index means the back; converted to size_t unclamped it would become huge and put
    // the view on top.
    attach(view, size_t(std::max(index, 0)));
}

// A view moving within the subviews leaves its place first, which shifts the places after it.
size_t UIView::indexWithout(const UIView* moving, size_t index) const
{
    // To move A above C in A, B, C, the index asked for is 3; A lies before it, so 2 is right once
    // only B and C remain. For a view not yet here indexOf gives the size, which is never below
    // the index, so nothing is taken off.
    return indexOf(moving) < index ? index - 1 : index;
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling)
{
    attach(view, indexWithout(view.get(), indexOf(sibling)));
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling)
{
    // If the sibling is not a subview here, the index is the list's size and the view ends up on
    // top.
    const size_t index = indexOf(sibling);
    attach(view, indexWithout(view.get(), index < subviews_.size() ? index + 1 : index));
}

void UIView::moveSubview(const UIView* view, bool toFront)
{
    const size_t index = indexOf(view);
    if (index == subviews_.size()) {
        return;
    }
    // A copy, so the view stays owned between leaving the list and coming back.
    const auto moved = subviews_[index];
    subviews_.erase(subviews_.begin() + index);
    subviews_.insert(toFront ? subviews_.end() : subviews_.begin(), moved);
    setNeedsComposite();
}

void UIView::bringSubviewToFront(const UIView* view)
{
    moveSubview(view, true);
}

void UIView::sendSubviewToBack(const UIView* view)
{
    moveSubview(view, false);
}

void UIView::removeFromSuperview()
{
    UIView* parent = superview_;
    if (parent == nullptr) {
        return;
    }
    const std::shared_ptr<UIView> keepParent = parent->weak_from_this().lock();
    // The parent's list may hold the last reference; without this one the erase could destroy the
    // view while its own method is still running.
    const std::shared_ptr<UIView> keep = weak_from_this().lock();
    // Read while still linked, since window() finds its answer by climbing the superviews.
    const UIWindow* oldWindow = window();
    parent->willRemoveSubview(this);
    parent->subviews_.erase(parent->subviews_.begin() + parent->indexOf(this));
    superview_ = nullptr;
    parent->setNeedsComposite();
    didMoveToSuperview();
    if (oldWindow != nullptr) {
        notifyMovedToWindow();
    }
}

// A view whose drawing changes state, come into a window, is displayed at the end of the turn.
void UIView::notifyMovedToWindow()
{
    UIWindow* inWindow = window();
    if (inWindow == nullptr) {
        leaveWindowWithPicture();
    } else if (drawingChangesState()) {
        inWindow->viewShown();
    }
    didMoveToWindow();
    // Walks a copy, because the hooks may add or remove subviews on the way.
    for (const auto& view : std::vector(subviews_)) {
        view->notifyMovedToWindow();
    }
}

bool UIView::isDescendantOfView(const UIView* view) const
{
    for (const UIView* v = this; v != nullptr; v = v->superview()) {
        if (v == view) {
            return true;
        }
    }
    return false;
}

UIView* UIView::viewWithTag(int tag)
{
    if (tag_ == tag) {
        return this;
    }
    // Searches depth first from the back subview to the front, so with duplicate tags the first
    // one met wins.
    for (const auto& view : subviews_) {
        if (UIView* found = view->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

// --- Appearance -------------------------------------------------------------------------------

// Showing what is shown changes no pixel: the next frame need not put the view together again.
void UIView::setHidden(bool hidden)
{
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    setNeedsComposite();
    UIWindow* shownIn = hidden ? nullptr : window();
    if (shownIn == nullptr) {
        return;
    }
    const auto holdsDrawingThatChangesState = [](const UIView& root) {
        // A lambda cannot name itself, so it is handed itself as an argument in order to recurse.
        const auto walk = [](const UIView& view, const auto& self) -> bool {
            return view.drawingChangesState() ||
                std::any_of(view.subviews_.begin(), view.subviews_.end(),
                    [&self](const auto& subview) { return self(*subview, self); });
        };
        return walk(root, walk);
    };
    if (holdsDrawingThatChangesState(*this)) {
        shownIn->viewShown();
    }
}

void UIView::setAlpha(double alpha)
{
    willAnimate();
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    setNeedsComposite();
}

void UIView::setBackgroundColor(const Color& color)
{
    backgroundColor_ = color;
    setNeedsComposite();
}

// --- Touches ----------------------------------------------------------------------------------

UIView* UIView::hitTest(Point point, const UIEvent* event)
{
    constexpr double kInvisibleAlpha = 0.01;
    // Tests the values set, not those an animation is showing. A refusal here covers the whole
    // subtree, so by default a subview gets no touch where it reaches outside this view's bounds.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < kInvisibleAlpha ||
        !pointInside(point, event)) {
        return nullptr;
    }
    // Later subviews are painted over earlier ones, so going backwards finds the one in front.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        if (UIView* hit = (*it)->hitTest((*it)->fromSuperview(point), event)) {
            return hit;
        }
    }
    return this;
}

bool UIView::pointInside(Point point, const UIEvent*) const
{
    return bounds_.contains(point);
}

UIResponder* UIView::nextResponder() const
{
    // A view with a controller passes events on to it rather than straight to the superview.
    if (viewController_ != nullptr) {
        return viewController_;
    }
    return superview();
}

// --- Layout -----------------------------------------------------------------------------------

void UIView::setNeedsLayout()
{
    needsLayout_ = true;
    setNeedsComposite();
}

void UIView::layoutIfNeeded()
{
    if (!needsLayout_) {
        return;
    }
    // Cleared first, so a layout asked for from within layoutSubviews stays marked for another
    // pass.
    needsLayout_ = false;
    layoutSubviews();
}

void UIView::sizeToFit()
{
    const Rect f = frame();
    const Size size = sizeThatFits(bounds_.size());
    // Keeps the frame's top left corner, so the centre moves as the size changes; under a
    // transform setFrame leaves the size alone.
    setFrame({f.x, f.y, size.width, size.height});
}
