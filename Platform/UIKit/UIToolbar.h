#pragma once

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

enum class UIBarStyle { Default = 0, Black = 1, BlackTranslucent = 2 };

// A bar of items laid out from left to right, centred vertically, a small gap between
// neighbours; flexible space shares out what the other items leave of the width.
class UIToolbar : public UIView {
public:
    explicit UIToolbar(const Rect& frame = {});

    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);
    UIBarStyle barStyle() const { return barStyle_; }
    void setBarStyle(UIBarStyle style);
    // Without a tint the bar style's colour is used.
    const std::optional<UIColor>& tintColor() const { return tint_; }
    void setTintColor(const UIColor& color);

    // Where each item sits, in item order (space included).
    std::vector<Rect> itemFrames() const;

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;

    // The background the bars share: a gradient over the tint, or over the style's colour.
    static void drawBarBackground(
        const Rect& rect, UIBarStyle style, const std::optional<UIColor>& tint);

private:
    std::vector<std::shared_ptr<UIBarButtonItem>> items_;
    UIBarStyle barStyle_ = UIBarStyle::Default;
    std::optional<UIColor> tint_;
};
