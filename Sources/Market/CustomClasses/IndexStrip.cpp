#include "Market/CustomClasses/IndexStrip.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

namespace {

std::shared_ptr<UIButton> makeButton(double x, const char* imageName, IndexStrip::Button kind)
{
    auto button = std::make_shared<UIButton>(Rect{x, 0, IndexStrip::kButtonWidth, IndexStrip::kHeight});
    button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    button->setTag(int(kind));
    button->setShowsTouchWhenHighlighted(true);
    return button;
}

} // namespace

IndexStrip IndexStrip::make(double top, double width, Buttons buttons)
{
    IndexStrip strip;
    strip.view = std::make_shared<UIView>(Rect{0, top, width, kHeight});
    strip.view->setBackgroundColor(UIColor::black());
    auto backdrop = std::make_shared<UIImageView>(Rect{0, 0, width, kHeight});
    if (auto image = UIImage::imageNamed("seperator.png"))
        backdrop->setImage(image->stretchableImage(0, 0));
    strip.view->addSubview(backdrop);
    strip.information = makeButton(0, "orvInfo_H20.png", Button::Information);
    strip.view->addSubview(strip.information);
    if (buttons == Buttons::InformationAndRefresh) {
        strip.refresh = makeButton(width - kRefreshInset, "refresh_H20.png", Button::Refresh);
        strip.view->addSubview(strip.refresh);
    }
    return strip;
}
