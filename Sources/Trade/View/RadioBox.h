#pragma once

#include "UIKit/UIColor.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RadioBox;
class UIButton;
class UIControl;
class UIImage;

// Told of every selection of a radio group, also of the item already selected.
class customRadioBoxOperation : public UIDelegate {
public:
    virtual void btnClick(RadioBox& group, UIButton& sender) = 0;
};

// A row of equally wide item buttons of which one shows the checked radio image. The buttons are
// made when the group is laid out, so new items, font or images show once the owner asks for a
// new layout (`setNeedsLayout`); setting `selIndex` alone changes no image.
class RadioBox : public UIView {
public:
    explicit RadioBox(const Rect& frame);

    void attach(customRadioBoxOperation* operation) { operation_.set(operation); }
    // Checks the item of the index and tells the delegate; an index of no item unchecks all and
    // tells no one.
    void setRadioCheck(int index);

    const std::optional<std::vector<std::string>>& itemsArray() const { return itemsArray_; }
    void setItemsArray(std::optional<std::vector<std::string>> items)
    {
        itemsArray_ = std::move(items);
    }
    int selIndex() const { return selIndex_; }
    void setSelIndex(int index) { selIndex_ = index; }
    void setFontSize(int size) { fontSize_ = size; }
    void setFontColor(const UIColor& colour) { fontColor_ = colour; }
    const std::shared_ptr<UIImage>& checkImg() const { return checkImg_; }
    const std::shared_ptr<UIImage>& uncheckImg() const { return uncheckImg_; }
    // The item buttons, left to right.
    std::vector<UIButton*> itemButtons() const;

    void layoutSubviews() override;

private:
    void btnAction(UIControl& sender);

    std::optional<std::vector<std::string>> itemsArray_;
    std::shared_ptr<UIImage> checkImg_;
    std::shared_ptr<UIImage> uncheckImg_;
    int selIndex_ = 0;
    int fontSize_ = 15;
    UIColor fontColor_ = UIColor::white();
    WeakDelegate<customRadioBoxOperation> operation_;
};
