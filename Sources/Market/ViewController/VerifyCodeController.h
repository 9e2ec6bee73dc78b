#pragma once

#include "Market/ViewController/AccountFormScreen.h"

#include <memory>

// The verification-code screen: the 6-digit code texted to the number being bound is sent
// with that number; once the engine has stored the binding the client logs in again with the
// bound number. The code can be asked for again, or another number bound.
class VerifyCodeController : public AccountFormScreen {
public:
    static constexpr int kAskAgainRow = 0;
    static constexpr int kBindAnotherRow = 1;

    VerifyCodeController();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void responseValidReg(const void*) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex) override;

    UITextField& codeField() const { return *numTF; }
    UIButton& verifyButton() const { return *verifyBtn; }

protected:
    std::vector<UIView*> formFields() const override { return {numTF.get()}; }
    void linkSelected(NSIndexPath path) override;

private:
    void confirm(UIControl&);
    void checkVer();

    std::shared_ptr<UITextField> numTF;
    std::shared_ptr<UIButton> verifyBtn;
    std::shared_ptr<UIAlertView> regOKA, errAl;
    int32_t verR = 0, uID = 0;
};
