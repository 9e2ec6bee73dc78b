#pragma once

#include "UIKit/UIViewController.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

// A small title for a trade screen's navigation bar: the logo with a text beside it, in a 90 by
// 44 view. The trade screens show the market side's title view instead; nothing creates this one.
class WTTitleViewController : public UIViewController {
public:
    explicit WTTitleViewController(std::string title);

    const std::string& titleStr() const { return titleStr_; }
    // The text the view is made with (a view already made keeps its text).
    void setTitleStr(std::string title) { titleStr_ = std::move(title); }

    UILabel& titleLabel() { return (void)view(), *titleL; }

protected:
    void loadView() override;

private:
    std::string titleStr_;
    std::shared_ptr<UIImageView> icon;
    std::shared_ptr<UILabel> titleL;
};
