/*
 * Stores what a bar shows for one screen; each setter ends in changed(), which asks the bar for a
 * new layout, and the animated flags are ignored.
 */
#include "UIKit/UINavigationItem.h"

void UINavigationItem::changed() const
{
    // The bar owns its items, so the link back is weak; without a living bar the change is just
    // stored.
    if (const auto bar = bar_.lock()) {
        bar->setNeedsLayout();
    }
}

void UINavigationItem::setTitle(const std::string& title)
{
    title_ = title;
    changed();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view)
{
    titleView_ = std::move(view);
    changed();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool)
{
    left_ = std::move(item);
    changed();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool)
{
    right_ = std::move(item);
    changed();
}

void UINavigationItem::setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item)
{
    back_ = std::move(item);
    changed();
}

void UINavigationItem::setHidesBackButton(bool hides, bool)
{
    hidesBackButton_ = hides;
    changed();
}
