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
    void setTitleColor(const UIColor& color);
    // Lays the label out for the status bar's orientation; screens call it again on rotation.
    void resizeView();

protected:
    void loadView() override;

private:
    std::string titleStr_;
    std::shared_ptr<UILabel> titleView_;
};
