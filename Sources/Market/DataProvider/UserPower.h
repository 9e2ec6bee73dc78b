#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The validity of one right: its begin and end dates.
class UserPowerItem {
public:
    int32_t beginyear = 0, beginmonth = 0, beginday = 0;
    int32_t endyaer = 0, endmonth = 0, endday = 0;
    std::string strprompt;  // the right's prompt text, when the answer sent one
};

// The user's rights from the last login answer.
class UserPower {
public:
    int32_t login_result = -1;
    uint64_t login_sessionid = 0;
    uint64_t login_power = 0;  // bit n set: right n granted
    uint8_t islogin = 0;
    std::vector<UserPowerItem> powerlist;  // rights 0, 1, 2, ... in order
};
