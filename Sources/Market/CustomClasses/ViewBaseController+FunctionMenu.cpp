/*
 * Builds the menu at its hidden place, fills it, and slides it in and out. addFunctionMenu creates
 * the view and hands the items to fillFunctionMenu, which can also refill a menu already in place.
 * doPopMenuMore toggles by reading the menu's position, with no separate flag. A chosen item comes
 * back through menuItemClick, while a click or double click on a page puts the menu away.
 */
#include "Market/CustomClasses/ViewBaseController.h"

#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <cmath>

// The pop-up function menu behind the bottom toolbar: hidden, its top sits 5 points below the
// toolbar's; shown, it stands on the index strip over the toolbar, whatever its rows. It is laid
// out for the upright screen, as the bars are.

namespace {

// Both gaps are measured up from the screen's bottom edge: the hidden one to the menu's top, the
// shown one to its bottom.
constexpr double kHiddenGap = bottom_bars::kToolbarHeight - 5;
constexpr double kShownGap = bottom_bars::kIndexStripGap + 5;
constexpr double kRowHeight = 60;

// The values are positions in standardMenu's cells, so the two must be reordered together.
enum class MenuCell { FunctionPage = 0, Recommend = 1, Settings = 2 };
constexpr int32_t kHomeFunctionPage = 1;
constexpr int32_t kAllSettings = 0;

double hiddenY()
{
    return screenExtents().longSide - kHiddenGap;
}

}  // namespace

const FunctionMenuItems& ViewBaseController::standardMenu()
{
    static const FunctionMenuItems menu{1, 3,
        {{"功能表", "menu_functionList.png"}, {"推荐好友", "menu_recommand.png"},
            {"系统设置", "menu_settings.png"}}};
    return menu;
}

void ViewBaseController::loadMenuItem()
{
    addFunctionMenu(standardMenu());
}

void ViewBaseController::addFunctionMenu(const FunctionMenuItems& items)
{
    customMenuV = std::make_shared<CustomMenuView>(
        Rect{0, hiddenY(), screenExtents().shortSide, items.rows * kRowHeight}, this);
    // Inserting below the toolbar needs it to be a direct child of this view; the menu then slides
    // out from behind it. Otherwise the menu goes on top of the other subviews.
    if (toolbar2 != nullptr && toolbar2->superview() == view().get())
        view()->insertSubviewBelow(customMenuV, toolbar2.get());
    else
        view()->addSubview(customMenuV);
    customMenuV->setMenuHiddenPos({0, hiddenY()});
    customMenuV->attach(this);
    fillFunctionMenu(items);
}

// The menu must already exist, as customMenuV is used here without a null test.
void ViewBaseController::fillFunctionMenu(const FunctionMenuItems& items)
{
    std::vector<std::string> titles, icons;
    for (const FunctionMenuItems::Cell& cell : items.cells) {
        titles.push_back(cell.title);
        icons.push_back(cell.icon);
    }
    customMenuV->setRowNum(items.rows);
    customMenuV->setColNum(items.columns);
    customMenuV->setMenuItemsArray(std::move(titles));
    customMenuV->SetMenuItemsIcnArray(std::move(icons));
    // The menu keeps its place (it may be shown or sliding); only its height follows the rows.
    const double height = items.rows * kRowHeight;
    if (Rect frame = customMenuV->frame(); frame.height != height) {
        frame.height = height;
        customMenuV->setFrame(frame);
    }
    customMenuV->setMenuShowPos({0, screenExtents().longSide - kShownGap - height});
    customMenuV->setNeedsDisplay();
}

void ViewBaseController::doPopMenuMore()
{
    if (customMenuV == nullptr)
        return;
    // The fraction is dropped so that a frame cut to whole points still counts as hidden: 435
    // passes against 435.5. Any higher place counts as shown, so the toggle closes the menu.
    const double hidden = std::trunc(hiddenY());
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
    // This refuses null and a menu that a later addFunctionMenu has replaced.
    if (menu == nullptr || menu != customMenuV.get())
        return;
    switch (MenuCell(index)) {
    case MenuCell::FunctionPage:
        // The page number is stored before the pop, so it is in place by the time the root screen
        // comes back.
        ScreenNavigator::active().memory().nMainScreenPageNumber = kHomeFunctionPage;
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->popToRootView(true);
        break;
    case MenuCell::Recommend: ScreenNavigator::active().jumpToRecommand(); break;
    case MenuCell::Settings: ScreenNavigator::active().jumpToSystemSettings(kAllSettings); break;
    }
    // An index outside the three cases matches nothing above and just closes the menu.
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
