#pragma once

#include "Trade/View/ImageTitleButton.h"

#include <memory>
#include <string>

class UIImage;

// A button that shows a checked or an unchecked image beside its title. It does not toggle by
// itself: its owner toggles it from its own action.
class CheckButton : public ImageTitleButton {
public:
    explicit CheckButton(const Rect& frame);

    bool checkVal() const { return checkVal_; }
    void setCheckStatus(bool checked);
    void changCheckBoxStatus() { setCheckStatus(!checkVal_); }
    // Other pictures from the bundle; the one of the current state shows at once.
    void changeCheckBoxImg(const std::string& checkImage, const std::string& uncheckImage);

    const std::shared_ptr<UIImage>& checkImg() const { return checkImg_; }
    const std::shared_ptr<UIImage>& uncheckImg() const { return uncheckImg_; }

private:
    std::shared_ptr<UIImage> checkImg_;
    std::shared_ptr<UIImage> uncheckImg_;
    bool checkVal_ = true;
};
