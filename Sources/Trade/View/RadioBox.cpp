/*
 * Rebuilds a row of item buttons at layout and keeps the selection as one index, selIndex_. A
 * button's tag is the index of its item, so a tap only has to hand the tag to setRadioCheck, which
 * swaps the images and calls the delegate.
 */
#include "Trade/View/RadioBox.h"

#include "Trade/View/ImageTitleButton.h"
#include "UIKit/UIImage.h"

RadioBox::RadioBox(const Rect& frame)
    : UIView(frame)
    , checkImg_(UIImage::imageNamed("radioBox_check.png"))
    , uncheckImg_(UIImage::imageNamed("radioBox_uncheck.png"))
{
    setBackgroundColor(UIColor::clear());
}

void RadioBox::layoutSubviews()
{
    UIView::layoutSubviews();
    // With no list set, the subviews are left alone; an empty list is tested only after the
    // removal and so clears the row.
    if (!itemsArray_)
        return;
    while (!subviews().empty())
        subviews().back()->removeFromSuperview();
    const auto& items = *itemsArray_;
    if (items.empty())
        return;
    const Rect area = bounds();
    // Cut to a whole number: 100 shared by 3 items gives 33 each and leaves 1 free at the right.
    // The test for an empty list above keeps the divisor from being zero.
    const double width = double(int(area.width / double(items.size())));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto button =
            std::make_shared<ImageTitleButton>(Rect{double(i) * width, 0, width, area.height});
        button->setTag(int(i));
        button->titleLabel().setFont(UIFont::boldSystem(fontSize_));
        button->setBackgroundColor(UIColor::clear());
        button->setImage(selIndex_ == int(i) ? checkImg_ : uncheckImg_, UIControlStateNormal);
        button->setTitleColor(fontColor_, UIControlStateNormal);
        button->setTitle(items[i], UIControlStateNormal);
        button->addAction(this, &RadioBox::btnAction, UIControlEventTouchUpInside);
        addSubview(button);
    }
}

std::vector<UIButton*> RadioBox::itemButtons() const
{
    std::vector<UIButton*> buttons;
    for (const auto& view : subviews()) {
        if (auto* button = dynamic_cast<UIButton*>(view.get()))
            buttons.push_back(button);
    }
    return buttons;
}

void RadioBox::btnAction(UIControl& sender)
{
    setRadioCheck(sender.tag());
}

void RadioBox::setRadioCheck(int index)
{
    // Stored before the loop, so a delegate that reads selIndex() during the call gets the new
    // index.
    selIndex_ = index;
    for (UIButton* button : itemButtons()) {
        const bool chosen = button->tag() == selIndex_;
        button->setImage(chosen ? checkImg_ : uncheckImg_, UIControlStateNormal);
        if (chosen && operation_)
            operation_->btnClick(*this, *button);
    }
}
