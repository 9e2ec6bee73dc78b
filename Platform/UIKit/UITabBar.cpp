/*
 * Lays out the items as columns of equal width, draws them over a dark gradient and turns a
 * finished touch into a selection. Drawing and hit testing both take their places from
 * rectForItem, so an item is tapped where it is seen. The bar shares ownership of its items but
 * holds the selected one weakly, and a change of items or selection asks for a redraw. A tap
 * selects first and then tells the delegate.
 */
#include "UIKit/UITabBar.h"

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITouch.h"

#include <algorithm>

namespace {

constexpr Color kBarTop{0.25f, 0.25f, 0.25f, 1};
constexpr Color kBarBottom{0.02f, 0.02f, 0.02f, 1};
constexpr Color kSelectedPlace{1, 1, 1, 0.16f};
constexpr Color kTitle{0.6f, 0.6f, 0.6f, 1};
constexpr double kTitleHeight = 13;
constexpr double kImageSide = 30;

}  // namespace

UITabBar::UITabBar(const Rect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::black());
}

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items, bool)
{
    items_ = std::move(items);
    const auto selected = selected_.lock();
    // The selection survives a new list that still holds the same object; otherwise nothing is
    // selected.
    if (std::find(items_.begin(), items_.end(), selected) == items_.end()) {
        selected_.reset();
    }
    setNeedsDisplay();
}

void UITabBar::setSelectedItem(const std::shared_ptr<UITabBarItem>& item)
{
    // An item that is not in the bar is ignored and the old selection stays; null clears it.
    const bool known =
        item == nullptr || std::find(items_.begin(), items_.end(), item) != items_.end();
    if (known) {
        selected_ = item;
        setNeedsDisplay();
    }
}

Rect UITabBar::rectForItem(int index) const
{
    if (index < 0 || size_t(index) >= items_.size()) {
        return {};
    }
    const Rect& b = bounds();
    const double width = b.width / double(items_.size());
    return {b.x + index * width, b.y, width, b.height};
}

void UITabBar::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    const Point p = touches.front()->locationInView(this);
    for (size_t i = 0; i < items_.size(); ++i) {
        const Rect place = rectForItem(int(i));
        // Left and top edges count, right and bottom do not: with four items on a 320-point bar, x
        // = 80 belongs to the second item alone.
        if (p.x >= place.x && p.x < place.maxX() && p.y >= place.y && p.y < place.maxY()) {
            // The local item and keep hold their objects through the delegate call, which may
            // replace the items or let go of the bar.
            const auto item = items_[i];
            const auto keep = weak_from_this().lock();
            setSelectedItem(item);
            if (UITabBarDelegate* delegate = delegate_.get()) {
                delegate->tabBarDidSelectItem(*this, *item);
            }
            return;
        }
    }
}

void UITabBar::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const Color shade[] = {kBarTop, kBarBottom};
    context->drawLinearGradient(shade, {0, rect.y}, {0, rect.y + rect.height / 2});
    const UITabBarItem* selected = selectedItem();
    for (size_t i = 0; i < items_.size(); ++i) {
        drawItem(*items_[i], rectForItem(int(i)), items_[i].get() == selected);
    }
}

void UITabBar::drawItem(const UITabBarItem& item, const Rect& place, bool selected) const
{
    GraphicsContext& context = *GraphicsContext::current();
    if (selected) {
        context.beginPath();
        context.addRoundedRect({place.x + 2, place.y + 2, place.width - 4, place.height - 4}, 4);
        context.setFillColor(kSelectedPlace);
        context.fillPath();
    }
    if (item.image() != nullptr) {
        const Size size = item.image()->size();
        // An image is shrunk to fit the 30-point square but not enlarged: 60 by 40 gives a scale
        // of 0.5, so 30 by 20. The inner max keeps an empty size from dividing by zero.
        const double scale = std::min(
            {1.0, kImageSide / std::max(1.0, size.width), kImageSide / std::max(1.0, size.height)});
        const Size shown{size.width * scale, size.height * scale};
        item.image()->drawInRect({place.x + (place.width - shown.width) / 2,
            place.y + 3 + (kImageSide - shown.height) / 2, shown.width, shown.height});
    }
    context.setFillColor(selected ? UIColor::white() : kTitle);
    context.drawText(item.title(),
        {place.x, place.maxY() - kTitleHeight - 3, place.width, kTitleHeight},
        UIFont::named("Helvetica-Bold", 10), TextAlignment::Center, LineBreakMode::TailTruncation);
}
