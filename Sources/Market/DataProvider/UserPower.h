#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>
#include <vector>

// The validity of one right: its begin and end dates as the login answer packed them. An end
// date of year 2000, month 0, day 0 (a packed code of 0) means the right does not end.
class UserPowerItem {
public:
    int32_t beginyear = 0, beginmonth = 0, beginday = 0;
    int32_t endyaer = 0, endmonth = 0, endday = 0;
    std::string strprompt;  // the right's prompt text, when the answer sent one

    // The item of a packed validity code: begin date in the low half, end date in the high half.
    static UserPowerItem fromCode(int32_t code);
    // The right never ends.
    bool hasNoEnd() const;
    // The end date is a day of the calendar: a code whose month or day does not exist (month
    // 13, February 30) gives no date rather than one the calendar would roll into another.
    bool hasEndDate() const;

    // "--" for a date that is missing or not a day of the calendar, else year/month/day.
    const std::string& getBegindateString();
    const std::string& getEnddateString();
    const std::string& getPowerPromptString() const { return strprompt; }

    std::string strbegindate, strenddate;
};

// The user's rights from one login answer. Which rights are granted is always taken from the
// engine's current answer, so an older record asked about a right answers as the current login.
class UserPower {
public:
    static constexpr int kRightCount = 64;

    int32_t login_result = -1;
    uint64_t login_sessionid = 0;
    uint64_t login_power = 0;  // bit n set: right n granted
    uint8_t islogin = 0;
    std::vector<UserPowerItem> powerlist;  // rights 0, 1, 2, ... in order

    // The result code as text; codes without one of their own keep the text given before.
    const std::string& getResultString();
    const std::string& getSessionString();
    // The right's name; a right without one keeps the text given before.
    const std::string& getPowerString(int n);
    UIColor getPowerColor(int n) const;
    const std::string& getPowerValidString(int n);
    // Granted in the engine's current login answer and not past its end date (the right is
    // usable through the day before its end date). False for a right this record does not list.
    bool isPowerValid(int n) const;
    // "--" for a right this record does not list.
    const std::string& getPowerBeginDataString(int n);
    UIColor getPowerBeginDataColor(int n) const;
    const std::string& getPowerEndDataString(int n);
    UIColor getPowerEndDataColor(int n) const;
    int getPowerCount() const { return int(powerlist.size()); }

    std::string strresult, strsessionid, strpower, strvalidtext;
};
