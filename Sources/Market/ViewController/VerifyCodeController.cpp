/*
 * Checks the texted code that completes the binding of a phone number. confirm validates the typed
 * text and sends it with the number held in the engine's account state; the answer reaches
 * responseValidReg, which copies the result and user id from that state, and checkVer turns them
 * into a new login or a refusal notice. Closing either notice leaves the screen, by a different
 * route for each. The number being bound is not kept here, so each request reads it from the
 * engine.
 */
#include "Market/ViewController/VerifyCodeController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/AccountInput.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"

#include <array>

namespace {

constexpr const char* kTitle = "验证手机号码";
constexpr const char* kAskAgain = "重新获取验证码";
constexpr const char* kBindAnother = "重新绑定手机号";
constexpr int32_t kBound = 0;
constexpr double kHintHeight = 70;
// The account segment of the settings hub, counted from 0; it has to follow the order of the
// segments there.
constexpr int32_t kAccountTab = 1;
// The refusals 1 to 5.
constexpr std::array<const char*, 5> kRefusals = {
    "验证码错误",
    "手机号码没有注册",
    "验证重试次数太多",
    "手机号码不正确",
    "其它原因的错误",
};

std::string hint()
{
    // Indents the second and third lines of the hint. The link captions are inserted from their
    // constants, so the hint quotes the rows exactly as they are labelled.
    const std::string indent(10, ' ');
    return std::string("提示:  亲爱的用户, 如果长时间未收取到\n") + indent + "验证码, 请点击\"" +
        kAskAgain + "\"\n" + indent + "或者\"" + kBindAnother + "\"。";
}

}  // namespace

VerifyCodeController::VerifyCodeController() = default;

void VerifyCodeController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    numTF = makeNumberField({80, 8, 190, 30});
    verifyBtn = makeActionButton("验证", {80, 4, 120, 35});
    verifyBtn->addAction(this, &VerifyCodeController::confirm, UIControlEventTouchUpInside);
    // The links must stay in section 1 and in this order, since linkSelected tells them by section
    // and by kAskAgainRow and kBindAnotherRow.
    buildForm(kTitle,
        {
            {" 请输入验证码",
                {{"", captionedRow("验证码", numTF), 45}, {"", buttonRow(verifyBtn), 45},
                    {"", hintRow({0, 0, 300, kHintHeight}, kHintHeight, hint()), kHintHeight}}},
            {"", {{kAskAgain, nullptr, 40}, {kBindAnother, nullptr, 40}}},
        });
    addServiceTelephone({65, app.height - 40 - 73, 25, 25},
        {95, app.height - 40 - 73, app.width - 95, 30}, UIFont::boldSystem(14));
}

void VerifyCodeController::viewWillAppear(bool animated)
{
    AccountFormScreen::viewWillAppear(animated);
    // Emptied at each appearance, so a code typed during an earlier visit is not sent by mistake
    // for another number.
    numTF->setText("");
}

void VerifyCodeController::viewWillDisappear(bool animated)
{
    endEditing();
    AccountFormScreen::viewWillDisappear(animated);
}

// Without a number being bound there is nothing to verify: binding starts again.
void VerifyCodeController::confirm(UIControl&)
{
    const std::optional<int32_t> code = AccountInput::verificationCode(numTF->text());
    if (!code) {
        // This notice gets no receiver, so closing it does not run the click handler and the user
        // stays here to correct the code.
        showNotice("提示", "请输入6位验证码", "确定", nullptr);
        return;
    }
    DataEngine& engine = DataEngine::Instance();
    if (engine.account().bindMobileNoTmp.empty()) {
        replaceTopWith(ScreenId::Registration);
        return;
    }
    engine.requestValidReg(engine.account().bindMobileNoTmp, *code);
}

// Taken up whether or not the screen is still shown: the engine has stored the binding, and the
// user learns of it and is logged in with it even after leaving the screen.
void VerifyCodeController::responseValidReg(const void*)
{
    const DataEngine& engine = DataEngine::Instance();
    verR = engine.account().vaild_uservaild;
    uID = engine.account().vaild_userid;
    checkVer();
}

// The engine has stored the binding before this runs; the new login carries the bound number.
void VerifyCodeController::checkVer()
{
    if (verR == kBound) {
        regOKA = showNotice("提示", "手机号码已成功绑定", "确定", this);
        DataEngine& engine = DataEngine::Instance();
        engine.markLoggedOut();
        engine.requestUserL2Login(uID, fixedTextView(engine.account().reg_mobilephone),
            fixedTextView(engine.account().reg_username),
            fixedTextView(engine.account().reg_userpws));
    } else if (verR >= 1 && verR <= int32_t(kRefusals.size())) {
        // Results count from 1 and the array from 0: result 3 shows kRefusals[2], "验证重试次数太多". A
        // result outside 0 to 5 shows no notice and starts no login.
        errAl = showNotice("注意", kRefusals[std::size_t(verR - 1)], "确定", this);
    }
}

void VerifyCodeController::alertViewClickedButtonAtIndex(UIAlertView& alert, int)
{
    ScreenNavigator* navigator = ScreenNavigator::current();
    if (navigator == nullptr)
        return;
    if (&alert == regOKA.get()) {
        // The settings hub is the goal after success; when it is not on the stack, the root view
        // is shown instead.
        if (!navigator->popViewEx(true, ScreenId::SystemSettings))
            navigator->popToRootView();
    } else if (&alert == errAl.get()) {
        // After a refusal the stack is first cut back to the root and the hub is then opened on
        // its account segment, where binding can be started again.
        DataEngine::Instance().forgetBoundNumber();
        navigator->popToRootView();
        navigator->switchCurView(int(ScreenId::SystemSettings), kAccountTab);
    }
}

void VerifyCodeController::linkSelected(NSIndexPath path)
{
    if (path.section != 1)
        return;
    DataEngine& engine = DataEngine::Instance();
    // Asking again keeps the user on this screen, but only while a number is being bound. Without
    // one, the tap falls through to the registration screen, just as the other link does.
    if (path.row == kAskAgainRow && !engine.account().bindMobileNoTmp.empty()) {
        engine.requestUserReg(engine.account().bindMobileNoTmp);
        return;
    }
    // Only the choice of another number discards the current one before registration opens.
    if (path.row == kBindAnotherRow)
        engine.forgetNumberBeingBound();
    replaceTopWith(ScreenId::Registration);
}
