#pragma once

#include "Graphics/Geometry.h"
#include "UIKit/CGAffineTransform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class UIViewAnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// What a view shows of its animatable properties.
struct ViewAppearance {
    Point center;
    Rect bounds;
    CGAffineTransform transform;
    double alpha = 1;
};

// A view's move from one appearance toward its current model values.
struct ViewTween {
    ViewAppearance from;
    double start = 0;
    double duration = 0;
    UIViewAnimationCurve curve = UIViewAnimationCurve::EaseInOut;
    int block = 0;
};

// View animation blocks. Changes made inside a block take effect at once (the model values are
// what every later read sees); the block's stop handler runs on the main run loop when the
// block's delay and duration have passed on its clock. When tweening is on (a windowed run),
// what is drawn moves from the old values to the new ones over the duration in the block's
// curve; hit testing always uses the model values.
class UIViewAnimation {
public:
    using DidStop = std::function<void(const std::string& name, bool finished)>;

    static void beginAnimations(const std::string& name = {});
    static void setAnimationDuration(double seconds);
    static void setAnimationDelay(double seconds);
    static void setAnimationCurve(UIViewAnimationCurve curve);
    static void setAnimationDidStop(DidStop handler);
    // Without an open block, nothing happens.
    static void commitAnimations();
    // A block of the duration around the changes, the completion as its stop handler.
    static void animate(double duration, const std::function<void()>& changes,
        std::function<void(bool finished)> completion = {});

    static void setTweening(bool tweening);
    static bool isTweening();
    // The tween a change made now starts, when a block is open and tweening is on.
    static std::optional<ViewTween> tweenForChange(const ViewAppearance& current);
    // Where a tween stands now: 0 at its start, 1 at its end, eased by its curve.
    static double progress(const ViewTween& tween);
    // Whether a tween started so far is still running (the host keeps drawing frames till then).
    static bool isRunning();

private:
    struct Block {
        int id = 0;
        std::string name;
        double duration = 0.2;
        double delay = 0;
        UIViewAnimationCurve curve = UIViewAnimationCurve::EaseInOut;
        DidStop didStop;
    };
    static std::vector<Block>& openBlocks();
};
