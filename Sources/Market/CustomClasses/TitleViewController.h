#pragma once

#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <string>

// The title in the middle of a screen's navigation bar: one white bold label that shrinks its
// text to fit and takes the bar's height for the current orientation.
class TitleViewController : public UIViewController {
public:
    explicit TitleViewController(std::string title = {});

    const std::string& titleStr() const { return titleStr_; }
    void setTitleText(const std::string& title);
    // The title of a security's screen: its name cut to 130 points in bold 14-point type (with
    // an ellipsis when cut) and its code without the two-letter market prefix.
    void setSecurityTitle(const std::string& name, const std::string& code);
    void setTitleColor(const UIColor& color);
    // Lays the label out for the status bar's orientation; screens call it again on rotation.
    void resizeView();

protected:
    void loadView() override;

private:
    std::string titleStr_;
    std::shared_ptr<UILabel> titleView_;
};
