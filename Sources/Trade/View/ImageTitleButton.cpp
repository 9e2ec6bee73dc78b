/*
 * Lays out a button's image and title as one centred group. layoutSubviews places the title and
 * drawRect paints the image; both take the position from imageFrame, so the two stay in step.
 */
#include "Trade/View/ImageTitleButton.h"

#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"

#include <algorithm>

namespace {

constexpr double kImageTitleGap = 4;

}  // namespace

ImageTitleButton::ImageTitleButton(const Rect& frame)
    : UIButton(frame, UIButtonType::Custom)
{
}

Rect ImageTitleButton::imageFrame()
{
    const Rect area = bounds();
    const auto image = currentImage();
    const Size imageSize = image ? image->size() : Size{0, 0};
    const double titleWidth =
        currentTitle().empty() ? 0 : titleLabel().sizeThatFits(area.size()).width;
    // A 20 wide image and a 36 wide title in a 100 wide button make a group of 20 + 4 + 36 = 60:
    // the image starts at 20, the title at 44.
    const double gap = imageSize.width > 0 && titleWidth > 0 ? kImageTitleGap : 0;
    // The cap keeps a long title from pushing the image past the left edge.
    const double groupWidth = std::min(area.width, imageSize.width + gap + titleWidth);
    return {area.x + (area.width - groupWidth) / 2, area.y + (area.height - imageSize.height) / 2,
        imageSize.width, imageSize.height};
}

void ImageTitleButton::layoutSubviews()
{
    const Rect area = bounds();
    const Rect image = imageFrame();
    const double titleX = image.width > 0 ? image.x + image.width + kImageTitleGap : image.x;
    titleLabel().setFrame(
        {titleX, area.y, std::max(0.0, area.x + area.width - titleX), area.height});
    titleLabel().setTextAlignment(TextAlignment::Left);
}

void ImageTitleButton::drawRect(const Rect&)
{
    if (const auto image = currentImage())
        image->drawAtPoint(imageFrame().origin());
}
