#pragma once

#include "Trade/ViewController/WTViewBaseController.h"
#include "UIKit/UITextFieldDelegate.h"

#include <array>
#include <memory>

class UIButton;
class UITextField;

// The password change screen ("修改密码"): the current, the new and the confirmed password in
// masked fields, "修 改" and "取 消". The system trades nothing, so the texts are never read:
// "修 改" does nothing, "取 消" goes back, and leaving empties the three fields so no password
// outlives the visit.
class WT_ChangePwdViewController : public WTViewBaseController, public UITextFieldDelegate {
public:
    enum FieldTag { kOldTag = 1, kNewTag = 2, kVerifyTag = 3 };
    enum ButtonTag { kChangeTag = 4, kCancelTag = 5 };

    void loadSelfView() override;
    void removeSelfView() override;
    bool textFieldShouldReturn(UITextField& field) override;

    UITextField& oldPwd() const { return *fields_[0]; }
    UITextField& newPwd() const { return *fields_[1]; }
    UITextField& newVerifyPwd() const { return *fields_[2]; }
    UIButton& changeButton() const { return *changeButton_; }
    UIButton& cancelButton() const { return *cancelButton_; }

private:
    void btnAction(UIControl& sender);

    // By tag order: current, new, confirmation.
    std::array<std::shared_ptr<UITextField>, 3> fields_;
    std::shared_ptr<UIButton> changeButton_;
    std::shared_ptr<UIButton> cancelButton_;
};
