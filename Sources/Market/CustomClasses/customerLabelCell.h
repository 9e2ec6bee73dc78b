#pragma once

#include "UIKit/UIButton.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <string>

// Who hears the taps on a customerLabelCell's button. The cell sends only the right one.
class customerLabelCellBtnOperation : public UIDelegate {
public:
    virtual void cellLeftBtnClick(UIButton& button) = 0;
    virtual void cellRightBtnClick(UIButton& button) = 0;
};

// A table row of a left text, a right text, a small memo and an optional image button (hidden
// until shown); the owners put the row index in the button's tag.
class customerLabelCell : public UITableViewCell {
public:
    explicit customerLabelCell(std::string reuseIdentifier);

    void setLeftLabelText(const std::string& text) { mLeftLabel->setText(text); }
    // The right text always reads from the right edge.
    void setRightLabelText(const std::string& text);
    void setRightMemoText(const std::string& text) { mRightMemo->setText(text); }
    void setLeftLabelFont(const UIFont& font) { mLeftLabel->setFont(font); }
    void setRightLabelFont(const UIFont& font) { mRigthLabel->setFont(font); }
    void setRightMemoFont(const UIFont& font) { mRightMemo->setFont(font); }
    void setLeftLabelFrame(const Rect& frame) { mLeftLabel->setFrame(frame); }
    void setRightLabelFrame(const Rect& frame) { mRigthLabel->setFrame(frame); }
    void setRightMemoFrame(const Rect& frame) { mRightMemo->setFrame(frame); }
    void setRightBtnFrame(const Rect& frame) { mRightBtn->setFrame(frame); }
    void setLeftTextColor(const UIColor& color) { mLeftLabel->setTextColor(color); }
    void setRightTextColor(const UIColor& color) { mRigthLabel->setTextColor(color); }
    void setRightMemoTextColor(const UIColor& color) { mRightMemo->setTextColor(color); }
    void setLeftTextAlignment(TextAlignment alignment) { mLeftLabel->setTextAlignment(alignment); }
    void setRightTextAlignment(TextAlignment alignment)
    {
        mRigthLabel->setTextAlignment(alignment);
    }
    void setRightMemoTextAlignment(TextAlignment alignment)
    {
        mRightMemo->setTextAlignment(alignment);
    }
    // The button's normal image, by its name among the application's images.
    void setRightBtnImg(const std::string& imageName);
    void setRightBtnTag(int tag) { mRightBtn->setTag(tag); }
    void setRightBtnCenter(Point center) { mRightBtn->setCenter(center); }
    void setHiddenRightBtn(bool hidden) { mRightBtn->setHidden(hidden); }
    void setCellImage(std::shared_ptr<UIView> view) { setBackgroundView(std::move(view)); }
    void attach(customerLabelCellBtnOperation* delegate) { operation.set(delegate); }

    const UILabel& leftLabel() const { return *mLeftLabel; }
    const UILabel& rightLabel() const { return *mRigthLabel; }
    const UILabel& rightMemo() const { return *mRightMemo; }
    UIButton& rightButton() const { return *mRightBtn; }

private:
    void btnAction(UIControl& button);

    const std::shared_ptr<UILabel> mLeftLabel;
    const std::shared_ptr<UILabel> mRigthLabel;
    const std::shared_ptr<UIButton> mRightBtn;
    const std::shared_ptr<UILabel> mRightMemo;
    WeakDelegate<customerLabelCellBtnOperation> operation;
};
