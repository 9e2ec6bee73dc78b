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
    , titleLabel_(std::make_shared<UILabel>())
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
        title = "Back";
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
    const double leftEnd = left != nullptr ? kMargin + left->frame().width : 0;
    const double rightStart =
        right != nullptr ? bounds().width - kMargin - right->frame().width : bounds().width;
    if (left != nullptr) {
        place(left, kMargin);
    }
    if (right != nullptr) {
        place(right, rightStart);
    }
    const auto centre = centreView();
    if (centre == titleLabel_) {
        const double room =
            std::max(0.0, std::min(bounds().width / 2 - leftEnd, rightStart - bounds().width / 2));
        titleLabel_->setFrame({bounds().width / 2 - room + kMargin, 0,
            std::max(0.0, 2 * room - 2 * kMargin), kHeight});
    }
    place(centre, (bounds().width - centre->frame().width) / 2);
}

void UINavigationBar::drawRect(const Rect& rect)
{
    UIToolbar::drawBarBackground(rect, barStyle_, tint_);
}
