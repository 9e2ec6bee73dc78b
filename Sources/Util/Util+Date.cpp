#include "Util/Util.h"

#include "Foundation/WallClock.h"

namespace {

// A field of 9 or less gets a leading "0"; larger (and wider) numbers are written as they are.
std::string twoDigits(int value)
{
    std::string text(value <= 9 ? "0" : "");
    return text.append(std::to_string(value));
}

}  // namespace

std::string Util::formatDate(int year, int month, int day)
{
    return std::to_string(year) + "/" + twoDigits(month) + "/" + twoDigits(day);
}

// Begin date in the low half, end date in the high half; each half holds the year since 2000
// in 7 bits, the month in 4 and the day in 5, lowest first.
void Util::parsePowerDate(
    uint32_t power, int& byear, int& bmonth, int& bday, int& eyear, int& emonth, int& eday)
{
    byear = int(power & 0x7F) + 2000;
    bmonth = int((power >> 7) & 0x0F);
    bday = int((power >> 11) & 0x1F);
    eyear = int((power >> 16) & 0x7F) + 2000;
    emonth = int((power >> 23) & 0x0F);
    eday = int((power >> 27) & 0x1F);
}

std::string Util::getCurTimeStr()
{
    const LocalTime now = WallClock::localNow();
    return std::to_string(now.year) + "-" + twoDigits(now.month) + "-" + twoDigits(now.day) + " " +
        twoDigits(now.hour) + twoDigits(now.minute) + twoDigits(now.second);
}

uint32_t Util::getSecondsValInCurTime()
{
    const LocalTime now = WallClock::localNow();
    return uint32_t(now.day) * 86400u + uint32_t(now.hour) * 3600u + uint32_t(now.minute) * 60u +
        uint32_t(now.second);
}
