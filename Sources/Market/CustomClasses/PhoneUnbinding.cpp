#include "Market/CustomClasses/PhoneUnbinding.h"

#include "Foundation/FixedText.h"
#include "Foundation/Log.h"
#include "Foundation/TextCoding.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/UserSettingsFile.h"

#include <optional>

namespace {

// A bound device id is the device's 19 characters followed by the bound mark.
constexpr std::size_t kUnboundDeviceIdLength = 19;

}  // namespace

// The stored file is changed only when it could be read: a missing or damaged one is left as it
// is. The engine state is cleared and the login sent whatever became of the file.
void clearBindPhoneNumber()
{
    DataEngine& engine = DataEngine::Instance();
    engine.forgetBoundNumber();
    engine.forgetNumberBeingBound();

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

    engine.endSession();
    engine.markLoggedOut();
    // Copies: the login keeps what it is given in these same fields.
    const std::string username(fixedTextView(engine.account().reg_username));
    const std::string password(fixedTextView(engine.account().reg_userpws));
    engine.requestUserL2Login(engine.account().vaild_userid, "", username, password);
}
