#pragma once

#include <optional>
#include <string>

// A local calendar time; weekday 0 is Sunday.
struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int weekday = 4, yearDay = 0;
};

// Wall-clock time and the local calendar. Everything that depends on the date or the time of day
// (trading windows, seconds within the month, day dates) asks here, so tests can set "now" and
// the time zone.
class WallClock {
public:
    // Seconds since 1970-01-01 UTC.
    static double now();
    static void setNowForTesting(std::optional<double> secondsSince1970);
    // An Olson name such as "Asia/Shanghai"; empty restores the machine's zone.
    static void setTimeZone(const std::string& zone);

    static LocalTime local(double secondsSince1970);
    static LocalTime localNow() { return local(now()); }
    static double fromLocal(const LocalTime& time);
};
