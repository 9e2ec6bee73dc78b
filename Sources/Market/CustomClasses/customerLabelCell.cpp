/*
 * Builds a row from three labels and a button, and passes the button's taps through btnAction to
 * the attached delegate.
 */
#include "Market/CustomClasses/customerLabelCell.h"

#include "Market/CustomClasses/CellLabels.h"
#include "UIKit/UIImage.h"

customerLabelCell::customerLabelCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier))
    , mLeftLabel(CellLabels::make(UIFont::boldSystem(16)))
    , mRigthLabel(CellLabels::make(UIFont::boldSystem(16)))
    , mRightBtn(UIButton::buttonWithType(UIButtonType::Custom))
    , mRightMemo(CellLabels::make(UIFont::boldSystem(13)))
{
    mRightBtn->setHidden(true);
    mRightBtn->addAction(this, &customerLabelCell::btnAction, UIControlEventTouchUpInside);
    contentView()->addSubview(mLeftLabel);
    contentView()->addSubview(mRigthLabel);
    contentView()->addSubview(mRightMemo);
    // Added last, so the button lies above the labels where their frames overlap.
    contentView()->addSubview(mRightBtn);
}

void customerLabelCell::setRightLabelText(const std::string& text)
{
    // Runs on every call, so another alignment has to be set after the text, not before it.
    mRigthLabel->setTextAlignment(TextAlignment::Right);
    mRigthLabel->setText(text);
}

void customerLabelCell::setRightBtnImg(const std::string& imageName)
{
    mRightBtn->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
}

void customerLabelCell::btnAction(UIControl& button)
{
    // With no delegate to reach, the tap does nothing.
    if (customerLabelCellBtnOperation* delegate = operation.get()) {
        delegate->cellRightBtnClick(static_cast<UIButton&>(button));
    }
}
