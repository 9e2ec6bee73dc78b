/*
 * Presents the message composer over the screen and handles its outcome. The true that sendSMS
 * returns tells only that the composer was opened; the result comes later, through
 * messageComposeViewControllerDidFinishWithResult.
 */
#include "Market/CustomClasses/TextMessages.h"

#include "Foundation/Log.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace {

void showNotice(const std::string& message, const std::string& button)
{
    // No delegate, as nothing waits for the tap on the notice's single button.
    auto alert = std::make_shared<UIAlertView>("提示", message, nullptr, button);
    alert->show();
}

}  // namespace

bool TextMessages::sendSMS(const std::string& phone, const std::string& content)
{
    // Asked before a composer is made, because one must not be presented on a device that cannot
    // send text.
    if (!MFMessageComposeViewController::canSendText()) {
        showNotice("此设备没有短信功能", "确定");
        return false;
    }
    auto composer = std::make_shared<MFMessageComposeViewController>();
    composer->setMessageComposeDelegate(this);
    composer->setBody(content);
    composer->setRecipients({phone});
    screen_.presentModalViewController(composer, true);
    return true;
}

void TextMessages::messageComposeViewControllerDidFinishWithResult(
    MFMessageComposeViewController&, MessageComposeResult result)
{
    switch (result) {
    case MessageComposeResult::Cancelled:
        hylog("Result: SMS sending canceled");
        screen_.dismissModalViewControllerAnimated(true);
        break;
    case MessageComposeResult::Sent:
        hylog("Result: SMS sent");
        // Without animation, since the screen is popped right after and a dismissal still running
        // would overlap the pop.
        screen_.dismissModalViewControllerAnimated(false);
        ScreenNavigator::active().popView(false);
        break;
    case MessageComposeResult::Failed:
        hylog("Result: SMS sent failure");
        // The composer goes first, then the notice appears, and the screen stays open for another
        // try.
        screen_.dismissModalViewControllerAnimated(true);
        showNotice("短信发送失败！", "关闭");
        break;
    default: hylog("Result: SMS not sent"); break;
    }
}
