#pragma once

#include "Foundation/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SettingsState;
struct ListColumnSetting;
struct ServerInfo;

// The settings' part of the engine's face: the settings kept in user.plist, the choices the
// settings screens make, and the lists and column settings kept in files, with the reader of
// the settings held. DataEngine derives from it, so screens ask the engine itself; the bodies
// are in the folder's DataEngine+*.cpp files.
class SettingsFacet {
public:
    // ---- Settings kept in user.plist (DataEngine+Settings.cpp) ----
    void loadUserData();
    std::string setDeviceID();
    const SettingsState& settings() const;

    // ---- The settings screens' choices (DataEngine+SettingsCommands.cpp) ----
    bool switchStockPoolPopUps(int32_t pool1, int32_t pool2, int32_t newcomers);
    bool chooseMessageNote(int32_t mask);
    bool chooseHomePage(int32_t page);
    bool chooseF10Style(int32_t style);
    bool switchCommentaryPopUp(bool on);
    bool keepScreenAwake(bool awake);
    void chooseF10StyleAtPrompt(int32_t style);
    struct LoginSwitches;  // StoredLists/LoginSwitches.h
    void keepLoginSwitches(LoginSwitches switches);
    void noteInterfaceNoticeShown();
    void noteInterfaceNoticeAnswered();
    void chooseMainPageButtons(std::vector<std::string> names, std::vector<int32_t> tags);
    void keepListColumns(std::string_view list, const std::vector<ListColumnSetting>& columns);

    // ---- Lists and column settings kept in files (DataEngine+StoredLists.cpp) ----
    bool loadRankServerInfo();  // true when stored quote servers were found
    void saveRankServerInfo(const std::vector<std::shared_ptr<ServerInfo>>& servers);
    void loadMainPageBtnList();
    void saveMainPageBtnList();
    void InitFieldSettings(bool reset);
    void setRankField(const PlistValue::Dict& dic);
    void setSelfSelField(const PlistValue::Dict& dic);
    void setHistoryField(const PlistValue::Dict& dic);
    static int16_t getFieldPropertyVal(
        const PlistValue::Array& names, const PlistValue::Array& dspArray);
    void addSelfSelStock(std::string_view code);
    void delSelfSelStock(std::string_view code);
    bool isExistSelStock(std::string_view code) const;
    void syncSelfStock();
    void addHistoryStock(std::string_view code);
    void delHistoryStock(std::string_view code);
    void removeFromSelfSelList(std::string_view code);
    void moveInSelfSelList(std::size_t from, std::size_t to);
    void clearSelfSelStocks();
    void clearHistoryStocks();
    void saveUserData();

protected:
    SettingsFacet() = default;
    ~SettingsFacet() = default;
};
