// Registration of a mobile number (2903), verification of the code the server texted to it
// (2904) and the recommendation of the client to friends (2908). A bound number is what the
// automatic login sends at the next start, so a verification stores it in user.plist. Phone
// numbers are personal data: none of them reaches the log.
#include "Market/DataProvider/Account/AccountFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/StartupState.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/RequestPacket.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

#include <algorithm>

namespace {

constexpr std::size_t kRequestRoom = 256;
constexpr int8_t kBound = 0;
constexpr std::size_t kDeviceIdKept = 19;
constexpr const char* kBoundDeviceMark = "A";
constexpr const char* kSaveUserIdFailed = "--保存用户ID到plist文件失败\n--";

// The result byte that is the whole of the registration and recommendation answers.
bool readResult(const uint8_t* data, int length, uint16_t type, int32_t& result)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int8_t value = reader.readI8();
    if (!reader.accept(type))
        return false;
    result = value;
    return true;
}

// The device id keeps its first 19 characters and gains the mark, so binding again leaves it
// as it is. A file without a device id gets one made first: the mark alone is no id.
void storeBinding(DataEngine& e)
{
    const std::string deviceId = e.setDeviceID().substr(0, kDeviceIdKept) + kBoundDeviceMark;
    PlistValue settings = UserSettingsFile::readOrDefaults(e.startup().strCurVerNo);
    settings.set("userid", e.account().vaild_userid);
    settings.set("Phone", e.account().bindMobileNoTmp);
    settings.set("DeviceID", deviceId);
    if (UserSettingsFile::write(settings, kSaveUserIdFailed))
        hylog("--用户ID已保存--");
}

}  // namespace

// Registration (2903): the server texts a verification code to the number.
void AccountFacet::requestUserReg(std::string_view mobile)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kUserReg, kRequestRoom).text(mobile).send(e, 0);
}

bool AccountFamily::parseUserReg(const uint8_t* data, int length)
{
    return readResult(data, length, MessageType::kUserReg, state_.regresult);
}

// Verification (2904) of the code texted to the number being bound; a number that cannot be
// kept in reg_mobilephone is refused.
void AccountFacet::requestValidReg(std::string_view mobile, int32_t code)
{
    DataEngine& e = EngineSteps::engine(*this);
    if (mobile.size() >= e.account().reg_mobilephone.size()) {
        hylog("verification not sent: the number is longer than %zu bytes",
            e.account().reg_mobilephone.size() - 1);
        return;
    }
    RequestPacket(MessageType::kValidReg, kRequestRoom).i32(code).text(mobile).send(e, 0);
}

bool AccountFamily::parseValidReg(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int8_t result = reader.readI8();
    const int32_t userId = result == kBound ? reader.readI32() : 0;
    if (!reader.accept(MessageType::kValidReg))
        return false;
    state_.vaild_uservaild = result;
    state_.vaild_userid = userId;
    if (result != kBound)
        return true;
    if (!setFixedText(state_.reg_mobilephone, state_.bindMobileNoTmp))
        hylog("the bound number is longer than %zu bytes; not kept",
            state_.reg_mobilephone.size() - 1);
    storeBinding(engine_);
    return true;
}

// Recommendation (2908) of the client to friends: the first len numbers (at most those
// given). False, with nothing sent, when they do not fit one request.
bool AccountFacet::requestMobilePhone(
    std::span<const std::string> numbers, int len, std::string_view username)
{
    DataEngine& e = EngineSteps::engine(*this);
    const std::size_t count = std::min(std::size_t(std::max(len, 0)), numbers.size());
    RequestPacket packet(MessageType::kMobilePhone, kRequestRoom);
    packet.text(username).u16(uint16_t(std::min<std::size_t>(count, UINT16_MAX)));
    for (const std::string& number : numbers.first(count))
        packet.text(number);
    return packet.send(e, 0);
}

bool AccountFamily::parseMobilePhone(const uint8_t* data, int length)
{
    return readResult(data, length, MessageType::kMobilePhone, state_.regresult);
}
