#pragma once

#include "Foundation/RunLoop.h"
#include "UIKit/UIView.h"

enum class UIActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

// The spinning wheel of twelve spokes: 37 points across in the large style, 20 otherwise.
// While animating, a timer on the run loop turns it a spoke at a time; the timer is the view's
// own and stops with it. Stopped, it hides itself unless told not to.
class UIActivityIndicatorView : public UIView {
public:
    static constexpr int kSpokes = 12;

    explicit UIActivityIndicatorView(
        UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::White);
    ~UIActivityIndicatorView() override;

    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_ != nullptr; }
    // The spoke drawn brightest, moving on each tick.
    int phase() const { return phase_; }

    void drawRect(const Rect& rect) override;

private:
    static double sideFor(UIActivityIndicatorViewStyle style);

    UIActivityIndicatorViewStyle style_;
    bool hidesWhenStopped_ = true;
    int phase_ = 0;
    TimerRef timer_;
};
