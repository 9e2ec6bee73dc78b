#pragma once

#include "UIKit/UIDelegate.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <string>
#include <vector>

class UITabBar;

// One place of a tab bar: a title under an image, told apart by its tag.
class UITabBarItem {
public:
    UITabBarItem(std::string title, std::shared_ptr<UIImage> image, int tag)
        : title_(std::move(title))
        , image_(std::move(image))
        , tag_(tag)
    {
    }

    const std::string& title() const { return title_; }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    int tag() const { return tag_; }

private:
    std::string title_;
    std::shared_ptr<UIImage> image_;
    int tag_;
};

class UITabBarDelegate : public UIDelegate {
public:
    virtual void tabBarDidSelectItem(UITabBar&, UITabBarItem&) {}
};

// A bar of items side by side, one of them selected. A tap on an item selects it and tells the
// delegate, also when it was selected already; selecting from code tells nothing.
class UITabBar : public UIView {
public:
    static constexpr double kHeight = 49;

    explicit UITabBar(const Rect& frame = {});

    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items, bool animated = false);
    UITabBarItem* selectedItem() const { return selected_.lock().get(); }
    void setSelectedItem(const std::shared_ptr<UITabBarItem>& item);
    UITabBarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UITabBarDelegate* delegate) { delegate_.set(delegate); }

    // An item's place in bounds coordinates; empty for an index out of range.
    Rect rectForItem(int index) const;

    void drawRect(const Rect& rect) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesBegan(const UITouchSet&, const UIEvent&) override {}
    void touchesMoved(const UITouchSet&, const UIEvent&) override {}
    void touchesCancelled(const UITouchSet&, const UIEvent&) override {}

private:
    void drawItem(const UITabBarItem& item, const Rect& place, bool selected) const;

    std::vector<std::shared_ptr<UITabBarItem>> items_;
    std::weak_ptr<UITabBarItem> selected_;
    WeakDelegate<UITabBarDelegate> delegate_;
};
