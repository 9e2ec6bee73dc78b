/*
 * Stores the look of a view's edge; each setter asks the owning view for a new composite, even
 * when the value is unchanged.
 */
#include "UIKit/CALayer.h"

#include "UIKit/UIView.h"

void CALayer::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    view_.setNeedsComposite();
}

void CALayer::setBorderWidth(double width)
{
    borderWidth_ = width;
    view_.setNeedsComposite();
}

void CALayer::setBorderColor(const Color& color)
{
    borderColor_ = color;
    view_.setNeedsComposite();
}

void CALayer::setMasksToBounds(bool masks)
{
    masksToBounds_ = masks;
    view_.setNeedsComposite();
}
