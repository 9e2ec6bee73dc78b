#pragma once

#include "Market/ViewController/AccountFormScreen.h"

#include <memory>
#include <string>

class UIActivityIndicatorView;
class UISwitch;

// The login screen: user name and password, the remember and automatic-login switches (stored
// when the screen is left), the registration page and the customer-service telephone. A login
// shows a modal waiting alert for at most 30 s; a time-out makes the engine drop the late answer.
// A successful login returns home; a refused one is explained and forgets the typed account.
class SubscriberLoginC : public AccountFormScreen {
public:
    static constexpr int kRefusedTag = 1;
    static constexpr int kWrongAccountTag = 2;
    static constexpr double kLoginTimeOut = 30;
    static constexpr double kTimeOutNoticeSeconds = 2;

    SubscriberLoginC();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void responseNewMobileLogin(const void*) override;
    void willPresentAlertView(UIAlertView& alert) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex) override;
    void alertViewDidDismissWithButtonIndex(UIAlertView& alert, int buttonIndex) override;

    // The result text of a login result.
    static std::string resultText(int32_t result);

    UITextField& nameField() const { return *userNameT; }
    UITextField& passwordField() const { return *pwT; }
    UISwitch& saveSwitch() const { return *saveUserData; }
    UISwitch& autoLoginSwitch() const { return *autoLogin; }
    UIButton& loginButton() const { return *loginBtn; }
    UIButton& cancelButton() const { return *backBtn_; }
    const std::shared_ptr<UIAlertView>& waitingAlert() const { return loginWaiting; }

protected:
    std::vector<UIView*> formFields() const override { return {userNameT.get(), pwT.get()}; }
    void linkSelected(NSIndexPath path) override;

private:
    void login(UIControl&);
    void back(UIControl&);
    void setAlertLoginWaiting(const std::string& message);
    void alertLoginTimeOut(const Timer& timer);
    void alertLoginClose();
    void fillFromStoredAccount();
    void addDescription(double width, double height);

    std::shared_ptr<UITextField> userNameT, pwT;
    std::shared_ptr<UISwitch> saveUserData, autoLogin;
    std::shared_ptr<UIButton> loginBtn, backBtn_;
    std::shared_ptr<UIAlertView> loginWaiting, resultAlert_;
    std::shared_ptr<UIActivityIndicatorView> activityView;
    TimerRef timerOut;
};
