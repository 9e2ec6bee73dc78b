#pragma once

#include "Foundation/RunLoop.h"
#include "UIKit/ScrollMotion.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/UIGeometry.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <deque>

class UIScrollView;

// What a scroll view reports as it moves. Every call is optional.
class UIScrollViewDelegate : public UIDelegate {
public:
    virtual void scrollViewDidScroll(UIScrollView&) {}
    virtual void scrollViewWillBeginDragging(UIScrollView&) {}
    // willDecelerate: the content goes on moving (a flick, a bounce back, a page snapping).
    virtual void scrollViewDidEndDragging(UIScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(UIScrollView&) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView&) {}
    // The end of a setContentOffset or scrollRectToVisible made with animation.
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView&) {}
    virtual bool scrollViewShouldScrollToTop(UIScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(UIScrollView&) {}
};

enum class UIScrollViewIndicatorStyle { Default, Black, White };

// A view that shows part of a larger content (its subviews, placed in content coordinates) and
// moves it under the finger: the content offset is the bounds' origin. It clips to its bounds.
//
// A finger that comes down on the content is watched: while it stays put it reaches the
// content as usual (after a short delay when delaysContentTouches is on); once it has moved
// far enough along a direction the scroll view can move, the scroll view takes the touch over
// (the content gets touchesCancelled, unless it is a control that has begun tracking, see
// touchesShouldCancelInContentView) and drags. After the finger lifts the content decelerates,
// bounces back from an edge or snaps to a page on the run loop's clock. Nested scroll views:
// the innermost that can move along the drag's main direction takes the touch.
//
// Subclasses (tables, a page's content) add their content as subviews; a tall drawn content
// view is drawn only where it is visible (UIView::drawRect gets the visible rectangle).
class UIScrollView : public UIView {
public:
    explicit UIScrollView(const Rect& frame = {});
    ~UIScrollView() override;

    UIScrollViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIScrollViewDelegate* delegate) { delegate_.set(delegate); }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets& inset);
    Point contentOffset() const { return bounds().origin(); }
    // Stops any movement; the delegate hears scrollViewDidScroll when the offset changes.
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    // Scrolls the least that brings the rectangle (content coordinates) into view.
    void scrollRectToVisible(const Rect& rect, bool animated);
    // The offsets the content rests between, by its size, inset and the bounds.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // How far the content is pulled past each edge now (0 when within): while dragging this is
    // what a pull-to-refresh reads.
    UIEdgeInsets overscroll() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool lock) { directionalLock_ = lock; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool delays) { delaysContentTouches_ = delays; }
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool cancels) { canCancelContentTouches_ = cancels; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    UIScrollViewIndicatorStyle indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(UIScrollViewIndicatorStyle style) { indicatorStyle_ = style; }

    // A finger is on the scroll view or its content and may yet become a drag.
    bool isTracking() const { return watched_ != nullptr; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return motion_ == Moving::Decelerating; }
    // Scroll indicators are drawn while the content moves.
    bool showsIndicatorsNow() const;

    // Whether a drag may take a touch from a content view that has already begun tracking it:
    // any view but a control (a button keeps its finger once it has it).
    virtual bool touchesShouldCancelInContentView(const UIView* view) const;

    // Scrolling to the top, as a tap on the status bar asks.
    bool scrollToTop();
    // A mouse wheel or trackpad turn over the scroll view, in points; false when it cannot move
    // that way.
    bool scrollByWheel(Point delta);

    // The window's side of touch take-over (UIWindow::sendTouches). watch: the touch came down
    // on the scroll view or its content; false when this scroll view will not scroll it. A scroll
    // view that is moving stops at once and wantsTouchAtOnce() says it takes the touch before
    // the content sees it. dragWouldBegin: the watched touch moved; true once it is a drag this
    // scroll view can make. beginDrag: the window has given it the touch. touchMoved and
    // touchLifted: a watched or dragged touch moved, lifted or was cancelled. stopWatching:
    // another view has the touch.
    virtual bool watch(const UITouchRef& touch);
    bool watches(const UITouch& touch) const { return watched_.get() == &touch; }
    bool wantsTouchAtOnce() const { return stoppedByTouch_; }
    bool dragWouldBegin(const UITouch& touch);
    void beginDrag(const UITouch& touch);
    void touchMoved(const UITouch& touch);
    void touchLifted(const UITouch& touch);
    void stopWatching();

protected:
    bool drawsContent() const override;
    void compositeOverlay(cairo_t* cr, const Rect& area) const override;

private:
    enum class Moving { No, Decelerating, Animating };
    enum class Axis { Both, Horizontal, Vertical };
    struct Sample {
        double time;
        Point location;
    };

    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point clamped(Point offset) const;
    // An offset out of range with bounces on moves half as far past the edge as the finger.
    double rubberBand(double offset, double low, double high, bool bounces) const;
    Point fingerIn(const UITouch& touch) const;
    Point releaseVelocity() const;
    // What each axis does after the finger lifts with the velocity: snap to a page, go back
    // inside the edges, glide, or stay.
    ScrollMotion releaseMotion(
        double now, double offset, double velocity, double low, double high, double page) const;
    void startMotion(ScrollMotion x, ScrollMotion y, Moving kind);
    void stopMotion();
    void step();
    ScrollMotion::State stepAxis(ScrollMotion& motion, double now, double low, double high);
    void finishMotion();
    // Moves the content; false when the scroll view went away during the delegate's call.
    bool applyOffset(Point offset);

    WeakDelegate<UIScrollViewDelegate> delegate_;
    Size contentSize_;
    UIEdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool pagingEnabled_ = false;
    bool directionalLock_ = false;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;
    bool scrollsToTop_ = true;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    UIScrollViewIndicatorStyle indicatorStyle_ = UIScrollViewIndicatorStyle::Default;

    // The touch watched or dragged, where it came down and the offset then.
    UITouchRef watched_;
    Point touchStart_;
    Point offsetAtStart_;
    Axis axis_ = Axis::Both;
    bool dragging_ = false;
    bool stoppedByTouch_ = false;
    bool scrollingToTop_ = false;
    std::deque<Sample> samples_;

    Moving motion_ = Moving::No;
    ScrollMotion motionX_;
    ScrollMotion motionY_;
    TimerRef timer_;
};
