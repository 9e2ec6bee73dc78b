/*
 * Holds the settings in memory as plain fields with their starting values; SettingsFamily wraps it
 * for reading, while DataEngine and SettingsFacet load, change and save it.
 */
#pragma once

#include "Foundation/PlistValue.h"

#include <cstdint>
#include <string>
#include <vector>

// The user's settings kept in user.plist, the home buttons, the list columns, and the own-stock
// and recently viewed lists.
struct SettingsState {
    bool isDisAutoLockScreen = true;
    int32_t nHomePageIndex = 3;
    int32_t nF10InfoIndex = 1;
    bool isShowF10Alert = true;
    int32_t imageid = -1;
    bool isEnableRealInfo = true;
    bool bSaveUserName = true, bAutoLogin = true;
    int32_t bUserStatus = 1;
    int32_t nSuperSPool1 = 1, nSuperSPool2 = 1, nSuperSPoolNewer = 1;
    int32_t nMsgSuperSPool = 0;
    int32_t spNewerStatusId = 0;
    bool isEntureAlert = false;
    int16_t nCrcText = 0;
    std::vector<std::string> mainPageBtnNameArray;
    std::vector<int32_t> mainPageBtnTagArray;
    // Column masks: with a valuation column shown, hiding 量比 clears bit 3, so 509 becomes 501.
    int16_t nRankField = 509, nSelfSelField = 509, nHistoryField = 509;
    std::vector<std::string> selfselstocklist;
    std::vector<std::string> selfselstocklisttmp;
    std::vector<std::string> historystocklist;
    PlistValue::Dict fieldSettingsDic;
    // Set before the alert is posted, so repeated failures raise one alert.
    bool notSavedTold = false;
};
