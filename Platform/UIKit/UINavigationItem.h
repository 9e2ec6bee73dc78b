#pragma once

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

// What a navigation bar shows for one screen: a title or a title view, items at the left and
// the right, and the back item the next screen's back button takes its title from. The bar
// showing the item lays itself out again on every change.
class UINavigationItem {
public:
    explicit UINavigationItem(const std::string& title = {})
        : title_(title)
    {
    }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<UIView>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated = false);
    const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);

    // The bar that shows the item (set by the bar).
    void setBar(std::weak_ptr<UIView> bar) { bar_ = std::move(bar); }

private:
    void changed() const;

    std::string title_;
    std::shared_ptr<UIView> titleView_;
    std::shared_ptr<UIBarButtonItem> left_;
    std::shared_ptr<UIBarButtonItem> right_;
    std::shared_ptr<UIBarButtonItem> back_;
    bool hidesBackButton_ = false;
    std::weak_ptr<UIView> bar_;
};
