/*
 * Works out how long the process has been running. secondsSince() has startTicks() take the start
 * time from the process's own stat line and subtracts it from the time since boot; if any part of
 * that fails, it measures from a moment saved during static initialization.
 */
#include "Foundation/ProcessStart.h"

#include "Foundation/FileIO.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <ctime>

namespace {

// The field after the command name is the third; the start time is the twenty-second.
constexpr int kFieldsAfterNameToStart = 22 - 3;

const auto staticInitialization = std::chrono::steady_clock::now();

}  // namespace

namespace ProcessStart {

std::optional<uint64_t> startTicks(std::string_view statLine)
{
    const size_t nameEnd = statLine.rfind(')');
    if (nameEnd == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = statLine.substr(nameEnd + 1);
    // Field 0 here is the third of the line, so 19 is the twenty-second. Each earlier pass skips
    // the spaces and then one word; the last stops at the start of the number.
    for (int field = 0; field <= kFieldsAfterNameToStart; ++field) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(start);
        if (field == kFieldsAfterNameToStart)
            break;
        const size_t end = rest.find(' ');
        if (end == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(end);
    }
    uint64_t ticks = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ticks);
    // The number must fill its field: "12x" is refused, and so is "-5", as the type is unsigned.
    if (error != std::errc() || (end != rest.data() + rest.size() && *end != ' '))
        return std::nullopt;
    return ticks;
}

double secondsSince()
{
    const std::optional<std::string> stat = FileIO::read("/proc/self/stat");
    const std::optional<uint64_t> ticks = stat ? startTicks(*stat) : std::nullopt;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec sinceBoot = {};
    // Both times count from boot: 100.50 s on the clock less 10025 ticks at 100 per second gives
    // 0.25 s.
    if (ticks && ticksPerSecond > 0 && clock_gettime(CLOCK_BOOTTIME, &sinceBoot) == 0)
        return double(sinceBoot.tv_sec) + double(sinceBoot.tv_nsec) * 1e-9 -
            double(*ticks) / double(ticksPerSecond);
    const std::chrono::duration<double> elapsed =
        std::chrono::steady_clock::now() - staticInitialization;
    return elapsed.count();
}

}  // namespace ProcessStart
