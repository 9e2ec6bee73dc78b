#include "PanelScreen.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

PanelScreen::PanelScreen(std::string title, std::vector<std::shared_ptr<UIView>> panels)
    : panels_(std::move(panels))
{
    setTitle(title);
}

void PanelScreen::viewDidLoad()
{
    view()->setBackgroundColor(UIColor::black());
    for (const auto& panel : panels_)
        view()->addSubview(panel);
}
