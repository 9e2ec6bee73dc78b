#pragma once

#include "Graphics/Color.h"

class UIView;

// The look of a view's edge: rounded corners, a border drawn over the content and the
// subviews, and whether the content and subviews are cut at the (rounded) bounds. Every view
// has exactly one; a change shows in the next frame.
class CALayer {
public:
    explicit CALayer(UIView& view)
        : view_(view)
    {
    }
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);

private:
    UIView& view_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    bool masksToBounds_ = false;
};
