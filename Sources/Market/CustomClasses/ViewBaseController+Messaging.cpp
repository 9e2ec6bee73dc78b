#include "Market/CustomClasses/ViewBaseController.h"

#include "Foundation/FixedText.h"
#include "Foundation/Log.h"
#include "Foundation/TextCoding.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "UIKit/UIAlertView.h"

#include <memory>

// Account-side services other screens call on the current screen: text messages prepared by a
// web page's link, and unbinding the phone from the account.

namespace {

// A bound device id is the device's 19 characters followed by the bound mark.
constexpr std::size_t kUnboundDeviceIdLength = 19;
constexpr int8_t kLoggedOut = 2;

void showNotice(
    const std::string& message, const std::string& button, UIAlertViewDelegate* delegate)
{
    auto alert = std::make_shared<UIAlertView>("提示", message, delegate, button);
    alert->show();
}

}  // namespace

bool ViewBaseController::sendSMS(const std::string& phone, const std::string& content)
{
    if (!MFMessageComposeViewController::canSendText()) {
        showNotice("此设备没有短信功能", "确定", this);
        return false;
    }
    auto composer = std::make_shared<MFMessageComposeViewController>();
    composer->setMessageComposeDelegate(this);
    composer->setBody(content);
    composer->setRecipients({phone});
    presentModalViewController(composer, true);
    return true;
}

void ViewBaseController::messageComposeViewControllerDidFinishWithResult(
    MFMessageComposeViewController&, MessageComposeResult result)
{
    switch (result) {
    case MessageComposeResult::Cancelled:
        hylog("Result: SMS sending canceled");
        dismissModalViewControllerAnimated(true);
        break;
    case MessageComposeResult::Sent:
        hylog("Result: SMS sent");
        dismissModalViewControllerAnimated(false);
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->popView(false);
        break;
    case MessageComposeResult::Failed:
        hylog("Result: SMS sent failure");
        dismissModalViewControllerAnimated(true);
        showNotice("短信发送失败！", "关闭", nullptr);
        break;
    default: hylog("Result: SMS not sent"); break;
    }
}

// The stored file is changed only when it could be read: a missing or damaged one is left as it
// is. The engine state is cleared and the login sent whatever became of the file.
void ViewBaseController::clearBindPhoneNumber()
{
    DataEngine& engine = DataEngine::Instance();
    engine.account.reg_mobilephone.fill('\0');
    engine.account.bindMobileNoTmp.clear();

    std::optional<PlistValue> settings = UserSettingsFile::read();
    if (settings && settings->isDict()) {
        settings->set("Phone", std::string());
        if (settings->has("DeviceID")) {
            const std::string deviceId = (*settings)["DeviceID"].stringValue();
            settings->set(
                "DeviceID", TextCoding::utf16Substring(deviceId, 0, kUnboundDeviceIdLength));
        }
        UserSettingsFile::write(*settings, "--保存用户ID到plist文件失败\n--");
    } else {
        hylog("--保存用户ID到plist文件失败\n--");
    }

    engine.account.cur_sessionid = 0;
    engine.account.nLoginStatus = kLoggedOut;
    // Copies: the login keeps what it is given in these same fields.
    const std::string username(fixedTextView(engine.account.reg_username));
    const std::string password(fixedTextView(engine.account.reg_userpws));
    engine.requestUserL2Login(engine.account.vaild_userid, "", username, password);
}
