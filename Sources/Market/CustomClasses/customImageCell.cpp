/*
 * Adds an image view to a table row and records, in the cell's own coordinates, where a touch
 * begins.
 */
#include "Market/CustomClasses/customImageCell.h"

#include "UIKit/UIImage.h"
#include "UIKit/UITouch.h"

customImageCell::customImageCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier))
    , customImage_(std::make_shared<UIImageView>(Rect{}))
{
    // The view starts with an empty frame, so the owner has to set both frame and image.
    customImage_->setBackgroundColor(Color::clear());
    addSubview(customImage_);
}

void customImageCell::setCustomImageCellImage(const std::string& fileName)
{
    customImage_->setImage(UIImage::imageNamed(fileName));
}

void customImageCell::setCustomImageCellFrame(const Rect& frame)
{
    customImage_->setFrame(frame);
}

void customImageCell::setCustomImageCellAlpha(double alpha)
{
    customImage_->setAlpha(alpha);
}

void customImageCell::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    // Stored before the base class handles the touch; an empty set keeps the earlier point.
    if (!touches.empty())
        touchPt = touches.front()->locationInView(this);
    UITableViewCell::touchesBegan(touches, event);
}
