/*
 * Lays out bar button items in a row from left to right and draws the bar's gradient behind them.
 * setItems() swaps the item views in and asks for layout; layoutSubviews() then places them by the
 * frames itemFrames() works out from the current bounds. Style and tint affect only the drawing.
 */
#include "UIKit/UIToolbar.h"

#include "Graphics/GraphicsContext.h"

#include <array>

namespace {

constexpr double kEdgeMargin = 6;
constexpr double kItemGap = 10;

}  // namespace

UIToolbar::UIToolbar(const Rect& frame)
    : UIView(frame)
{
}

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool)
{
    // The old views are removed while items_ still lists them. Items must not be null, here or in
    // the layout.
    for (const auto& item : items_) {
        if (const auto view = item->view()) {
            view->removeFromSuperview();
        }
    }
    items_ = std::move(items);
    for (const auto& item : items_) {
        if (const auto view = item->view()) {
            addSubview(view);
        }
    }
    setNeedsLayout();
}

void UIToolbar::setBarStyle(UIBarStyle style)
{
    barStyle_ = style;
    setNeedsDisplay();
}

void UIToolbar::setTintColor(const UIColor& color)
{
    tint_ = color;
    setNeedsDisplay();
}

std::vector<Rect> UIToolbar::itemFrames() const
{
    // Margins and gaps come first; the check for no items keeps size() - 1 from wrapping round.
    double used = 2 * kEdgeMargin + kItemGap * double(items_.empty() ? 0 : items_.size() - 1);
    int flexible = 0;
    for (const auto& item : items_) {
        used += item->widthInBar();
        flexible += item->isFlexibleSpace() ? 1 : 0;
    }
    // Flexible spaces split the leftover width evenly. At width 320, with items of 50, a flexible
    // space of 0 and 60, used is 12 + 20 + 110 = 142 and the share 178, so the items start at 6,
    // 66 and 254 and end at 314. If nothing is left over the share is 0 and items keep their
    // widths, even past the right edge.
    const double share = flexible > 0 ? std::max(bounds().width - used, 0.0) / flexible : 0;
    std::vector<Rect> frames;
    double x = bounds().x + kEdgeMargin;
    for (const auto& item : items_) {
        const double width = item->widthInBar() + (item->isFlexibleSpace() ? share : 0);
        const auto view = item->customView();
        // A custom view keeps its own height; others get at most 30, so in a bar 44 high they
        // start 7 down.
        const double height =
            view != nullptr ? view->frame().height : std::min(30.0, bounds().height);
        frames.push_back({x, bounds().y + (bounds().height - height) / 2, width, height});
        x += width + kItemGap;
    }
    return frames;
}

void UIToolbar::layoutSubviews()
{
    const std::vector<Rect> frames = itemFrames();
    for (size_t i = 0; i < items_.size(); ++i) {
        if (const auto view = items_[i]->view()) {
            // Frames and items share their indices, because itemFrames() gives spaces without a
            // view a frame too.
            view->setFrame(frames[i]);
        }
    }
}

void UIToolbar::drawRect(const Rect& rect)
{
    drawBarBackground(rect, barStyle_, tint_);
}

// A gradient from a lighter to a darker shade of the bar's colour.
void UIToolbar::drawBarBackground(
    const Rect& rect, UIBarStyle style, const std::optional<UIColor>& tint)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const UIColor base =
        tint.value_or(style == UIBarStyle::Default ? UIColor{0.43f, 0.52f, 0.64f, 1}
                                                   : UIColor{0.1f, 0.1f, 0.1f, 1});
    const auto shade = [&base](float f) {
        // Brightening can pass 1, so each channel is capped: 0.9 * 1.25 gives 1. Alpha is left as
        // it is.
        return UIColor{std::min(base.red * f, 1.0f), std::min(base.green * f, 1.0f),
            std::min(base.blue * f, 1.0f), base.alpha};
    };
    const std::array<UIColor, 2> colors = {shade(1.25f), shade(0.85f)};
    context->saveGState();
    context->clipToRect(rect);
    context->drawLinearGradient(colors, {rect.x, rect.y}, {rect.x, rect.maxY()});
    context->restoreGState();
}
