#pragma once

#include "UIKit/UIControl.h"
#include "UIKit/UIPickerView.h"

#include <memory>

// The numbers are the ones screens set.
enum class UIDatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// A date chosen on wheels of year, month and day, in the order and words of the Chinese
// calendar ("2012年", "3月", "5日"), on the local calendar of WallClock. Every turn of a wheel
// by the user sends value-changed; the time of day of the date is kept. It starts at now.
// Only the date mode is offered; the other modes show the date wheels too.
class UIDatePicker : public UIControl,
                     private UIPickerViewDataSource,
                     private UIPickerViewDelegate {
public:
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2037;

    explicit UIDatePicker(const Rect& frame = {});

    // Seconds since 1970; a date outside the wheels' years is brought within them.
    double date() const { return date_; }
    void setDate(double secondsSince1970, bool animated = false);
    UIDatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(UIDatePickerMode mode) { mode_ = mode; }

    UIPickerView& wheels() { return *wheels_; }

    void layoutSubviews() override;

private:
    int numberOfComponentsInPickerView(UIPickerView&) override { return 3; }
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int component) override;
    std::string pickerViewTitleForRow(UIPickerView&, int row, int component) override;
    double pickerViewWidthForComponent(UIPickerView&, int component) override;
    void pickerViewDidSelectRow(UIPickerView&, int row, int component) override;
    void showDate();

    std::shared_ptr<UIPickerView> wheels_;
    double date_ = 0;
    UIDatePickerMode mode_ = UIDatePickerMode::Date;
};
