/*
 * Takes a mobile number, asks the engine to register it and leads the user on by the answer. ok
 * checks the number, notes it in the engine and sends the request. responseUserReg then stores the
 * result code in regR, and checkResult turns it into an alert held in operSuccAl or errAl1. Which
 * of the two was closed decides the next step: on to the verification screen, or forgetting the
 * number and the user id.
 */
#include "Market/ViewController/RegistController.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/AccountInput.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"
#include "Util/Util.h"

#include <iterator>

namespace {

constexpr const char* kTitle = "绑定手机号码";
constexpr int32_t kCodeSent = 0;
constexpr int32_t kWrongNumber = 1;
constexpr int32_t kRegistrationError = 2;
// The five-minute gainers of the whole market.
constexpr int32_t kAllMarketsList = 0;

// The screens the function menu's cells open, by position, once the home screen is back.
using MenuJump = void (*)(ScreenNavigator&);
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr.
constexpr MenuJump kMenuJumps[] = {
    [](ScreenNavigator& navigator) { navigator.jumpToHistory(); },
    [](ScreenNavigator& navigator) { navigator.jumpToDecisionSystem(); },
    [](ScreenNavigator& navigator) { navigator.jumpToZDF5Min(kAllMarketsList); },
};

bool bindingScreenOnTop()
{
    const ScreenNavigator* navigator = ScreenNavigator::current();
    if (navigator == nullptr || navigator->topScreen() == nullptr)
        return false;
    // The top screen is known not to be null here, so it cannot match a screen the navigator might
    // report as null.
    const UIViewController* top = navigator->topScreen();
    return top == navigator->screenIn(ScreenId::Registration) ||
        top == navigator->screenIn(ScreenId::VerifyCode);
}

}  // namespace

RegistController::RegistController() = default;

void RegistController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    // The field and the button must exist before buildForm, which receives them wrapped in rows.
    phoneTF = makeNumberField({80, 10, 195, 30});
    bindBtn = makeActionButton("绑定", {80, 8, 120, 35});
    bindBtn->addAction(this, &RegistController::ok, UIControlEventTouchUpInside);
    buildForm(kTitle,
        {{" 请输入您要绑定的手机号码",
            {{"", captionedRow("手机号码", phoneTF), 50}, {"", buttonRow(bindBtn), 50},
                {"",
                    hintRow({0, 15, 300, 50}, 45,
                        "提示: 您输入的手机号码将会收到我们的\n         验证码短信"),
                    70}}}},
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});

    auto note =
        std::make_shared<UILabel>(Rect{10, app.height - 44 - 40 - 110, app.width - 20, 100});
    note->setBackgroundColor(UIColor::clear());
    note->setFont(StandardFonts::GetSysFont2(15));
    note->setNumberOfLines(2);
    note->setLineBreakMode(LineBreakMode::CharacterWrap);
    note->setText("        绑定手机号码能帮您快速找回密码. 并能积累积分, 享受岚朔更多服务.");
    formTable()->addSubview(note);
    addServiceTelephone({65, app.height - 38 - 73, 25, 25},
        {95, app.height - 40 - 73, app.width - 95, 30}, UIFont::boldSystem(14));
}

void RegistController::viewWillAppear(bool animated)
{
    // The number is emptied at each appearance, so coming back from another screen also starts
    // with a blank field.
    phoneTF->setText("");
    AccountFormScreen::viewWillAppear(animated);
}

void RegistController::viewWillDisappear(bool animated)
{
    endEditing();
    AccountFormScreen::viewWillDisappear(animated);
}

// Only a number of 11 digits is sent; the number is never logged.
void RegistController::ok(UIControl&)
{
    endEditing();
    const std::string number = phoneTF->text();
    // A refusal carries its own message, and nothing is noted or sent. This notice gets no
    // delegate, so closing it does not run the alert handler below.
    if (const std::optional<std::string> refusal = AccountInput::mobileRefusal(number)) {
        showNotice("提示", *refusal, "好", nullptr);
        return;
    }
    DataEngine& engine = DataEngine::Instance();
    // Noted before the request goes out, so the number is in place whenever the answer arrives.
    engine.noteNumberBeingBound(number);
    engine.requestUserReg(number);
}

// Every registration answer brings its alert, whichever screen is shown (a code asked for again
// from the verification screen is answered here too).
void RegistController::responseUserReg(const void*)
{
    regR = DataEngine::Instance().account().regresult;
    checkResult();
}

void RegistController::checkResult()
{
    // The alerts are kept because the handler recognises them by address. Both failures share
    // errAl1 and so end the same way; a code not listed shows nothing.
    switch (regR) {
    case kCodeSent: operSuccAl = showNotice("提示", "操作成功,验证码已发出", "确定", this); break;
    case kWrongNumber: errAl1 = showNotice("注意", "手机号码错误", "确定", this); break;
    case kRegistrationError: errAl1 = showNotice("注意", "注册过程出现错误", "确定", this); break;
    default: break;
    }
}

void RegistController::alertViewClickedButtonAtIndex(UIAlertView& alert, int)
{
    ScreenNavigator* navigator = ScreenNavigator::current();
    if (navigator == nullptr)
        return;
    if (&alert == operSuccAl.get()) {
        // replaceTopWith runs only when popViewEx returns false for the verification screen.
        if (!navigator->popViewEx(false, ScreenId::VerifyCode))
            replaceTopWith(ScreenId::VerifyCode);
    } else if (&alert == errAl1.get()) {
        // The number and user id are forgotten whichever screen is on top; only the closing below
        // depends on that.
        DataEngine& engine = DataEngine::Instance();
        engine.forgetBoundNumber();
        engine.forgetUserId();
        // Only a binding screen closes: the answer may come while another screen is on top.
        if (bindingScreenOnTop())
            navigator->popView(true);
    }
}

void RegistController::menuItemClick(CustomMenuView* menu, int index)
{
    if (menu == nullptr || menu != functionMenu().get())
        return;
    // Pops to the root before the jump. An index outside the table opens nothing, but the menu is
    // still closed below.
    if (index >= 0 && index < int(std::size(kMenuJumps))) {
        ScreenNavigator& navigator = ScreenNavigator::active();
        navigator.popToRootView();
        kMenuJumps[index](navigator);
    }
    removeMenuViewAnimate();
}
