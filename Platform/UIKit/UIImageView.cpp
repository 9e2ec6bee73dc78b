/*
 * Draws the picture over the rectangle it is given and asks for a redraw when the picture is
 * replaced; without a picture it draws nothing, and sizeThatFits hands back the size offered.
 */
#include "UIKit/UIImageView.h"

UIImageView::UIImageView(const Rect& frame)
    : UIView(frame)
{
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView(image != nullptr ? Rect{0, 0, image->size().width, image->size().height} : Rect{})
{
    image_ = std::move(image);
}

void UIImageView::setImage(std::shared_ptr<UIImage> image)
{
    image_ = std::move(image);
    setNeedsDisplay();
}

void UIImageView::drawRect(const Rect& rect)
{
    if (image_ != nullptr) {
        image_->drawInRect(rect);
    }
}

Size UIImageView::sizeThatFits(Size size) const
{
    return image_ != nullptr ? image_->size() : size;
}
