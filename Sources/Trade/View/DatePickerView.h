#pragma once

#include "UIKit/UIDatePicker.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/UITextFieldDelegate.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <string>

class DatePickerView;
class UITextField;

// Told of every tap on a date field.
class DatePickerViewOperation : public UIDelegate {
public:
    virtual void DatePickerVierClick(DatePickerView& field) = 0;
};

// A date field that never shows the keyboard: a tap opens a panel of a tool bar and the date
// wheels in the field's superview (framed there by the owner) and writes the held date as
// "yyyy-MM-dd"; each turn of the wheels changes the date and the text at once, and the tool
// bar's button only closes the panel, so the last date turned to stays.
class DatePickerView : public UIView, public UITextFieldDelegate {
public:
    // The panel's tag while it is shown.
    static constexpr int kPanelShown = 1;

    explicit DatePickerView(const Rect& frame);

    void attach(DatePickerViewOperation* operation) { operation_.set(operation); }
    // Closes the panel; nothing happens while it is closed.
    void removePickerView();

    UITextField& textField() const { return *textField_; }
    UIView& subview() const { return *panel_; }
    UIDatePicker& datePicker() const { return *datePicker_; }
    // Seconds since 1970.
    double date() const { return date_; }
    void setDatePickerMode(UIDatePickerMode mode);

    bool textFieldShouldBeginEditing(UITextField&) override;

    // The date as the field writes it, in the local calendar.
    static std::string formatDate(double secondsSince1970);

private:
    void dateChanged(UIControl&);

    double date_;
    std::shared_ptr<UITextField> textField_;
    std::shared_ptr<UIView> panel_;
    std::shared_ptr<UIDatePicker> datePicker_;
    WeakDelegate<DatePickerViewOperation> operation_;
};
