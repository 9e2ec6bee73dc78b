/*
 * Turns a login answer's result code, rights and validity dates into texts, colours and a yes or
 * no per right. A packed code becomes a UserPowerItem, whose date getters the record's own getters
 * call after checking the index. Texts built here are kept in member strings and returned by
 * reference, so a later call of the same getter on the same object overwrites the earlier text.
 */
#include "Market/DataProvider/UserPower.h"

#include "Foundation/WallClock.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"
#include "Market/DataProvider/Account/AccountState.h"

#include <array>
#include <chrono>

namespace {

// The position is the right's number, the same n that selects its bit in login_power, so a name
// inserted in the middle would rename every right after it.
constexpr std::array<const char*, 14> kRightNames = {
    "全球指数",
    "外汇市场",
    "港股市场",
    "股市直播",
    "阶段统计",
    "专家荐股",
    "岚朔研究",
    "深圳level2",
    "上海level2",
    "BS指标信号",
    "黄金内参",
    "股票池",
    "DDE决策",
    "主题投资",
};

constexpr std::array<const char*, 7> kResultTexts = {
    "登录成功",
    "用户不存在",
    "密码或者id错误",
    "用户没有该权限",
    "账户异常",
    "其他原因的错误",
    "用户名密码错误",
};

const std::string kMissingDate = "--";

bool isCalendarDate(int32_t year, int32_t month, int32_t day)
{
    // Runs before the casts to unsigned, which would turn a negative month or day into a large
    // positive one.
    if (month < 1 || day < 1)
        return false;
    using namespace std::chrono;
    return year_month_day(std::chrono::year(year), std::chrono::month(unsigned(month)),
        std::chrono::day(unsigned(day)))
        .ok();
}

std::string dateText(int32_t year, int32_t month, int32_t day)
{
    return isCalendarDate(year, month, day) ? Util::formatDate(year, month, day) : kMissingDate;
}

UIColor textColor()
{
    return RecordFormat::namedColor("clrText");
}

}  // namespace

UserPowerItem UserPowerItem::fromCode(int32_t code)
{
    UserPowerItem item;
    Util::parsePowerDate(uint32_t(code), item.beginyear, item.beginmonth, item.beginday,
        item.endyaer, item.endmonth, item.endday);
    return item;
}

bool UserPowerItem::hasNoEnd() const
{
    return endyaer == 2000 && endmonth == 0 && endday == 0;
}

bool UserPowerItem::hasEndDate() const
{
    return isCalendarDate(endyaer, endmonth, endday);
}

const std::string& UserPowerItem::getBegindateString()
{
    return strbegindate = dateText(beginyear, beginmonth, beginday);
}

const std::string& UserPowerItem::getEnddateString()
{
    return strenddate = dateText(endyaer, endmonth, endday);
}

const std::string& UserPower::getResultString()
{
    // The initial code -1 falls outside the table, so a record that never had a known code keeps
    // its empty text.
    if (login_result >= 0 && login_result < int32_t(kResultTexts.size()))
        strresult = kResultTexts[std::size_t(login_result)];
    return strresult;
}

const std::string& UserPower::getSessionString()
{
    return strsessionid = std::to_string(login_sessionid);
}

const std::string& UserPower::getPowerString(int n)
{
    if (n >= 0 && n < int(kRightNames.size()))
        strpower = kRightNames[std::size_t(n)];
    return strpower;
}

UIColor UserPower::getPowerColor(int) const
{
    return textColor();
}

const std::string& UserPower::getPowerValidString(int n)
{
    return strvalidtext = isPowerValid(n) ? "有效" : "无效";
}

// The mask is 64 bits wide: right n is bit n of a 64-bit one, for every n up to 63.
bool UserPower::isPowerValid(int n) const
{
    // The list bound keeps the index below inside powerlist; the bound of 64 keeps the shift
    // defined.
    if (n < 0 || n >= getPowerCount() || n >= kRightCount)
        return false;
    const std::shared_ptr<UserPower>& current = DataEngine::Instance().account().userpower;
    if (!current || !(current->login_power & (uint64_t{1} << n)))
        return false;
    // The dates come from this record, though the grant bit came from the engine's current one.
    const UserPowerItem& item = powerlist[std::size_t(n)];
    // Must come before the calendar test: the no-end mark 2000/0/0 is not a calendar day and would
    // be refused there.
    if (item.hasNoEnd())
        return true;
    if (!item.hasEndDate())
        return false;
    // With an end date of 2025/3/10 the right holds through March 9 and is refused once the 10th
    // begins, local time.
    return WallClock::now() <
        WallClock::fromLocal({.year = item.endyaer, .month = item.endmonth, .day = item.endday});
}

const std::string& UserPower::getPowerBeginDataString(int n)
{
    if (n < 0 || n >= getPowerCount())
        return kMissingDate;
    return powerlist[std::size_t(n)].getBegindateString();
}

UIColor UserPower::getPowerBeginDataColor(int) const
{
    return textColor();
}

const std::string& UserPower::getPowerEndDataString(int n)
{
    if (n < 0 || n >= getPowerCount())
        return kMissingDate;
    return powerlist[std::size_t(n)].getEnddateString();
}

UIColor UserPower::getPowerEndDataColor(int) const
{
    return textColor();
}
