#pragma once

#include "Graphics/CachedLayer.h"
#include "UIKit/UIControl.h"

// An on/off switch of a fixed size. A tap turns it over and sends value-changed; setting it
// from code sends nothing.
class UISwitch : public UIControl {
public:
    static constexpr double kWidth = 94;
    static constexpr double kHeight = 27;

    // The size is always the switch's own; only the origin of the frame counts.
    explicit UISwitch(const Rect& frame = {});

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

    void drawRect(const Rect& rect) override;

protected:
    void endTracking(const UITouch& touch) override;

private:
    void drawLook(GraphicsContext& context, const Rect& rect) const;

    bool on_ = false;
    // Its look changes only with its state and size: the pixels are put back while the drawing
    // is the same, sparing the rounded paths, the gradient and the clip to the thumb.
    CachedLayer look_;
};
