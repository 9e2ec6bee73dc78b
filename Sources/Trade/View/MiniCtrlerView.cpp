/*
 * Builds a minus button, a text field and a plus button in a row and steps an integer when either
 * button is pressed. Both buttons report to btnAction, which tells them apart by tag, changes
 * curValue_ and writes a bounded copy of it into the field.
 */
#include "Trade/View/MiniCtrlerView.h"

#include "Trade/View/TradeFormStyle.h"
#include "UIKit/UITextField.h"
#include "Util/Util.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr UIColor kButtonColour{0.702f, 0.18f, 0.173f, 1};

}  // namespace

MiniCtrlerView::MiniCtrlerView(const Rect& frame)
    : UIView(frame)
{
    // With the default button width of 45 and radius of 6, a frame 200 wide gives a field from 42
    // to 158 and a plus button from 155, an overlap of 3 on each side.
    const double width = frame.width;
    const double height = frame.height;
    // The field covers half of each button's rounded corner.
    txtField_ = std::make_shared<UITextField>(
        Rect{btnWidth_ - radius_ / 2.0, 0, width - 2.0 * btnWidth_ + radius_, height});
    btnDiff_ = makeButton({0, 0, double(btnWidth_), height}, kMinusTag);
    btnAdd_ = makeButton({width - btnWidth_, 0, double(btnWidth_), height}, kPlusTag);

    txtField_->layer().setBorderColor(TradeFormStyle::kDarkGrey);
    txtField_->setBackgroundColor(TradeFormStyle::kLightGrey);
    txtField_->layer().setBorderWidth(1.5);
    txtField_->layer().setMasksToBounds(true);
    txtField_->setTextAlignment(TextAlignment::Center);

    // The field lies above the buttons where they overlap.
    addSubview(btnAdd_);
    addSubview(btnDiff_);
    addSubview(txtField_);
}

std::shared_ptr<UIButton> MiniCtrlerView::makeButton(const Rect& frame, int tag)
{
    auto button = TradeFormStyle::boldButton(frame, tag, fontSize_);
    button->layer().setCornerRadius(radius_);
    button->setBackgroundColor(kButtonColour);
    button->layer().setBorderColor(TradeFormStyle::kDarkGrey);
    button->layer().setBorderWidth(1.3);
    button->layer().setMasksToBounds(true);
    button->setShowsTouchWhenHighlighted(true);
    button->addAction(this, &MiniCtrlerView::btnAction, UIControlEventTouchUpInside);
    return button;
}

void MiniCtrlerView::setDiffBtnTitle(const std::string& title)
{
    btnDiff_->setTitle(title, UIControlStateNormal);
}

void MiniCtrlerView::setAddBtnTitle(const std::string& title)
{
    btnAdd_->setTitle(title, UIControlStateNormal);
}

void MiniCtrlerView::setAdjustBtnWidth(int width)
{
    // Stored as well as applied, so that btnWidth() reports the width in use.
    btnWidth_ = width;
    const Rect area = bounds();
    btnDiff_->setFrame({0, 0, double(width), area.height});
    btnAdd_->setFrame({area.width - width, 0, double(width), area.height});
    txtField_->setFrame({double(width), 0, area.width - 2.0 * width, area.height});
}

void MiniCtrlerView::setShowKeyboardType()
{
    txtField_->setKeyboardType(UIKeyboardType::NumberPad);
}

void MiniCtrlerView::btnAction(UIControl& sender)
{
    // Widened to 64 bits so that the sum below cannot overflow before it is capped.
    const int64_t value = curValue_;
    // A step to zero or below stores 0: 3 less a step of 5 gives 0, not -2.
    if (sender.tag() == kMinusTag)
        curValue_ = value - diffVal_ > 0 ? int(value - diffVal_) : 0;
    else if (sender.tag() == kPlusTag)
        // Held at the largest integer rather than wrapping round to a negative value.
        curValue_ = int(std::min<int64_t>(value + diffVal_, INT32_MAX));
    // Only the shown copy is bounded. With a maximum of 100 and a step of 1, a plus press at 100
    // stores 101 and shows 100; the next minus press stores 100, so the text stays the same.
    const int shown = curValue_ < minVal_ ? minVal_ : curValue_ > maxVal_ ? maxVal_ : curValue_;
    txtField_->setText(Util::FormatPrice(shown, txtFieldLen_, bit_));
}
