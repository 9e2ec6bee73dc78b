#pragma once

#include "Tour.h"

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

// Pushes a panel screen with the views over the screen on top, and lets it settle.
StepOutcome showPanels(
    TourContext& tour, std::string title, std::vector<std::shared_ptr<UIView>> panels);
// The panel screen on top goes, back to the screen under it; false, and nothing goes, when the
// screen on top is none.
bool leavePanelScreen(TourContext& tour);
