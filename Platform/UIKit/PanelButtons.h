#pragma once

#include "Graphics/Color.h"
#include "UIKit/UIFont.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIView;

// The buttons of an alert or an action sheet, in button order: translucent, bordered, glowing
// while pressed, each added to the panel and calling back with its index when tapped.
class PanelButtons {
public:
    using Tapped = std::function<void(int index)>;

    // The panel owns the buttons (as subviews) and outlives this list.
    PanelButtons(UIView& panel, UIFont font, Tapped tapped);

    int add(const std::string& title);
    int count() const { return int(buttons_.size()); }
    // Null or empty for an index out of range.
    UIButton* at(int index) const;
    std::string titleAt(int index) const;
    const std::vector<std::shared_ptr<UIButton>>& all() const { return buttons_; }

private:
    UIView& panel_;
    UIFont font_;
    Tapped tapped_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
};
