#pragma once

#include "UIKit/UIDelegate.h"

#include <string>

class UIPickerView;

// Where a picker's wheels get their rows.
class UIPickerViewDataSource : public UIDelegate {
public:
    virtual int numberOfComponentsInPickerView(UIPickerView&) = 0;
    virtual int pickerViewNumberOfRowsInComponent(UIPickerView&, int component) = 0;
};

// How a picker's rows look and what it tells when the user turns a wheel.
class UIPickerViewDelegate : public UIDelegate {
public:
    virtual std::string pickerViewTitleForRow(UIPickerView&, int, int) { return {}; }
    // A width of 0 or less shares the picker's width evenly.
    virtual double pickerViewWidthForComponent(UIPickerView&, int) { return 0; }
    virtual void pickerViewDidSelectRow(UIPickerView&, int, int) {}
};
