#pragma once

#include "Market/ViewController/AccountFormScreen.h"

#include <memory>

class UILabel;

// The "bound" screen of the phone binding ("绑定手机号码"): the number bound to the account, a
// note that binding succeeded, and a row that leads back to the binding screen to bind another
// number. It has no slot of the screen manager and nothing opens it yet; whatever shows it
// pushes it like any screen.
class BindPhoneOKController : public AccountFormScreen {
public:
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;

    UILabel& phoneLabel() const { return *labelPhone; }

protected:
    std::vector<UIView*> formFields() const override { return {}; }
    void linkSelected(NSIndexPath) override;

private:
    std::shared_ptr<UILabel> labelPhone;
};
