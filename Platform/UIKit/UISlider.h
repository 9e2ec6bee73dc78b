#pragma once

#include "UIKit/UIControl.h"

// A value between a minimum and a maximum, set by dragging the thumb along the track. While
// continuous (the default) every move of the thumb sends value-changed; otherwise the value is
// sent once when the finger lifts. Setting the value from code sends nothing.
class UISlider : public UIControl {
public:
    explicit UISlider(const Rect& frame = {});

    float value() const { return value_; }
    // Kept within the range.
    void setValue(float value, bool animated = false);
    float minimumValue() const { return minimum_; }
    void setMinimumValue(float minimum);
    float maximumValue() const { return maximum_; }
    void setMaximumValue(float maximum);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    // The thumb's rectangle in bounds coordinates.
    Rect thumbRect() const;

    void drawRect(const Rect& rect) override;

protected:
    void beginTracking(const UITouch& touch) override;
    void continueTracking(const UITouch& touch) override;
    void endTracking(const UITouch& touch) override;

private:
    float valueAt(double x) const;
    double xOf(float value) const;

    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 1;
    // Where in the thumb the finger took hold, so the thumb does not jump under it.
    double grabOffset_ = 0;
    bool dragging_ = false;
    bool continuous_ = true;
    bool changedWhileDragging_ = false;
};
