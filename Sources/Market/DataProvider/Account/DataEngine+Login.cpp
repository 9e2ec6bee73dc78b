// The mobile login (2936) with the user's rights, the user level (2910), the login id (2948) and
// the desktop-account login (2906). The login answer decides the session id, the account status
// and which paid rights the user holds until when; a login that keeps the account stores the
// user name and the enciphered password in user.plist. The account's requests (this file's,
// the registration's, the own-stock exchange's) refuse a request whose fields do not fit its
// body: logged, nothing sent. The session id, phone numbers and passwords never reach the log.
// Their parsers are the family's (Account/AccountFamily.h).
#include "Market/DataProvider/Account/AccountFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/StartupState.h"
#include "Encryption/Des/DESEncryption.h"
#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/RequestPacket.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

#include <optional>

namespace {

constexpr std::size_t kLoginRoom = 100;
constexpr std::size_t kRequestRoom = 256;
constexpr std::size_t kCodeSize = 4;
constexpr std::size_t kPromptMinSize = 3;  // right number and an empty text
constexpr int kAlwaysListedRights = 15;
constexpr const char* kSaveUserInfoFailed = "--保存用户信息到plist文件失败\n--";

bool carriesSession(int32_t result)
{
    return result == 0 || result == 6 || result == 7 || result == 9;
}

bool isLoggedIn(int32_t result)
{
    return carriesSession(result) || result == 10;
}

// Result 6 is a login with a wrong user name or password: logged in, but nothing to keep.
bool keepsAccount(int32_t result)
{
    return isLoggedIn(result) && result != 6;
}

bool inGoodStanding(int32_t result)
{
    return result == 0 || result == 7;
}

// A login answer read whole, before any of it takes effect.
struct LoginAnswer {
    std::shared_ptr<UserPower> power = std::make_shared<UserPower>();
    std::array<int32_t, UserPower::kRightCount> codes{};
};

// The codes go to the granted rights from right 0 upwards. Rights 0 to 14 are always listed;
// beyond them the list ends with the right that took the last code.
void listRights(LoginAnswer& answer, const std::vector<int32_t>& sent)
{
    std::size_t used = 0;
    for (int right = 0; right < UserPower::kRightCount; ++right) {
        if ((answer.power->login_power & (uint64_t{1} << right)) && used < sent.size())
            answer.codes[std::size_t(right)] = sent[used++];
        answer.power->powerlist.push_back(
            UserPowerItem::fromCode(answer.codes[std::size_t(right)]));
        if (used == sent.size() && right + 1 >= kAlwaysListedRights)
            return;
    }
}

// A prompt for a right the list does not hold is skipped.
bool readPrompts(WireReader& reader, std::vector<UserPowerItem>& rights)
{
    const int16_t count = reader.readCount(kPromptMinSize);
    for (int i = 0; i < count && reader.ok(); ++i) {
        const int8_t right = reader.readI8();
        std::string text = reader.readString();
        if (right >= 0 && std::size_t(right) < rights.size())
            rights[std::size_t(right)].strprompt = std::move(text);
        else if (reader.ok())
            hylog("login answer: prompt for right %d skipped", right);
    }
    return reader.ok();
}

std::optional<LoginAnswer> readLoginAnswer(WireReader& reader)
{
    LoginAnswer answer;
    UserPower& power = *answer.power;
    power.login_result = reader.readI8();
    if (carriesSession(power.login_result))
        power.login_sessionid = reader.readU64();
    power.login_power = reader.readU64();
    std::vector<int32_t> sent(std::size_t(reader.readCount(kCodeSize)));
    for (int32_t& code : sent)
        code = reader.readI32();
    if (!reader.ok())
        return std::nullopt;
    listRights(answer, sent);
    // The prompts are optional: they follow only when the body goes on after the codes.
    if (reader.remaining() > 0 && !readPrompts(reader, power.powerlist))
        return std::nullopt;
    power.islogin = isLoggedIn(power.login_result) ? 1 : 0;
    return answer;
}

// The account is announced as stored only once the file holding it was written. The password
// is kept only while the user wants the name and password remembered.
void storeLogin(const DataEngine& e, int32_t result)
{
    PlistValue settings = UserSettingsFile::readOrDefaults(e.startup().strCurVerNo);
    bool account = keepsAccount(result);
    if (account && !e.settings().bSaveUserName) {
        settings.set("Name", std::string(fixedTextView(e.account().reg_username)));
        UserSettingsFile::forgetPassword(settings);
    } else if (account) {
        const std::optional<std::vector<uint8_t>> cipher =
            encipherPassword(fixedTextView(e.account().reg_userpws),
                Config::Instance().string(Config::PasswordCipherKey));
        account = cipher.has_value();
        if (account) {
            settings.set("Name", std::string(fixedTextView(e.account().reg_username)));
            settings.set("Pwd", PlistValue::Data(*cipher));
        }
    }
    settings.set("ChargeTag", e.settings().bUserStatus == 0);
    if (UserSettingsFile::write(settings, kSaveUserInfoFailed) && account)
        hylog("--用户信息已保存--");
}

}  // namespace

// The account held (Account/AccountState.h).
const AccountState& AccountFacet::account() const
{
    return EngineSteps::engine(*this).account_->state();
}

AccountFamily& AccountFamily::of(DataEngine& e)
{
    return *e.account_;
}

// Login: user name and password given with the request are kept in reg_username and
// reg_userpws.
void AccountFacet::requestUserL2Login(
    int32_t userId, std::string_view mobile, std::string_view username, std::string_view pws)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket packet(MessageType::kLogin, kLoginRoom);
    packet.i32(userId).text(mobile).text(username).text(pws);
    if (!packet.send(e, 0))
        return;
    // Kept so that the answer can store the account; a pair that does not fit is not kept.
    if (username.empty() || pws.empty())
        return;
    FixedText<64> name{}, password{};
    if (setFixedText(name, username) && setFixedText(password, pws)) {
        e.account_->state_.reg_username = name;
        e.account_->state_.reg_userpws = password;
    }
}

// Read whole before anything changes: a cut or garbled answer leaves the login held as it was.
bool AccountFamily::parseNewMobileLogin(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::optional<LoginAnswer> answer = readLoginAnswer(reader);
    if (!answer || !reader.accept(MessageType::kLogin))
        return false;

    const int32_t result = answer->power->login_result;
    if (isLoggedIn(result)) {
        state_.cur_sessionid = answer->power->login_sessionid;
        SettingsFamily::of(engine_).noteUserStatus(inGoodStanding(result) ? 0 : 1);
        hylog("本次会话ID: %s", state_.cur_sessionid != 0 ? "有" : "无");
    } else {
        SettingsFamily::of(engine_).noteUserStatus(1);
    }
    // A failed login forgets the account held in memory; the stored one stays.
    if (!isLoggedIn(result) || (result == 6 && fixedTextView(state_.reg_username).empty())) {
        state_.reg_username.fill('\0');
        state_.reg_userpws.fill('\0');
    }
    state_.power_datavalue = answer->codes;
    state_.userpower = std::move(answer->power);
    storeLogin(engine_, result);
    return true;
}

void AccountFacet::requestUserLevel()
{
    DataEngine& e = EngineSteps::engine(*this);
    hylog("请求用户等级信息");
    RequestPacket(MessageType::kUserLevel, 0).send(e, 0);
}

bool AccountFamily::parseUserLevel(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int32_t scores = reader.readI32();
    const int32_t level = reader.readI32();
    if (!reader.accept(MessageType::kUserLevel))
        return false;
    state_.userscores = scores;
    state_.userlevel = level;
    return true;
}

void AccountFacet::requestLoginId(int first, std::string_view name)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kLoginId, kRequestRoom).u8(uint8_t(first)).text(name).send(e, 0);
}

bool AccountFamily::parseLoginId(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    std::string mobile = reader.readString();
    const int32_t userId = reader.readI32();
    if (!reader.accept(MessageType::kLoginId))
        return false;
    state_.mobileno = std::move(mobile);
    state_.login_userid = userId;
    return true;
}

void AccountFacet::requestPcUserLogiin(std::string_view username, std::string_view pws)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kPcLogin, kRequestRoom).text(username).text(pws).send(e, 0);
}

// Nothing of the answer is kept; it is only checked to be whole.
bool AccountFamily::parsePcUserLogiin(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    if (reader.readU8() == 0) {
        reader.readBytes(2 * kCodeSize);
        reader.readBytes(std::size_t(reader.readCount(kCodeSize)) * kCodeSize);
    }
    return reader.accept(MessageType::kPcLogin);
}
