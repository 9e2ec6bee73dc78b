#include "Market/DataProvider/StoredLists/SettingsFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/TimerState.h"
#include "Market/DataProvider/StartupState.h"
#include "Encryption/Des/DESEncryption.h"
#include "Foundation/Config.h"
#include "Foundation/Device.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/EngineDeviceServices.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/UserSettingsFile.h"

#include <cmath>
#include <limits>
#include <random>
#include <span>

// The user settings file: created with defaults on the first start, read once while the engine
// starts. The password is kept enciphered as binary data; neither it nor the session id is ever
// written to the log.

namespace {

constexpr const char* kSaveUserInfoFailed = "--保存用户信息到plist文件失败\n--";
constexpr const char* kSaveDeviceIdFailed = "--保存用户ID到plist文件失败\n--";
constexpr size_t kDeviceIdLength = 19;
constexpr size_t kDeviceIdentifierPart = 11;

// A stored text goes into its fixed field only when it fits; a longer one is refused whole.
template <size_t N> void loadText(FixedText<N>& field, const PlistValue& settings, const char* key)
{
    if (setFixedText(field, settings[key].stringValue()))
        return;
    hylog("user.plist: %s is longer than %zu bytes; ignored", key, N - 1);
    setFixedText(field, "");
}

// A password that was enciphered with the standard boxes is written again with the program's own.
void rewritePassword(PlistValue& settings, const std::string& password)
{
    const std::optional<std::vector<uint8_t>> cipher =
        encipherPassword(password, Config::Instance().string(Config::PasswordCipherKey));
    if (!cipher)
        return;
    settings.set("Pwd", PlistValue::Data(*cipher));
    UserSettingsFile::write(settings, kSaveUserInfoFailed);
}

void loadAccount(SettingsState& stored, AccountState& account, PlistValue& settings)
{
    stored.bSaveUserName = settings["SaveUserName"].boolValue(true);
    stored.bAutoLogin = settings["AutoLogin"].boolValue(true);
    loadText(account.reg_mobilephone, settings, "Phone");
    setFixedText(account.reg_username, "");
    setFixedText(account.reg_userpws, "");
    if (stored.bSaveUserName && stored.bAutoLogin) {
        loadText(account.reg_username, settings, "Name");
        const std::optional<StoredPassword> password = UserSettingsFile::storedPassword(settings);
        if (!password || !setFixedText(account.reg_userpws, password->text))
            hylog("user.plist: the stored password cannot be read; ignored");
        else if (password->writtenWithStandardBoxes)
            rewritePassword(settings, password->text);
    }
    account.vaild_userid = int32_t(settings["userid"].intValue(account.vaild_userid));
    stored.bUserStatus = settings["ChargeTag"].boolValue(false) ? 0 : 1;
}

// The engine is what the stock pools keep of the file: the SMS alert mask last accepted.
void loadSwitches(DataEngine& e, SettingsState& stored, const PlistValue& settings)
{
    stored.nSuperSPool1 = int32_t(settings["SuperSPool1"].intValue(stored.nSuperSPool1));
    stored.nSuperSPool2 = int32_t(settings["SuperSPool2"].intValue(stored.nSuperSPool2));
    stored.nSuperSPoolNewer =
        int32_t(settings["SuperSPoolNewer"].intValue(stored.nSuperSPoolNewer));
    stored.spNewerStatusId = int32_t(settings["spNewerId"].intValue(0));
    stored.nMsgSuperSPool = int32_t(settings["MsgSuperSPool"].intValue(stored.nMsgSuperSPool));
    StockPoolFamily::of(e).rememberStoredMessageMask(stored.nMsgSuperSPool);
    stored.nCrcText = int16_t(settings["UI_CRC"].intValue(stored.nCrcText));
    if (settings.has("UI_CRC") && stored.nCrcText != 0)
        stored.isEntureAlert = true;
    stored.isEnableRealInfo = settings["EnableRealInfo"].boolValue(stored.isEnableRealInfo);
    stored.nHomePageIndex = int32_t(settings["HomePageID"].intValue(stored.nHomePageIndex));
    stored.nF10InfoIndex = int32_t(settings["F10Settings"].intValue(stored.nF10InfoIndex));
    stored.isShowF10Alert = settings["F10SettingAlert"].boolValue(stored.isShowF10Alert);
    stored.isDisAutoLockScreen = settings["DisAutoLockScreen"].boolValue(true);
}

// A stored interval replaces the default only when it is a float that can drive a repeating
// timer (an interval of 0 would tick without end).
void loadInterval(float& interval, const PlistValue& settings, const std::string& key)
{
    if (!settings.has(key))
        return;
    const double seconds = settings[key].doubleValue(-1);
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > std::numeric_limits<float>::max()) {
        hylog("user.plist: %s is no usable interval; the default is kept", key.c_str());
        return;
    }
    interval = float(seconds);
}

// Keys missing or of another kind take their defaults, and the file is written back mended, so
// every later writer keeps a whole file. A missing version counts as another version's, whose
// intervals are not taken.
void mendSettings(PlistValue& settings)
{
    const std::vector<std::string> mended = UserSettingsFile::mend(settings, "");
    if (mended.empty())
        return;
    std::string keys;
    for (const std::string& key : mended)
        keys += (keys.empty() ? "" : ", ") + key;
    hylog("user.plist: %s; the defaults are used and the file is written again", keys.c_str());
    UserSettingsFile::write(settings, kSaveUserInfoFailed);
}

// The device's idle lock follows the setting however loading ends, a missing or unreadable
// settings file included (the setting then keeps its default).
struct IdleLockFromSettings {
    const DataEngine& engine;
    ~IdleLockFromSettings() { EngineDeviceServices::applyIdleLock(engine); }
};

}  // namespace

// Start-up: the user's settings and stored lists, and the network server list.
void DataEngine::InitUserInfo()
{
    if (UserSettingsFile::read())
        return;
    UserSettingsFile::write(UserSettingsFile::defaults(startup_->strCurVerNo), kSaveUserInfoFailed);
}

void SettingsFacet::loadUserData()
{
    DataEngine& e = EngineSteps::engine(*this);
    const IdleLockFromSettings idleLock{e};
    e.loadStockLists();
    std::optional<PlistValue> settings = UserSettingsFile::read();
    if (!settings)
        return;
    mendSettings(*settings);
    loadAccount(e.settings_->state_, e.account_->state_, *settings);
    e.startup_->isonce = (*settings)["DeviceID"].stringValue().empty();
    loadSwitches(e, e.settings_->state_, *settings);

    float* const intervals[] = {&e.timers_->t1, &e.timers_->t2, &e.timers_->t3, &e.timers_->t4};
    if ((*settings)["verNo"].stringValue() == e.startup_->strCurVerNo) {
        for (int i = 0; i < 4; ++i)
            loadInterval(*intervals[i], *settings, UserSettingsFile::timerKey(i));
        return;
    }
    // Written by another version: that version's intervals and column settings do not carry over.
    for (int i = 0; i < 4; ++i)
        settings->set(
            UserSettingsFile::timerKey(i), UserSettingsFile::storedInterval(*intervals[i]));
    settings->set("verNo", e.startup_->strCurVerNo);
    UserSettingsFile::write(*settings, kSaveUserInfoFailed);
    e.InitFieldSettings(true);
}

// The settings held (StoredLists/SettingsState.h).
const SettingsState& SettingsFacet::settings() const
{
    return EngineSteps::engine(*this).settings_->state();
}

SettingsFamily& SettingsFamily::of(DataEngine& e)
{
    return *e.settings_;
}

// The device id kept in user.plist, made and stored when there is none yet.
std::string SettingsFacet::setDeviceID()
{
    DataEngine& e = EngineSteps::engine(*this);
    PlistValue settings = UserSettingsFile::readOrDefaults(e.startup_->strCurVerNo);
    const std::string stored = settings["DeviceID"].stringValue();
    if (!stored.empty())
        return stored;

    std::string id = "7001" + Device::identifier().substr(0, kDeviceIdentifierPart);
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 9);
    while (id.size() < kDeviceIdLength)
        id += char('0' + digit(random));
    settings.set("DeviceID", id);
    UserSettingsFile::write(settings, kSaveDeviceIdFailed);
    return id;
}
