#pragma once

#include "Market/ViewController/AccountFormScreen.h"

#include <memory>

// The phone-binding screen: the user's 11-digit mobile number is sent for a texted verification
// code; an accepted number leads on to the verification-code screen, a refused one forgets the
// bound number in memory and closes the screen. Registration answers are taken up only while
// this screen or the verification-code screen (which asks for the code again) is on top.
class RegistController : public AccountFormScreen {
public:
    RegistController();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void responseUserReg(const void*) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex) override;
    // The function menu's cells lead from the home screen to market screens: the recently
    // viewed list, the decision system and the five-minute gainers.
    void menuItemClick(CustomMenuView* menu, int index) override;

    UITextField& phoneField() const { return *phoneTF; }
    UIButton& bindButton() const { return *bindBtn; }

protected:
    std::vector<UIView*> formFields() const override { return {phoneTF.get()}; }

private:
    void ok(UIControl&);
    void checkResult();

    std::shared_ptr<UITextField> phoneTF;
    std::shared_ptr<UIButton> bindBtn;
    std::shared_ptr<UIAlertView> operSuccAl, errAl1;
    int32_t regR = 0;
};
