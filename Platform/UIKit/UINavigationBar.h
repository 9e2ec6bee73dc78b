#pragma once

#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIToolbar.h"

#include <functional>
#include <memory>
#include <vector>

// The bar above a navigation stack, 44 points high. It shows the top item: its left item, or
// else (below another item, unless hidden) a back button titled after the item beneath - that
// item's back item's title, else its title, else "返回"; its right item; its title view, or
// else its title, centred on the bar unless that would put it over a side item.
class UINavigationBar : public UIView {
public:
    static constexpr double kHeight = 44;

    explicit UINavigationBar(const Rect& frame = {});

    const std::vector<std::shared_ptr<UINavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UINavigationItem>> items);
    UINavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back().get(); }
    UINavigationItem* backItem() const
    {
        return items_.size() < 2 ? nullptr : items_[items_.size() - 2].get();
    }

    UIBarStyle barStyle() const { return barStyle_; }
    void setBarStyle(UIBarStyle style);
    const std::optional<UIColor>& tintColor() const { return tint_; }
    void setTintColor(const UIColor& color);

    // What the back button does (the navigation controller pops).
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    // The back button while shown, else null.
    UIButton* backButton() const;
    const UILabel& titleLabel() const { return *titleLabel_; }

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;

private:
    std::shared_ptr<UIView> leftView();
    std::shared_ptr<UIView> centreView() const;
    void place(const std::shared_ptr<UIView>& view, double x);
    void placeCentre(const std::shared_ptr<UIView>& centre, double freeLeft, double freeRight);

    std::vector<std::shared_ptr<UINavigationItem>> items_;
    std::shared_ptr<UIButton> backButton_;
    std::shared_ptr<UILabel> titleLabel_;
    std::function<void()> backAction_;
    UIBarStyle barStyle_ = UIBarStyle::Default;
    std::optional<UIColor> tint_;
};
