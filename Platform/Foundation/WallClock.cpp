/*
 * Answers time queries from the system clock unless a fixed time has been set, and converts
 * through the C library's local calendar.
 */
#include "Foundation/WallClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace {

// Guards fixedNow, which overrides the system clock while it holds a value.
std::mutex clockMutex;
std::optional<double> fixedNow;

}  // namespace

double WallClock::now()
{
    {
        std::lock_guard lock(clockMutex);
        if (fixedNow)
            return *fixedNow;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::setNowForTesting(std::optional<double> secondsSince1970)
{
    std::lock_guard lock(clockMutex);
    fixedNow = secondsSince1970;
}

void WallClock::setTimeZone(const std::string& zone)
{
    if (zone.empty())
        unsetenv("TZ");
    else
        setenv("TZ", zone.c_str(), 1);
    // localtime_r need not reread TZ by itself, so the change is applied here.
    tzset();
}

LocalTime WallClock::local(double secondsSince1970)
{
    // Floors so that times before 1970 round down: -0.5 becomes -1, where a plain cast would give
    // 0.
    const std::time_t seconds = std::time_t(std::floor(secondsSince1970));
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
        parts.tm_sec, parts.tm_wday, parts.tm_yday};
}

double WallClock::fromLocal(const LocalTime& time)
{
    std::tm parts{};
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    // Negative lets mktime work out whether daylight saving applies.
    parts.tm_isdst = -1;
    return double(std::mktime(&parts));
}
