#include "Market/CustomClasses/IndexStrip.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

namespace IndexStrip {

std::shared_ptr<UIView> make(const Rect& frame)
{
    auto strip = std::make_shared<UIView>(frame);
    strip->setBackgroundColor(UIColor::black());
    auto backdrop = std::make_shared<UIImageView>(Rect{0, 0, frame.width, kHeight});
    if (auto image = UIImage::imageNamed("seperator.png"))
        backdrop->setImage(image->stretchableImage(0, 0));
    strip->addSubview(backdrop);
    return strip;
}

std::shared_ptr<UIButton> addButton(UIView& strip, double x, const char* imageName, int tag)
{
    auto button = std::make_shared<UIButton>(Rect{x, 0, kButtonWidth, kHeight});
    button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    button->setTag(tag);
    button->setShowsTouchWhenHighlighted(true);
    strip.addSubview(button);
    return button;
}

} // namespace IndexStrip
