/*
 * Makes one bar item for each entry, in the entries' order, all with the same width, target and
 * action.
 */
#include "Market/CustomClasses/ToolbarItems.h"

#include "UIKit/UIScreen.h"

namespace {

constexpr int kItemsPerScreenWidth = 6;

}  // namespace

std::vector<std::shared_ptr<UIBarButtonItem>> makeToolbarItems(
    std::span<const ToolbarEntry> entries, std::weak_ptr<const void> target,
    const std::function<void(UIBarButtonItem&)>& action)
{
    // Whole points: the cast and the integer division both drop fractions, so a screen 320 wide
    // gives items of 53.
    const double width = double(int(UIScreen::mainScreen().bounds().width) / kItemsPerScreenWidth);
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    for (const ToolbarEntry& entry : entries) {
        auto item = std::make_shared<UIBarButtonItem>(entry.title, UIBarButtonItemStyle::Plain);
        item->setTag(entry.tag);
        item->setWidth(width);
        item->setTarget(target, action);
        items.push_back(std::move(item));
    }
    return items;
}
