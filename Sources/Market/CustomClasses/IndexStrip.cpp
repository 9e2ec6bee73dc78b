/*
 * Builds the strip as one black view holding the separator picture and then the buttons, which are
 * added last so that the picture lies beneath them. Each button carries its enum value as its tag,
 * so a single action can tell them apart.
 */
#include "Market/CustomClasses/IndexStrip.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

IndexStrip IndexStrip::make(double top, double width, Buttons buttons)
{
    IndexStrip strip;
    strip.view = std::make_shared<UIView>(Rect{0, top, width, kHeight});
    strip.view->setBackgroundColor(UIColor::black());
    auto backdrop = std::make_shared<UIImageView>(Rect{0, 0, width, kHeight});
    backdrop->setImage(UIImage::imageNamed("seperator.png")->stretchableImage(0, 0));
    strip.view->addSubview(backdrop);
    strip.information = makeButton(0, "orvInfo_H20.png", int(Button::Information));
    strip.view->addSubview(strip.information);
    if (buttons == Buttons::InformationAndRefresh) {
        strip.refresh = makeButton(width - kRefreshInset, "refresh_H20.png", int(Button::Refresh));
        strip.view->addSubview(strip.refresh);
    }
    return strip;
}

void IndexStrip::setRefreshInset(double inset) const
{
    // Needs a strip made with both buttons, since refresh is null otherwise. At a width of 320, an
    // inset of 51 puts the button's left edge at 269.
    refresh->setFrame({view->bounds().width - inset, 0, kButtonWidth, kHeight});
}

std::shared_ptr<UIButton> IndexStrip::makeButton(double x, const char* imageName, int tag)
{
    auto button = std::make_shared<UIButton>(Rect{x, 0, kButtonWidth, kHeight});
    button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    button->setTag(tag);
    button->setShowsTouchWhenHighlighted(true);
    return button;
}
