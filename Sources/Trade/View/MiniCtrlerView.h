#pragma once

#include "UIKit/UIView.h"

#include <climits>
#include <memory>
#include <string>

class UIButton;
class UIControl;
class UITextField;

// The numeric stepper of the trade forms: a minus button, a field and a plus button. The value
// is an integer scaled by ten to the power of `bit`; the buttons step it and write it into the
// field as a price, held between the bounds. The bounds limit only what is shown: the value
// itself goes on past the upper bound and stops only at 0 going down. What is typed into the
// field is never read back: the owner reads the value or the field's text when it needs them.
class MiniCtrlerView : public UIView {
public:
    explicit MiniCtrlerView(const Rect& frame);

    UIButton& btnDiff() const { return *btnDiff_; }
    UIButton& btnAdd() const { return *btnAdd_; }
    UITextField& txtField() const { return *txtField_; }

    void setDiffBtnTitle(const std::string& title);
    void setAddBtnTitle(const std::string& title);
    // Lays the three parts out again edge to edge with buttons of the width.
    void setAdjustBtnWidth(int width);
    // The field takes digits from the number pad.
    void setShowKeyboardType();

    // Setting the value does not change the text: the next press shows it.
    int curValue() const { return curValue_; }
    void setCurValue(int value) { curValue_ = value; }
    int diffVal() const { return diffVal_; }
    void setDiffVal(int step) { diffVal_ = step; }
    int minVal() const { return minVal_; }
    void setMinVal(int value) { minVal_ = value; }
    int maxVal() const { return maxVal_; }
    void setMaxVal(int value) { maxVal_ = value; }
    int bit() const { return bit_; }
    void setBit(int digits) { bit_ = digits; }
    int txtFieldLen() const { return txtFieldLen_; }
    void setTxtFieldLen(int characters) { txtFieldLen_ = characters; }
    int btnWidth() const { return btnWidth_; }

    enum ButtonTag { kMinusTag = 1, kPlusTag = 2 };

private:
    void btnAction(UIControl& sender);
    std::shared_ptr<UIButton> makeButton(const Rect& frame, int tag);

    int btnWidth_ = 45;
    int radius_ = 6;
    int fontSize_ = 16;
    int txtFieldLen_ = 10;
    int bit_ = 0;
    int curValue_ = 0;
    int diffVal_ = 1;
    int minVal_ = 0;
    int maxVal_ = 999999999;
    std::shared_ptr<UIButton> btnDiff_;
    std::shared_ptr<UIButton> btnAdd_;
    std::shared_ptr<UITextField> txtField_;
};
