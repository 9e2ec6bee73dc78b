// The choices the settings screens make: each goes into the settings held and into user.plist
// (or, for the list columns, the column settings file) as the screen saves it. Each choice is
// applied and stored in user.plist at once; when that file cannot be read nothing changes
// (false), and a failed write is logged.
#include "Market/DataProvider/StoredLists/SettingsFacet.h"
#include "Market/DataProvider/StoredLists/LoginSwitches.h"

#include "Market/DataProvider/EngineSteps.h"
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

// The pop-up switch of each stock pool (0 or 1).
bool SettingsFacet::switchStockPoolPopUps(int32_t pool1, int32_t pool2, int32_t newcomers)
{
    DataEngine& e = EngineSteps::engine(*this);
    SettingsState& stored = e.settings_->state_;
    return storeSettings(StoredSetting<int32_t>{stored.nSuperSPool1, "SuperSPool1", pool1},
        StoredSetting<int32_t>{stored.nSuperSPool2, "SuperSPool2", pool2},
        StoredSetting<int32_t>{stored.nSuperSPoolNewer, "SuperSPoolNewer", newcomers});
}

// The SMS alert mask to ask the server for (bit i for pool i).
bool SettingsFacet::chooseMessageNote(int32_t mask)
{
    DataEngine& e = EngineSteps::engine(*this);
    return storeSettings(
        StoredSetting<int32_t>{e.settings_->state_.nMsgSuperSPool, "MsgSuperSPool", mask});
}

// The page the application opens on (0 share list, 1 national indexes, 2 global indexes,
// 3 home, 4 news).
bool SettingsFacet::chooseHomePage(int32_t page)
{
    DataEngine& e = EngineSteps::engine(*this);
    return storeSettings(
        StoredSetting<int32_t>{e.settings_->state_.nHomePageIndex, "HomePageID", page});
}

// The F10 pages shown: 0 traditional, 1 charts.
bool SettingsFacet::chooseF10Style(int32_t style)
{
    DataEngine& e = EngineSteps::engine(*this);
    return storeSettings(
        StoredSetting<int32_t>{e.settings_->state_.nF10InfoIndex, "F10Settings", style});
}

bool SettingsFacet::switchCommentaryPopUp(bool on)
{
    DataEngine& e = EngineSteps::engine(*this);
    return storeSettings(
        StoredSetting<bool>{e.settings_->state_.isEnableRealInfo, "EnableRealInfo", on});
}

// Whether the device's idle lock stays off while the application runs.
bool SettingsFacet::keepScreenAwake(bool awake)
{
    DataEngine& e = EngineSteps::engine(*this);
    return storeSettings(
        StoredSetting<bool>{e.settings_->state_.isDisAutoLockScreen, "DisAutoLockScreen", awake});
}

// The F10 style chosen at its prompt, which then is not shown again: kept for the run even
// when user.plist cannot be read or written.
void SettingsFacet::chooseF10StyleAtPrompt(int32_t style)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.settings_->state_.isShowF10Alert = false;
    e.settings_->state_.nF10InfoIndex = style;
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
void SettingsFacet::keepLoginSwitches(LoginSwitches switches)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.settings_->state_.bSaveUserName = switches.saveUserName;
    e.settings_->state_.bAutoLogin = switches.autoLogin;
    std::optional<PlistValue> file = UserSettingsFile::read();
    if (!file)
        return;
    UserSettingsFile::setLoginSwitches(*file, switches.saveUserName, switches.autoLogin);
    UserSettingsFile::write(*file, kSaveLoginSwitchesFailed);
}

// The interface notice was shown, and then answered (the bulletin alert waits for that).
void SettingsFacet::noteInterfaceNoticeShown()
{
    EngineSteps::engine(*this).settings_->state_.isEntureAlert = false;
}

void SettingsFacet::noteInterfaceNoticeAnswered()
{
    EngineSteps::engine(*this).settings_->state_.isEntureAlert = true;
}

// The home buttons as the user arranged them; saveMainPageBtnList stores them.
void SettingsFacet::chooseMainPageButtons(std::vector<std::string> names, std::vector<int32_t> tags)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.settings_->state_.mainPageBtnNameArray = std::move(names);
    e.settings_->state_.mainPageBtnTagArray = std::move(tags);
}

// The columns of one list ("rank", "sel" or "history") as the user set them up: the list's
// column mask follows, and the column settings are stored.
void SettingsFacet::keepListColumns(
    std::string_view list, const std::vector<ListColumnSetting>& columns)
{
    DataEngine& e = EngineSteps::engine(*this);
    PlistValue::Dict& stored = e.settings_->state_.fieldSettingsDic;
    ListColumnSettings::write(stored, list, columns);
    if (list == ListColumnSettings::kLists[0])
        e.setRankField(stored);
    else if (list == ListColumnSettings::kLists[1])
        e.setSelfSelField(stored);
    else
        e.setHistoryField(stored);
    ListColumnSettings::save(stored);
}
