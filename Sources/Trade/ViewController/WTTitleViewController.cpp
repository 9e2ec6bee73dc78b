/*
 * Builds a small title view, a logo with white text to its right. The constructor only stores the
 * text; loadView puts it into the label.
 */
#include "Trade/ViewController/WTTitleViewController.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

WTTitleViewController::WTTitleViewController(std::string title)
    : titleStr_(std::move(title))
{
}

void WTTitleViewController::loadView()
{
    auto titleView = std::make_shared<UIView>(Rect{0, 0, 90, 44});
    // Centred vertically: 11 above, 22 of icon and 11 below make up the height of 44.
    icon = std::make_shared<UIImageView>(Rect{0, 11, 22, 22});
    icon->setImage(UIImage::imageNamed("iphone-logo.png"));
    titleView->addSubview(icon);
    titleL = std::make_shared<UILabel>(Rect{30, 7, 80, 30});
    titleL->setBackgroundColor(UIColor::clear());
    titleL->setTextColor(UIColor::white());
    titleL->setText(titleStr_);
    titleView->addSubview(titleL);
    setView(titleView);
}
