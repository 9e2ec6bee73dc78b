#include "TourNavigation.h"

#include "Market/ViewController/RegistController.h"
#include "Market/ViewController/SubscriberLoginC.h"
#include "Market/ViewController/VerifyCodeController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UITextField.h"
#include "quote-server/answers/RegistrationAnswers.h"

#include <string>

// The account screens: login from the home screen, then binding a phone number.

namespace {

constexpr const char* kTourUserName = "hytest";
constexpr const char* kTourPassword = "hy-2026";
constexpr const char* kTourMobile = "13912345678";

StepOutcome openBySlot(TourContext& tour, ScreenId slot)
{
    OrvViewControllerMgr::Instance().switchCurView(slot, std::nullopt);
    return settleOn(tour, OrvViewControllerMgr::Instance().screenAt(slot).get())
        ? StepOutcome::Shown
        : StepOutcome::Failed;
}

void tapAndSettle(TourContext& tour, const UIView& view)
{
    tour.host.tap(centreOf(view));
    tour.runUntil(kSettleSeconds / 2, [] { return false; });
    tour.host.render();
}

// A tap on the field, the text typed and return, which puts the keyboard away.
void typeInto(TourContext& tour, UITextField& field, const std::string& text)
{
    tapAndSettle(tour, field);
    tour.host.typeText(text + "\n");
    tour.runUntil(kSettleSeconds, [] { return false; });
    tour.host.render();
}

// Waits for an alert with the message and taps its button; false when none came.
bool answerAlert(TourContext& tour, const std::string& message)
{
    const auto shown = [&] {
        const auto alerts = UIAlertView::visibleAlerts();
        return !alerts.empty() && alerts.back()->message() == message &&
            alerts.back()->buttonAtIndex(0) != nullptr;
    };
    if (!tour.runUntil(kSettleSeconds * 5, shown))
        return false;
    tour.host.render();
    tapAndSettle(tour, *UIAlertView::visibleAlerts().back()->buttonAtIndex(0));
    return true;
}

// Back home from the button editor, then the home screen's "登录"; the test account typed.
StepOutcome loginForm(TourContext& tour)
{
    auto* login = screenIn<SubscriberLoginC>(ScreenId::Login);
    if (login == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kNavigationBarLeftButton);
    if (!settleOn(tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get()))
        return StepOutcome::Failed;
    tour.host.tap(kNavigationBarLeftButton);
    if (!settleOn(tour, login))
        return StepOutcome::Failed;
    typeInto(tour, login->nameField(), kTourUserName);
    typeInto(tour, login->passwordField(), kTourPassword);
    return login->nameField().text() == kTourUserName ? StepOutcome::Shown : StepOutcome::Failed;
}

StepOutcome loggedIn(TourContext& tour)
{
    auto* login = screenIn<SubscriberLoginC>(ScreenId::Login);
    if (!startsOn(tour, login))
        return StepOutcome::Failed;
    tapAndSettle(tour, login->loginButton());
    return settleOn(tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get())
        ? StepOutcome::Shown
        : StepOutcome::Failed;
}

// The settings hub's "4.绑定手机号" row opens the binding screen; until the hub is on the tour's
// path, the tour opens it by its id as the hub does.
StepOutcome phoneBinding(TourContext& tour)
{
    auto* binding = screenIn<RegistController>(ScreenId::Registration);
    if (binding == nullptr || openBySlot(tour, ScreenId::Registration) != StepOutcome::Shown)
        return StepOutcome::Failed;
    typeInto(tour, binding->phoneField(), kTourMobile);
    return StepOutcome::Shown;
}

StepOutcome verificationCode(TourContext& tour)
{
    auto* binding = screenIn<RegistController>(ScreenId::Registration);
    auto* verification = screenIn<VerifyCodeController>(ScreenId::VerifyCode);
    if (verification == nullptr || !startsOn(tour, binding))
        return StepOutcome::Failed;
    tapAndSettle(tour, binding->bindButton());
    if (!answerAlert(tour, "操作成功,验证码已发出")) {
        // A server that serves no registration answers with nothing or with an error, whose
        // alert a user closes.
        closeAlerts(tour);
        return tour.missingData("the registration's answer (a verification code sent)");
    }
    if (!settleOn(tour, verification))
        return StepOutcome::Failed;
    typeInto(tour, verification->codeField(), std::to_string(kVerificationCode));
    return StepOutcome::Shown;
}

StepOutcome phoneBound(TourContext& tour)
{
    auto* verification = screenIn<VerifyCodeController>(ScreenId::VerifyCode);
    if (!startsOn(tour, verification))
        return StepOutcome::Failed;
    tapAndSettle(tour, verification->verifyButton());
    if (!answerAlert(tour, "手机号码已成功绑定"))
        return StepOutcome::Failed;
    return settleOn(tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get())
        ? StepOutcome::Shown
        : StepOutcome::Failed;
}

// Opened by the settings hub's "1.帐户信息" row, by its id until the hub is built.
StepOutcome accountInformation(TourContext& tour)
{
    return openBySlot(tour, ScreenId::AccountInfo);
}

}  // namespace

std::vector<TourStep> accountSteps()
{
    return {
        {"login", loginForm},
        {"logged-in", loggedIn},
        {"phone-binding", phoneBinding},
        {"verification-code", verificationCode},
        {"phone-bound", phoneBound, nullptr, "verification-code"},
        {"account-information", accountInformation},
    };
}
