// The choices the settings screens make: each goes into the settings held and into user.plist
// (or, for the list columns, the column settings file) as the screen saves it.
#include "Market/DataProvider/DataEngine.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/ListColumnSettings.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/UserSettingsFile.h"

#include <utility>

namespace {

constexpr const char* kSaveSettingsFailed = "--保存股票池预警设置到plist文件失败--";
constexpr const char* kSaveF10StyleFailed = "--保存F10提示页面配置到plist文件失败--";
constexpr const char* kSaveLoginSwitchesFailed = "--保存登录页面属性到plist文件失败--";

// One setting and its key in user.plist.
template <typename Value> struct StoredSetting {
    Value& setting;
    const char* key;
    Value value;
};

// The file is read whole first: one that cannot be read leaves every setting as it was.
template <typename... Value> bool storeSettings(StoredSetting<Value>... changes)
{
    std::optional<PlistValue> file = UserSettingsFile::read();
    if (!file || !file->isDict())
        return false;
    ((changes.setting = changes.value, file->set(changes.key, changes.value)), ...);
    UserSettingsFile::write(*file, kSaveSettingsFailed);
    return true;
}

}  // namespace

bool DataEngine::switchStockPoolPopUps(int32_t pool1, int32_t pool2, int32_t newcomers)
{
    SettingsState& stored = settings_->state_;
    return storeSettings(StoredSetting<int32_t>{stored.nSuperSPool1, "SuperSPool1", pool1},
        StoredSetting<int32_t>{stored.nSuperSPool2, "SuperSPool2", pool2},
        StoredSetting<int32_t>{stored.nSuperSPoolNewer, "SuperSPoolNewer", newcomers});
}

bool DataEngine::chooseMessageNote(int32_t mask)
{
    return storeSettings(
        StoredSetting<int32_t>{settings_->state_.nMsgSuperSPool, "MsgSuperSPool", mask});
}

bool DataEngine::chooseHomePage(int32_t page)
{
    return storeSettings(
        StoredSetting<int32_t>{settings_->state_.nHomePageIndex, "HomePageID", page});
}

bool DataEngine::chooseF10Style(int32_t style)
{
    return storeSettings(
        StoredSetting<int32_t>{settings_->state_.nF10InfoIndex, "F10Settings", style});
}

bool DataEngine::switchCommentaryPopUp(bool on)
{
    return storeSettings(
        StoredSetting<bool>{settings_->state_.isEnableRealInfo, "EnableRealInfo", on});
}

bool DataEngine::keepScreenAwake(bool awake)
{
    return storeSettings(
        StoredSetting<bool>{settings_->state_.isDisAutoLockScreen, "DisAutoLockScreen", awake});
}

void DataEngine::chooseF10StyleAtPrompt(int32_t style)
{
    settings_->state_.isShowF10Alert = false;
    settings_->state_.nF10InfoIndex = style;
    std::optional<PlistValue> file = UserSettingsFile::read();
    if (!file || !file->isDict()) {
        hylog("%s", kSaveF10StyleFailed);
        return;
    }
    file->set("F10SettingAlert", false);
    file->set("F10Settings", style);
    UserSettingsFile::write(*file, kSaveF10StyleFailed);
}

// A missing file is not created.
void DataEngine::keepLoginSwitches(LoginSwitches switches)
{
    settings_->state_.bSaveUserName = switches.saveUserName;
    settings_->state_.bAutoLogin = switches.autoLogin;
    std::optional<PlistValue> file = UserSettingsFile::read();
    if (!file)
        return;
    UserSettingsFile::setLoginSwitches(*file, switches.saveUserName, switches.autoLogin);
    UserSettingsFile::write(*file, kSaveLoginSwitchesFailed);
}

void DataEngine::noteInterfaceNoticeShown()
{
    settings_->state_.isEntureAlert = false;
}

void DataEngine::noteInterfaceNoticeAnswered()
{
    settings_->state_.isEntureAlert = true;
}

void DataEngine::chooseMainPageButtons(std::vector<std::string> names, std::vector<int32_t> tags)
{
    settings_->state_.mainPageBtnNameArray = std::move(names);
    settings_->state_.mainPageBtnTagArray = std::move(tags);
}

void DataEngine::keepListColumns(
    std::string_view list, const std::vector<ListColumnSetting>& columns)
{
    PlistValue::Dict& stored = settings_->state_.fieldSettingsDic;
    ListColumnSettings::write(stored, list, columns);
    if (list == ListColumnSettings::kLists[0])
        setRankField(stored);
    else if (list == ListColumnSettings::kLists[1])
        setSelfSelField(stored);
    else
        setHistoryField(stored);
    ListColumnSettings::save(stored);
}
