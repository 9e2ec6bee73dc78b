/*
 * Keeps the picture in step with the checked flag: both a new state and a new pair of images go
 * through setCheckStatus, which the constructor also reaches, so the button starts out showing its
 * initial state.
 */
#include "Trade/View/CheckButton.h"

#include "UIKit/UIImage.h"

CheckButton::CheckButton(const Rect& frame)
    : ImageTitleButton(frame)
{
    setBackgroundColor(UIColor::clear());
    setTitleColor(UIColor::white(), UIControlStateNormal);
    changeCheckBoxImg("chekcBox_check.png", "checkBox_uncheck.png");
}

void CheckButton::setCheckStatus(bool checked)
{
    checkVal_ = checked;
    setImage(checked ? checkImg_ : uncheckImg_, UIControlStateNormal);
}

void CheckButton::changeCheckBoxImg(const std::string& checkImage, const std::string& uncheckImage)
{
    checkImg_ = UIImage::imageNamed(checkImage);
    uncheckImg_ = UIImage::imageNamed(uncheckImage);
    setCheckStatus(checkVal_);
}
