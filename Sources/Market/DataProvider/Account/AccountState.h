/*
 * Plain storage that AccountFamily's parsers and AccountFacet's commands write, and that screens
 * read through AccountFacet::account().
 */
#pragma once

#include "Foundation/FixedText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UserPower;
class DelegateInfoList;

// The user's account and session, the broker information and the server's time.
struct AccountState {
    // Indexed by right number: if rights 1 and 3 are granted and codes 7 and 9 sent, entries 1 and
    // 3 hold 7 and 9.
    std::array<int32_t, 64> power_datavalue{};
    // Starts null; an answer read whole replaces it, even when the login failed.
    std::shared_ptr<UserPower> userpower;
    uint64_t cur_sessionid = 0;
    int32_t userscores = 0, userlevel = 0;
    // Only 1 makes the dispatch drop a login answer.
    int8_t nLoginStatus = 2;
    int32_t login_userid = 0;
    std::string mobileno;
    FixedText<64> reg_mobilephone{}, reg_username{}, reg_userpws{};
    int32_t selStk_Result = 0, regresult = 0;
    std::string bindMobileNoTmp;
    int32_t vaild_uservaild = 0, vaild_userid = 0;
    int32_t synchResult = 0;
    std::vector<std::string> stkarray;
    FixedText<124> commpws{};
    int32_t commpwstype = 0;
    FixedText<2000> commser{};
    std::string ServiceInfo;
    int32_t tradeLoginResult = 0;
    std::string tLoginStr;
    int32_t SEND1902COUNT = 0;
    std::vector<std::string> securitiesTrader;
    std::vector<std::shared_ptr<DelegateInfoList>> delegateInfo, hangqingInfo;
    bool delegateDic = false;
    int32_t securitiysend = 0;
    int16_t nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
};
