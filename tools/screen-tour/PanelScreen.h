#pragma once

#include "UIKit/UIViewController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A bare screen of the tour tool that shows drawn views at given frames, for views that no
// screen of the client places yet. It asks for nothing: the step fills the engine first.
class PanelScreen : public UIViewController {
public:
    PanelScreen(std::string title, std::vector<std::shared_ptr<UIView>> panels);

    void viewDidLoad() override;

private:
    std::vector<std::shared_ptr<UIView>> panels_;
};
