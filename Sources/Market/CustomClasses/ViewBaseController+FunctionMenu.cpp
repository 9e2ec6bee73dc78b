#include "Market/CustomClasses/ViewBaseController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIScreen.h"

#include <cmath>

// The pop-up function menu behind the bottom toolbar: hidden, its top sits 5 points below the
// toolbar's; shown, it stands above the toolbar, clear of the bars above it.

namespace {

constexpr double kToolbarHeight = 40;
constexpr double kStatusBarHeight = 20;
constexpr double kNavigationBarHeight = 44;
constexpr double kShownGap = 27;
constexpr double kHiddenDrop = 5;
constexpr double kMenuHeight = 60;

enum class MenuCell { FunctionPage = 0, Recommend = 1, Settings = 2 };
constexpr int32_t kHomeFunctionPage = 1;
constexpr int32_t kAllSettings = 0;

double hiddenY(double screenHeight)
{
    return screenHeight - kToolbarHeight + kHiddenDrop;
}

double shownY(double screenHeight)
{
    return screenHeight - kStatusBarHeight - kNavigationBarHeight - kToolbarHeight - kShownGap -
        kMenuHeight - kHiddenDrop;
}

}  // namespace

void ViewBaseController::loadMenuItem()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    customMenuV = std::make_shared<CustomMenuView>(
        Rect{0, hiddenY(screen.height), screen.width, kMenuHeight}, this);
    if (toolbar2 != nullptr && toolbar2->superview() == view().get())
        view()->insertSubviewBelow(customMenuV, toolbar2.get());
    else
        view()->addSubview(customMenuV);
    customMenuV->setRowNum(1);
    customMenuV->setColNum(3);
    customMenuV->setMenuItemsArray({"功能表", "推荐好友", "系统设置"});
    customMenuV->SetMenuItemsIcnArray(
        {"menu_functionList.png", "menu_recommand.png", "menu_settings.png"});
    customMenuV->setMenuShowPos({0, shownY(screen.height)});
    customMenuV->setMenuHiddenPos({0, hiddenY(screen.height)});
    customMenuV->attach(this);
    customMenuV->setNeedsDisplay();
}

void ViewBaseController::doPopMenuMore()
{
    if (customMenuV == nullptr)
        return;
    const double hidden = std::trunc(hiddenY(UIScreen::mainScreen().bounds().height));
    if (customMenuV->frame().y >= hidden)
        showMenuView();
    else
        removeMenuViewAnimate();
}

void ViewBaseController::showMenuView()
{
    if (customMenuV != nullptr)
        customMenuV->showMenuView(true);
}

void ViewBaseController::removeMenuViewAnimate()
{
    if (customMenuV == nullptr)
        return;
    customMenuV->removeMenuView(true);
    customMenuV->hiddenMoreMenuView(false);
}

void ViewBaseController::removeMenuView()
{
    if (customMenuV == nullptr)
        return;
    customMenuV->removeMenuView(false);
    customMenuV->hiddenMoreMenuView(false);
}

void ViewBaseController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu == nullptr || menu != customMenuV.get())
        return;
    switch (MenuCell(index)) {
    case MenuCell::FunctionPage:
        DataEngine::Instance().screens.nMainScreenPageNumber = kHomeFunctionPage;
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->popToRootView(true);
        break;
    case MenuCell::Recommend: ScreenNavigator::active().jumpToRecommand(); break;
    case MenuCell::Settings: ScreenNavigator::active().jumpToSystemSettings(kAllSettings); break;
    }
    removeMenuViewAnimate();
}

void ViewBaseController::onClicked(ViewBase*, const void*)
{
    removeMenuView();
}

void ViewBaseController::onDoubleClicked(ViewBase*, const void*)
{
    removeMenuView();
}
