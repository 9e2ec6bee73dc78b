#pragma once

#include "Graphics/Geometry.h"

#include <memory>
#include <vector>

class UIResponder;
class UIView;

enum class UITouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

// One finger on the screen, from the moment it comes down until it lifts. It belongs to the view
// it first came down on for its whole life, wherever it moves. Locations are kept in window
// coordinates and converted on request.
class UITouch {
public:
    UITouch(std::weak_ptr<UIView> view, Point windowLocation, double timestamp, int tapCount);

    // Null once the view is gone.
    UIView* view() const { return view_.lock().get(); }
    UITouchPhase phase() const { return phase_; }
    int tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }

    // In the view's coordinates; in the window's for a null view.
    Point locationInView(const UIView* view) const;
    Point previousLocationInView(const UIView* view) const;
    Point windowLocation() const { return location_; }

    // The window moves the finger; the previous location is where this move began.
    void update(UITouchPhase phase, Point windowLocation, double timestamp);
    // A scroll view takes the touch over from the view it came down on.
    void handOver(std::weak_ptr<UIView> view);

    // Which responders the touch's touchesBegan was passed on to: only they hear of its moves,
    // end or cancellation when those are passed on.
    void noteBeganReached(const UIResponder& responder);
    bool beganReached(const UIResponder& responder) const;

private:
    std::weak_ptr<UIView> view_;
    std::vector<std::weak_ptr<const void>> beganReached_;
    Point location_;
    Point previous_;
    double timestamp_ = 0;
    int tapCount_ = 1;
    UITouchPhase phase_ = UITouchPhase::Began;
};

using UITouchRef = std::shared_ptr<UITouch>;
// The touches of one call, in the order the fingers came down.
using UITouchSet = std::vector<UITouchRef>;
