#pragma once

#include "Graphics/Geometry.h"
#include "UIKit/UIButton.h"

#include <string>

// A function tile of the home pages: the function's picture as its background and the
// function's title (bold, 14 points, white) along its bottom edge; its tag names the function.
class FunctionTileButton : public UIButton {
public:
    // Titled after the function the tag names.
    FunctionTileButton(const Rect& frame, const std::string& imageName, int tag);
    FunctionTileButton(
        const Rect& frame, const std::string& imageName, int tag, const std::string& title);
    void layoutSubviews() override;
};
