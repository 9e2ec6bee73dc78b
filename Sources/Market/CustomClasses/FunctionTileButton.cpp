/*
 * Builds a button from a picture, a tag and a title, and places the title along the bottom edge at
 * each layout.
 */
#include "Market/CustomClasses/FunctionTileButton.h"

#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "Util/Util.h"

#include <cmath>

namespace {

constexpr double kTitleSize = 14;

}  // namespace

// A tag that has no title gives an empty one.
FunctionTileButton::FunctionTileButton(const Rect& frame, const std::string& imageName, int tag)
    : FunctionTileButton(frame, imageName, tag, Util::getTitleByTag(tag).value_or(""))
{
}

FunctionTileButton::FunctionTileButton(
    const Rect& frame, const std::string& imageName, int tag, const std::string& title)
    : UIButton(frame, UIButtonType::Custom)
{
    setBackgroundImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    setTag(tag);
    setTitle(title, UIControlStateNormal);
    setTitleColor(UIColor::white(), UIControlStateNormal);
    titleLabel().setFont(UIFont::boldSystem(kTitleSize));
}

void FunctionTileButton::layoutSubviews()
{
    const Rect b = bounds();
    // Rounded up to whole points: a line height of 16.7 becomes 17, so a tile 80 high has its
    // title at 63.
    const double lineHeight = std::ceil(titleLabel().font().metrics().lineHeight);
    titleLabel().setFrame({b.x, b.y + b.height - lineHeight, b.width, lineHeight});
}
