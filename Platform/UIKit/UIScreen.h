#pragma once

#include "Graphics/Geometry.h"

// The phone's screen: 320 x 480 points upright, 480 x 320 turned to landscape (by the
// application's orientation). The application frame is what the status bar leaves. Views draw
// their pictures at the screen's scale, pixels a point: 1 unless a host shows the screen larger.
class UIScreen {
public:
    static constexpr double kShortSide = 320;
    static constexpr double kLongSide = 480;
    static constexpr double kStatusBarHeight = 20;

    static UIScreen& mainScreen();

    Rect bounds() const;
    Rect applicationFrame() const;
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

private:
    UIScreen() = default;

    double scale_ = 1;
};
