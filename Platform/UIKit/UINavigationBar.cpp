#include "UIKit/UINavigationBar.h"

#include "Graphics/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 5;
constexpr double kBackHeight = 30;

}  // namespace

UINavigationBar::UINavigationBar(const Rect& frame)
    : UIView(frame)
    , backButton_(std::make_shared<UIButton>())
    , titleLabel_(std::make_shared<UILabel>(Rect{0, 0, 0, kHeight}))
{
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    backButton_->titleLabel().setFont(UIFont::named("Helvetica-Bold", 12));
    backButton_->setBackgroundColor({1, 1, 1, 0.12f});
    backButton_->layer().setCornerRadius(5);
    backButton_->layer().setBorderWidth(1);
    backButton_->layer().setBorderColor({0.1f, 0.1f, 0.1f, 0.6f});
    backButton_->addTarget(
        lifetime(),
        [this](UIControl&) {
            if (backAction_ != nullptr) {
                const auto action = backAction_;
                action();
            }
        },
        UIControlEventTouchUpInside);
    titleLabel_->setBackgroundColor(UIColor::clear());
    titleLabel_->setTextColor(UIColor::white());
    titleLabel_->setFont(UIFont::named("Helvetica-Bold", 20));
    titleLabel_->setTextAlignment(TextAlignment::Center);
}

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items)
{
    items_ = std::move(items);
    for (const auto& item : items_) {
        item->setBar(weak_from_this());
    }
    setNeedsLayout();
}

void UINavigationBar::setBarStyle(UIBarStyle style)
{
    barStyle_ = style;
    setNeedsDisplay();
}

void UINavigationBar::setTintColor(const UIColor& color)
{
    tint_ = color;
    setNeedsDisplay();
}

UIButton* UINavigationBar::backButton() const
{
    return backButton_->superview() == this ? backButton_.get() : nullptr;
}

std::shared_ptr<UIView> UINavigationBar::leftView()
{
    const UINavigationItem* top = topItem();
    if (top->leftBarButtonItem() != nullptr) {
        return top->leftBarButtonItem()->view();
    }
    const UINavigationItem* below = backItem();
    if (below == nullptr || top->hidesBackButton()) {
        return nullptr;
    }
    std::string title = below->backBarButtonItem() != nullptr ? below->backBarButtonItem()->title()
                                                              : below->title();
    if (title.empty()) {
        title = "返回";
    }
    backButton_->setTitle(title, UIControlStateNormal);
    const double width =
        std::ceil(TextLayout::measure(title, backButton_->titleLabel().font(), 0).width) + 20;
    backButton_->setFrame({0, 0, std::min(width, bounds().width / 3), kBackHeight});
    return backButton_;
}

std::shared_ptr<UIView> UINavigationBar::centreView() const
{
    const UINavigationItem* top = topItem();
    if (top->titleView() != nullptr) {
        return top->titleView();
    }
    titleLabel_->setText(top->title());
    return titleLabel_;
}

void UINavigationBar::place(const std::shared_ptr<UIView>& view, double x)
{
    const Rect f = view->frame();
    view->setFrame({x, bounds().y + (bounds().height - f.height) / 2, f.width, f.height});
    addSubview(view);
}

// Made afresh from the top item on every layout.
void UINavigationBar::layoutSubviews()
{
    for (const auto& view : std::vector(subviews())) {
        view->removeFromSuperview();
    }
    if (topItem() == nullptr) {
        return;
    }
    const auto left = leftView();
    const auto right = topItem()->rightBarButtonItem() != nullptr
        ? topItem()->rightBarButtonItem()->view()
        : nullptr;
    const double rightStart =
        right != nullptr ? bounds().width - kMargin - right->frame().width : bounds().width;
    if (left != nullptr) {
        // A left view as wide as the screen (a search field) is narrowed to end a margin short
        // of the right item or of the bar's edge, so that no part of it shows beyond them.
        const Rect f = left->frame();
        const double room = std::max(0.0, rightStart - 2 * kMargin);
        if (f.width > room) {
            left->setFrame({f.x, f.y, room, f.height});
        }
        place(left, kMargin);
    }
    const double leftEnd = left != nullptr ? kMargin + left->frame().width : 0;
    if (right != nullptr) {
        place(right, rightStart);
    }
    const double freeLeft = leftEnd + kMargin;
    const double freeRight = right != nullptr ? rightStart - kMargin : bounds().width - kMargin;
    placeCentre(centreView(), freeLeft, freeRight);
}

// The title stays in the bar's middle while what it shows fits there clear of the side items;
// otherwise it goes to the middle of the free room between them. A label becomes a box of the
// room it is given (its text centred in it, shrinking where the label allows); any other view
// keeps its width.
void UINavigationBar::placeCentre(
    const std::shared_ptr<UIView>& centre, double freeLeft, double freeRight)
{
    const double middle = bounds().width / 2;
    const double halfRoom = std::max(0.0, std::min(middle - freeLeft, freeRight - middle));
    auto* label = dynamic_cast<UILabel*>(centre.get());
    const Rect f = centre->frame();
    const double shown =
        label != nullptr ? std::ceil(label->sizeThatFits(f.size()).width) : f.width;
    const bool fitsMiddle = shown <= 2 * halfRoom;
    const double boxLeft = fitsMiddle ? middle - halfRoom : freeLeft;
    const double boxWidth = fitsMiddle ? 2 * halfRoom : std::max(0.0, freeRight - freeLeft);
    if (label != nullptr) {
        label->setFrame({f.x, f.y, boxWidth, f.height});
        place(centre, boxLeft);
        return;
    }
    place(centre, boxLeft + (boxWidth - f.width) / 2);
}

void UINavigationBar::drawRect(const Rect& rect)
{
    UIToolbar::drawBarBackground(rect, barStyle_, tint_);
}
