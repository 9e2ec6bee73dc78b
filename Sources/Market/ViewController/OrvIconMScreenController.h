#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>
#include <string>
#include <vector>

class ScrollTextView;
class UIButton;

// The icon grid, page 1 of the home screen: three columns of large function tiles over a
// background picture, the scrolling message ticker at its foot. The tiles and their tags are the
// bundle's IconBtn.plist ("ICONBTN" image names, "BTNTAG" tags), read once when the view is
// built; a tap opens the function the tag names.
class OrvIconMScreenController : public ViewBaseController {
public:
    static constexpr const char* kIconFile = "IconBtn.plist";

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;

    const std::vector<std::shared_ptr<UIButton>>& iconButtons() const { return iconButtons_; }
    ScrollTextView& ticker() const { return *ticker_; }

private:
    void setIconbtns();
    void iconAction(UIControl& sender);
    void switchView(int tag);

    std::shared_ptr<ScrollTextView> ticker_;
    std::vector<std::shared_ptr<UIButton>> iconButtons_;
};
