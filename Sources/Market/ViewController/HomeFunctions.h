#pragma once

#include "Graphics/Geometry.h"
#include "UIKit/UIButton.h"

#include <memory>
#include <string>

class ViewBaseController;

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

// The functions the home screen's buttons and the icon grid open alike, by tag. False, with
// nothing done, for a tag the two treat apart or that names no shared function.
bool openSharedHomeFunction(ViewBaseController& screen, int tag);

// Opens the screen whose id the tag is, with no configuration; nothing when no screen has it.
void openScreenOfTag(int tag);

// The futures category a futures tile opens (tags 1501 to 1507); empty for another tag.
std::string futuresCategoryOfTag(int tag);
