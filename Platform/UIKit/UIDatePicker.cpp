/*
 * Keeps one instant, date_, and three wheels in step. setDate brings the year into range and
 * showDate turns the wheels to match; a turn by the user goes the other way, from the wheels' rows
 * into date_, and then back through showDate so that the day wheel gets the new month's length.
 */
#include "UIKit/UIDatePicker.h"

#include "Foundation/WallClock.h"

#include <algorithm>

namespace {

enum Wheel { kYear = 0, kMonth = 1, kDay = 2 };

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int year, int month)
{
    // A month outside 1 to 12 takes the length of the nearest one instead of reading past the
    // table.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[std::clamp(month, 1, 12) - 1];
}

}  // namespace

UIDatePicker::UIDatePicker(const Rect& frame)
    : UIControl(
          {frame.x, frame.y, frame.width, frame.height > 0 ? frame.height : UIPickerView::kHeight})
    , wheels_(std::make_shared<UIPickerView>(bounds()))
{
    wheels_->setShowsSelectionIndicator(true);
    addSubview(wheels_);
    wheels_->setDataSource(this);
    wheels_->setDelegate(this);
    // Comes after the data source is set, because showDate reloads and selects rows that this
    // object counts.
    setDate(WallClock::now());
}

void UIDatePicker::layoutSubviews()
{
    wheels_->setFrame(bounds());
}

void UIDatePicker::setDate(double secondsSince1970, bool)
{
    LocalTime local = WallClock::local(secondsSince1970);
    if (local.year < kFirstYear || local.year > kLastYear) {
        local.year = std::clamp(local.year, kFirstYear, kLastYear);
        // Measured against the clamped year: 29 February 2040 becomes 2037 first, and then the
        // 28th.
        local.day = std::min(local.day, daysIn(local.year, local.month));
        secondsSince1970 = WallClock::fromLocal(local);
    }
    date_ = secondsSince1970;
    showDate();
}

void UIDatePicker::showDate()
{
    const LocalTime local = WallClock::local(date_);
    // The day count is read from date_, so the wheel is reloaded before its row is selected:
    // coming from a 28-day month, row 30 would not exist yet.
    wheels_->reloadComponent(kDay);
    wheels_->selectRow(local.year - kFirstYear, kYear);
    wheels_->selectRow(local.month - 1, kMonth);
    wheels_->selectRow(local.day - 1, kDay);
}

int UIDatePicker::pickerViewNumberOfRowsInComponent(UIPickerView&, int component)
{
    switch (component) {
    case kYear: return kLastYear - kFirstYear + 1;
    case kMonth: return 12;
    default: {
        const LocalTime local = WallClock::local(date_);
        return daysIn(local.year, local.month);
    }
    }
}

std::string UIDatePicker::pickerViewTitleForRow(UIPickerView&, int row, int component)
{
    switch (component) {
    case kYear: return std::to_string(kFirstYear + row) + "年";
    case kMonth: return std::to_string(row + 1) + "月";
    default: return std::to_string(row + 1) + "日";
    }
}

double UIDatePicker::pickerViewWidthForComponent(UIPickerView&, int component)
{
    return component == kYear ? 110 : 80;
}

// The day is kept within the new month (31 March turned to February becomes its last day).
void UIDatePicker::pickerViewDidSelectRow(UIPickerView& picker, int, int)
{
    LocalTime local = WallClock::local(date_);
    local.year = kFirstYear + picker.selectedRowInComponent(kYear);
    local.month = picker.selectedRowInComponent(kMonth) + 1;
    local.day = std::min(picker.selectedRowInComponent(kDay) + 1, daysIn(local.year, local.month));
    date_ = WallClock::fromLocal(local);
    showDate();
    // Sent from here alone; setDate changes the date without it.
    sendActionsForControlEvents(UIControlEventValueChanged);
}
