#include "quote-server/ServerOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

using LateAnswer = ServerOptions::LateAnswer;

constexpr long kLongestLateness = 3600;

// The earliest clock: the half hour before the open, when the market has only its previous
// closes.
constexpr int32_t kBeforeTheOpen = 900;

// A whole decimal number in [0, most]; none for anything else.
std::optional<long> parseNumber(const char* text, long most)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > most)
        return std::nullopt;
    return value;
}

// A time of day written HH:MM, as HHMM, when it is a minute of the trading sessions or of the
// half hour before the open; none else.
std::optional<int32_t> parseClock(const char* text)
{
    int hour = 0, minute = 0;
    char end = 0;
    if (std::sscanf(text, "%2d:%2d%c", &hour, &minute, &end) != 2 || minute > 59)
        return std::nullopt;
    const int32_t time = hour * 100 + minute;
    const std::vector<int32_t> sessions = PlausibleMarket::tradingMinutes(PlausibleMarket::kClose);
    const bool known = (time >= kBeforeTheOpen && time < PlausibleMarket::kOpen) ||
        std::ranges::binary_search(sessions, time);
    return known ? std::optional(time) : std::nullopt;
}

// TYPE:N for a skipped answer, TYPE:N:SECONDS for a late one; none for anything else.
std::optional<LateAnswer> parseLateAnswer(const char* text, bool late)
{
    unsigned type = 0, nth = 0;
    long seconds = 0;
    int used = 0;
    const int fields = late ? std::sscanf(text, "%5u:%6u:%5ld%n", &type, &nth, &seconds, &used)
                            : std::sscanf(text, "%5u:%6u%n", &type, &nth, &used);
    if (fields != (late ? 3 : 2) || text[used] != '\0' || type > 0xffff || nth == 0 ||
        seconds < 0 || seconds > kLongestLateness)
        return std::nullopt;
    return LateAnswer{uint16_t(type), nth, late ? std::optional(seconds) : std::nullopt};
}

// The switch's value, when it is one of its two words: false for the first, true for the second.
std::optional<bool> parseSwitch(const char* value, const char* off, const char* on)
{
    if (std::strcmp(value, off) == 0)
        return false;
    if (std::strcmp(value, on) == 0)
        return true;
    return std::nullopt;
}

}  // namespace

std::optional<ServerOptions> parseServerOptions(int argc, const char* const* argv)
{
    if (argc % 2 == 0)
        return std::nullopt;
    ServerOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--port") {
            const std::optional<long> port = parseNumber(value, 65535);
            if (!port)
                return std::nullopt;
            options.port = *port;
        } else if (name == "--seed") {
            const std::optional<long> seed = parseNumber(value, 0xffffffffL);
            if (!seed)
                return std::nullopt;
            options.market.seed = uint32_t(*seed);
        } else if (name == "--clock") {
            const std::optional<int32_t> clock = parseClock(value);
            if (!clock)
                return std::nullopt;
            options.market.clock = *clock;
        } else if (name == "--session") {
            const std::optional<bool> morning = parseSwitch(value, "full", "morning");
            if (!morning)
                return std::nullopt;
            options.market.clock = *morning ? PlausibleMarket::kMidday : PlausibleMarket::kClose;
        } else if (name == "--extras" || name == "--trends") {
            const std::optional<bool> on = name == "--extras"
                ? parseSwitch(value, "full", "empty")
                : parseSwitch(value, "plain", "compressed");
            if (!on)
                return std::nullopt;
            (name == "--extras" ? options.manner.extrasEmpty : options.manner.trendsCompressed) =
                *on;
        } else if (name == "--skip" || name == "--late") {
            const std::optional<LateAnswer> late = parseLateAnswer(value, name == "--late");
            if (!late)
                return std::nullopt;
            options.lateAnswers.push_back(*late);
        } else {
            return std::nullopt;
        }
    }
    return options;
}
