/*
 * Turns one bar item into something a bar can place: a view, built on first request, and a width.
 * The setters store their value and then restyle the button, which does nothing until view() has
 * made one, so an item can be set up fully beforehand. A tap travels from the button's
 * touch-up-inside event to sendAction(), which checks the item and its target before calling the
 * action.
 */
#include "UIKit/UIBarButtonItem.h"

#include "Graphics/TextLayout.h"
#include "UIKit/UIButton.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTitlePadding = 10;
constexpr double kButtonHeight = 30;

UIFont itemFont()
{
    return UIFont::named("Helvetica-Bold", 12);
}

}  // namespace

UIBarButtonItem::UIBarButtonItem(const std::string& title, UIBarButtonItemStyle style)
    : title_(title)
    , style_(style)
{
}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style)
    : image_(std::move(image))
    , style_(style)
{
}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> customView)
    : customView_(std::move(customView))
{
}

// Marking the item as space makes view() answer null, so it takes room only through widthInBar().
UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem)
    : system_(systemItem)
    , space_(true)
{
}

UIBarButtonItem::~UIBarButtonItem() = default;

void UIBarButtonItem::setTitle(const std::string& title)
{
    title_ = title;
    styleButton();
}

void UIBarButtonItem::setStyle(UIBarButtonItemStyle style)
{
    style_ = style;
    styleButton();
}

void UIBarButtonItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    styleButton();
}

void UIBarButtonItem::setTarget(std::weak_ptr<const void> target, Action action)
{
    target_ = std::move(target);
    action_ = std::move(action);
}

// A disabled item, one without an action or one whose target has gone ignores the tap.
void UIBarButtonItem::sendAction()
{
    if (!enabled_ || action_ == nullptr || target_.expired()) {
        return;
    }
    // The copy keeps the running closure alive if the action calls setTarget() and replaces
    // action_.
    const Action action = action_;
    action(*this);
}

std::shared_ptr<UIView> UIBarButtonItem::view()
{
    if (space_) {
        return nullptr;
    }
    if (customView_ != nullptr) {
        return customView_;
    }
    if (button_ == nullptr) {
        button_ = std::make_shared<UIButton>();
        // The callback holds a bare this, so it is tied to the item's own lifetime token: a button
        // that outlives the item no longer calls into it.
        button_->addTarget(
            lifetime_.weak(), [this](UIControl&) { sendAction(); }, UIControlEventTouchUpInside);
        button_->setShowsTouchWhenHighlighted(style_ == UIBarButtonItemStyle::Plain);
        styleButton();
    }
    return button_;
}

// A bordered item is a framed, rounded button; a plain one is its title or picture alone.
void UIBarButtonItem::styleButton()
{
    if (button_ == nullptr) {
        return;
    }
    button_->setTitle(title_, UIControlStateNormal);
    button_->setImage(image_, UIControlStateNormal);
    button_->titleLabel().setFont(itemFont());
    button_->setEnabled(enabled_);
    button_->setAlpha(enabled_ ? 1 : 0.5);
    // Values are written for the unframed case too, so going from Bordered to Plain clears the
    // border, the corners and the fill.
    const bool framed = style_ != UIBarButtonItemStyle::Plain;
    button_->layer().setBorderWidth(framed ? 1 : 0);
    button_->layer().setBorderColor({0.1f, 0.1f, 0.1f, 0.6f});
    button_->layer().setCornerRadius(framed ? 5 : 0);
    button_->setBackgroundColor(style_ == UIBarButtonItemStyle::Done
            ? UIColor{0.2f, 0.4f, 0.85f, 1}
            : UIColor{1, 1, 1, framed ? 0.12f : 0});
    // Position belongs to whoever placed the button; only its size is renewed, as a new title may
    // need another width.
    const Rect frame = button_->frame();
    button_->setFrame({frame.x, frame.y, widthInBar(), kButtonHeight});
}

// A set width wins over everything, which is how fixed space gets its size. A picture 20 wide
// takes 30; a title measured at 41.3 is rounded up to 42 and takes 62 with padding on both sides.
double UIBarButtonItem::widthInBar() const
{
    if (width_ > 0) {
        return width_;
    }
    if (space_) {
        return 0;
    }
    if (customView_ != nullptr) {
        return customView_->frame().width;
    }
    if (image_ != nullptr) {
        return image_->size().width + kTitlePadding;
    }
    return std::ceil(TextLayout::measure(title_, itemFont(), 0).width) + 2 * kTitlePadding;
}
