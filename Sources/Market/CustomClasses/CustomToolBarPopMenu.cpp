/*
 * Lays all groups of the bar over one another beside a fixed switch button and shows one by hiding
 * the rest, where the base class slides them. The base layout calls the overrides here for frames,
 * look and item sizes, adds each container hidden, and then opens the chosen group through
 * expandToolBar, which also renames the switch button.
 */
#include "Market/CustomClasses/CustomToolBarPopMenu.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"

#include <algorithm>

namespace {

constexpr UIColor kBarColor{0.1f, 0.1f, 0.1f, 0.85f};
// Taken once from an item's width and once from its height.
constexpr double kItemGap = 5;

}  // namespace

CustomToolBarPopMenu::CustomToolBarPopMenu(const Rect& frame, ViewBaseController* owner)
    : CustomToolBar(frame, owner)
{
    fontsize = 14;
    // A group with more than three items gets pages.
    setScrollItemCountInPage(3);
    switchBtn = std::make_shared<UIButton>(Rect{3, 1, nGroupBtnWidth - 5, frame.height - 2});
    switchBtn->setBackgroundImage(UIImage::imageNamed(kGroupButtonPicture), UIControlStateNormal);
    styleGroupTitle(*switchBtn);
    switchBtn->addAction(this, &CustomToolBarPopMenu::switchBtnAction, UIControlEventTouchUpInside);
    // Placed directly in baseView, not in a group's container, so it survives the layouts that
    // take the containers off.
    baseView->addSubview(switchBtn);
    setBackgroundClr(kBarColor);
    baseView->setBackgroundColor(kBarColor);
}

// The group's index plays no part, so all containers coincide. In a bar of 320 with the default
// widths the container is 260 wide, the paged strip takes 30 to 230, and the right flip button
// fills the last 30.
CustomToolBar::GroupFrames CustomToolBarPopMenu::groupFrames(
    int, int, double width, double height, bool pages) const
{
    const double gbw = nGroupBtnWidth;
    const double fw = nFlipPageBtnWidth;
    GroupFrames frames;
    frames.container = {gbw, 0, width - gbw, height};
    frames.strip =
        pages ? Rect{fw, 0, width - gbw - 2 * fw, height} : Rect{0, 0, width - gbw, height};
    frames.leftFlipX = 0;
    frames.rightFlipX = fw + frames.strip.width;
    return frames;
}

// The container has no group button: the switch button names the open group.
void CustomToolBarPopMenu::decorateContainer(LaidOutGroup& laid, double)
{
    // Lets the bar's own colour show through. As no button is made, groupButton() returns null for
    // this bar.
    laid.container->setBackgroundColor(UIColor::clear());
}

Rect CustomToolBarPopMenu::itemFrame(int item, double height) const
{
    // An item width of 67 gives pills 62 wide, leaving 5 before the next; a height of 32 gives
    // pills 27 high, starting at 2.5.
    return {itemWidth() * item, kItemGap / 2, itemWidth() - kItemGap, height - kItemGap};
}

double CustomToolBarPopMenu::itemCornerRadius(double height) const
{
    return (height - kItemGap) * 0.5 - 0.5;
}

// Rounded here: a strip of 200 holds 2.99 items of 67 and shows three a page.
int CustomToolBarPopMenu::itemsPerPage(double stripWidth) const
{
    if (itemWidth() <= 0) {
        return 1;
    }
    return std::max(1, static_cast<int>(stripWidth / itemWidth() + 0.5));
}

void CustomToolBarPopMenu::finishGroup(LaidOutGroup& laid)
{
    // Hidden because the containers share one place; expandShow brings out the open one.
    laid.container->setHidden(true);
    baseView->addSubview(laid.container);
}

void CustomToolBarPopMenu::expandToolBar(int group, bool animated)
{
    if (!hasGroup(group)) {
        return;
    }
    setSwitchBtnTitle(laidOut(group).description.title);
    expandShow(group, animated);
    scrollToHighlight(laidOut(group), animated);
}

void CustomToolBarPopMenu::expandShow(int group, bool animated)
{
    if (!hasGroup(group)) {
        return;
    }
    // The others vanish at once, outside the animation block, so two strips are not left showing
    // together.
    for (int i = 0; i < groupCount(); ++i) {
        if (i != group) {
            laidOut(i).container->setHidden(true);
        }
    }
    inOpeningBlock(
        "exShowAnimation", animated, [&] { laidOut(group).container->setHidden(false); });
}

void CustomToolBarPopMenu::setSwitchBtnTitle(const std::string& title)
{
    // The arrow is added for display; the description keeps the plain title.
    switchBtn->setTitle(title + "▲", UIControlStateNormal);
}

void CustomToolBarPopMenu::switchBtnAction()
{
    if (CustomToolBarOperation* operation = operation_.get()) {
        operation->groupBtnClick(this, switchBtn.get());
    }
}
