/*
 * Builds a panel's buttons in one fixed style and reports taps by index. add() gives each button
 * the next index, which is also its place in the list; as buttons are never removed, an index
 * stays valid and at() and titleAt() can use it directly.
 */
#include "UIKit/PanelButtons.h"

#include "UIKit/UIButton.h"

PanelButtons::PanelButtons(UIView& panel, UIFont font, Tapped tapped)
    : panel_(panel)
    , font_(std::move(font))
    , tapped_(std::move(tapped))
{
}

int PanelButtons::add(const std::string& title)
{
    // Taken before the button is appended, so the first is 0, and captured by value in the tap
    // handler.
    const int index = count();
    auto button = std::make_shared<UIButton>();
    button->setTitle(title, UIControlStateNormal);
    button->titleLabel().setFont(font_);
    button->setBackgroundColor({1, 1, 1, 0.18f});
    button->layer().setCornerRadius(6);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor({1, 1, 1, 0.5f});
    button->setShowsTouchWhenHighlighted(true);
    button->addTarget(
        panel_.lifetime(), [this, index](UIControl&) { tapped_(index); },
        UIControlEventTouchUpInside);
    buttons_.push_back(button);
    panel_.addSubview(button);
    // The buttons get no frame here; placing them is left to the panel's layout.
    panel_.setNeedsLayout();
    return index;
}

UIButton* PanelButtons::at(int index) const
{
    return index >= 0 && index < count() ? buttons_[size_t(index)].get() : nullptr;
}

std::string PanelButtons::titleAt(int index) const
{
    const UIButton* button = at(index);
    return button != nullptr ? button->currentTitle() : std::string();
}
