/*
 * Turns log lines into stamped text and folds repeats into a count. Repeats::take decides whether
 * a line is written or counted, and flush turns the pending count into a line of its own. Repeats
 * has no lock, so its callers must take turns.
 */
#include "Foundation/LogLines.h"

#include <ctime>

namespace LogLines {

namespace {

void appendTwoDigits(std::string& text, int value)
{
    text.push_back(char('0' + value / 10 % 10));
    text.push_back(char('0' + value % 10));
}

// "HH:MM:SS" of the second, from the local calendar; the last second's is kept, as most lines
// fall within the second of the line before.
const std::string& localTimeOfDay(std::time_t second)
{
    // Each thread keeps its own cache, so it needs no lock.
    thread_local std::time_t cachedSecond = -1;
    thread_local std::string cached;
    if (second != cachedSecond) {
        std::tm local{};
        localtime_r(&second, &local);
        cached.clear();
        appendTwoDigits(cached, local.tm_hour);
        cached.push_back(':');
        appendTwoDigits(cached, local.tm_min);
        cached.push_back(':');
        appendTwoDigits(cached, local.tm_sec);
        cachedSecond = second;
    }
    return cached;
}

}  // namespace

std::string stamped(std::string_view line, Clock::time_point at)
{
    // Rounding down twice keeps the remainder between 0 and 999, even before the epoch. 5.0479 s
    // gives 5047 ms, then 5 s and 47 ms, written as ".047".
    const auto sinceEpoch = std::chrono::floor<std::chrono::milliseconds>(at.time_since_epoch());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const int milliseconds = int((sinceEpoch - seconds).count());
    std::string text;
    text.reserve(sizeof "HH:MM:SS.mmm " + line.size() + 1);
    text += localTimeOfDay(std::time_t(seconds.count()));
    text.push_back('.');
    text.push_back(char('0' + milliseconds / 100));
    appendTwoDigits(text, milliseconds % 100);
    text.push_back(' ');
    text.append(line);
    text.push_back('\n');
    return text;
}

std::string Repeats::take(std::string_view line, Clock::time_point at)
{
    // Counted repeats do not move lastWritten_, so the window does not slide: after a line at 0 s,
    // repeats at 10 s and 20 s are counted, and one at 31 s is written after "repeated 2 times".
    if (line == last_ && at - lastWritten_ < kWindow) {
        ++repeats_;
        lastRepeat_ = at;
        return {};
    }
    std::string text = flush();
    last_ = line;
    lastWritten_ = at;
    if (text.empty())
        return stamped(line, at);
    return text + stamped(line, at);
}

std::string Repeats::flush()
{
    if (repeats_ == 0)
        return {};
    const std::string note = repeats_ == 1
        ? std::string("last line repeated once")
        : "last line repeated " + std::to_string(repeats_) + " times";
    // Cleared so that a second flush returns nothing.
    repeats_ = 0;
    return stamped(note, lastRepeat_);
}

}  // namespace LogLines
