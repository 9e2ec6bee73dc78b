/*
 * Keeps one date, in seconds since 1970, and shows it both on the wheels and as text in a field. A
 * tap arrives at textFieldShouldBeginEditing, which puts the panel into the superview; turning the
 * wheels then runs dateChanged, which copies the new date into date_ and rewrites the text. The
 * panel's tag records whether it is shown, so opening and closing both have to set it.
 */
#include "Trade/View/DatePickerView.h"

#include "Foundation/WallClock.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/SystemItemImages.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIToolbar.h"

#include <cstdio>

namespace {

constexpr double kToolbarHeight = 44;
constexpr double kWheelHeight = 216;

}  // namespace

DatePickerView::DatePickerView(const Rect& frame)
    : UIView(frame)
    , date_(WallClock::now())
{
    const double screenWidth = UIScreen::mainScreen().bounds().width;
    panel_ = std::make_shared<UIView>();
    panel_->setBackgroundColor(UIColor::clear());
    panel_->setTag(0);

    auto toolbar = std::make_shared<UIToolbar>(Rect{0, 0, screenWidth, kToolbarHeight});
    toolbar->setBarStyle(UIBarStyle::BlackTranslucent);
    auto close = std::make_shared<UIBarButtonItem>(stopItemImage(), UIBarButtonItemStyle::Bordered);
    close->setTarget(lifetime(), [this](UIBarButtonItem&) { removePickerView(); });
    toolbar->setItems({close});
    panel_->addSubview(toolbar);

    datePicker_ =
        std::make_shared<UIDatePicker>(Rect{0, kToolbarHeight, screenWidth, kWheelHeight});
    datePicker_->setDate(date_);
    datePicker_->setDatePickerMode(UIDatePickerMode::Date);
    datePicker_->addAction(this, &DatePickerView::dateChanged, UIControlEventValueChanged);
    panel_->addSubview(datePicker_);

    textField_ = std::make_shared<UITextField>(Rect{0, 0, frame.width, frame.height});
    textField_->setDelegate(this);
    textField_->setBorderStyle(UITextBorderStyle::RoundedRect);
    addSubview(textField_);
}

std::string DatePickerView::formatDate(double secondsSince1970)
{
    // Zero padding keeps the width fixed: 5 March 2024 is written as "2024-03-05".
    const LocalTime day = WallClock::local(secondsSince1970);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

void DatePickerView::setDatePickerMode(UIDatePickerMode mode)
{
    datePicker_->setDatePickerMode(mode);
}

void DatePickerView::removePickerView()
{
    panel_->setTag(0);
    panel_->removeFromSuperview();
}

// The tap opens the panel instead of the keyboard.
bool DatePickerView::textFieldShouldBeginEditing(UITextField&)
{
    // The tag test keeps a second tap from adding the panel again. Without a superview there is
    // nowhere to put it, so the tag stays 0 and a later tap can still open it.
    if (panel_->tag() == 0 && superview() != nullptr) {
        panel_->setTag(kPanelShown);
        superview()->addSubview(panel_);
        textField_->setText(formatDate(date_));
    }
    // Runs after the panel has been added, and also when the tap opened nothing.
    if (operation_)
        operation_->DatePickerVierClick(*this);
    return false;
}

void DatePickerView::dateChanged(UIControl&)
{
    date_ = datePicker_->date();
    textField_->setText(formatDate(date_));
}
