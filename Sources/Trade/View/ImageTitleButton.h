#pragma once

#include "UIKit/UIButton.h"

// A button whose image stands left of its title, the two centred together, as the check box and
// the radio items show their mark beside their words (a plain button centres both on each other).
class ImageTitleButton : public UIButton {
public:
    explicit ImageTitleButton(const Rect& frame);

    void layoutSubviews() override;
    // The image only: these buttons have no background picture.
    void drawRect(const Rect& rect) override;

private:
    // Where the image goes: at the left of the image and title together, centred vertically.
    Rect imageFrame();
};
