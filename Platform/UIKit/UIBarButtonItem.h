#pragma once

#include "Foundation/RunLoop.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;

enum class UIBarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };
// The system items the bars use: space that grows to fill a bar, and space of a set width.
enum class UIBarButtonSystemItem { FlexibleSpace = 5, FixedSpace = 6 };

// An item of a toolbar or a navigation bar: a title or a picture shown as a button, a view of
// the caller's own, or space. Tapping the button sends the item's action, which names its
// target's lifetime and is not called once the target has gone. Items are shared
// (std::make_shared) between the code that makes them and the bar that shows them.
class UIBarButtonItem {
public:
    using Action = std::function<void(UIBarButtonItem& sender)>;

    explicit UIBarButtonItem(
        const std::string& title, UIBarButtonItemStyle style = UIBarButtonItemStyle::Plain);
    UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style);
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView);
    explicit UIBarButtonItem(UIBarButtonSystemItem systemItem);
    ~UIBarButtonItem();
    UIBarButtonItem(const UIBarButtonItem&) = delete;
    UIBarButtonItem& operator=(const UIBarButtonItem&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<UIImage>& image() const { return image_; }
    UIBarButtonItemStyle style() const { return style_; }
    void setStyle(UIBarButtonItemStyle style);
    // 0: as wide as the title, picture or custom view needs.
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const std::shared_ptr<UIView>& customView() const { return customView_; }
    bool isFlexibleSpace() const
    {
        return space_ && system_ == UIBarButtonSystemItem::FlexibleSpace;
    }
    bool isSpace() const { return space_; }

    void setTarget(std::weak_ptr<const void> target, Action action);
    void sendAction();

    // What a bar shows for the item: the custom view, or a button made on first use (space
    // shows nothing).
    std::shared_ptr<UIView> view();
    // The width the item takes in a bar, flexible space counting as none.
    double widthInBar() const;

private:
    void styleButton();

    std::string title_;
    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIView> customView_;
    std::shared_ptr<UIButton> button_;
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::Plain;
    UIBarButtonSystemItem system_ = UIBarButtonSystemItem::FixedSpace;
    bool space_ = false;
    double width_ = 0;
    int tag_ = 0;
    bool enabled_ = true;
    std::weak_ptr<const void> target_;
    Action action_;
    LifetimeToken lifetime_;
};
