/*
 * Builds the fund chart screen's table pages from one template: each puts a grid of its own type
 * under a root view and names itself the grid's operation.
 */
#include "Market/ViewController/OpenFundPageControllers.h"

#include "UIKit/UIScreen.h"

namespace {

// The navigation bar, the chart screen's tab bar, its dots, strip and tool bar.
constexpr double kChrome = 164;

}  // namespace

template <typename Grid> void OpenFundGridPageController<Grid>::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const Rect application = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(screen);
    grid_ =
        std::make_shared<Grid>(Rect{0, 0, application.width, application.height - kChrome}, this);
    bView = grid_;
    grid_->attachOperation(this);
    root->addSubview(grid_);
    setView(root);
    setTitle(pageTitle_);
    titleC->setTitleText(pageTitle_);
    showNavRightBtn();
}

// The template's body is in this source, so others can link only the grid types named here; a new
// type needs its own line.
template class OpenFundGridPageController<OpenFundHolderStockView>;
template class OpenFundGridPageController<OpenFundSharesView>;
template class OpenFundGridPageController<OpenFundStructView>;
