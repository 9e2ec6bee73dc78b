#pragma once

#include <chrono>
#include <string>
#include <string_view>

// How the log's lines read on its output: each starts with the local time it was written,
// "HH:MM:SS.mmm ", so that a run can be followed; a line that repeats the one before it is
// not written again but counted, and the count is written once in its place
// ("last line repeated N times"), so that a fault met in a loop cannot flood the log.
namespace LogLines {

using Clock = std::chrono::system_clock;

// The line as it is written: its time, the line and a newline.
std::string stamped(std::string_view line, Clock::time_point at);

// The repeats of the last line written. A repeat within kWindow of that line is only counted;
// a later one is written again (after the count), so a steady repeat still shows that it goes on.
class Repeats {
public:
    static constexpr std::chrono::seconds kWindow{30};

    // What to write for the line: nothing while it repeats the last, else the count of the
    // repeats it ends (if any) and the line, stamped.
    std::string take(std::string_view line, Clock::time_point at);
    // The count of repeats not yet written, stamped with the last repeat's time, or nothing;
    // for the end of an output.
    std::string flush();

private:
    std::string last_;
    Clock::time_point lastWritten_{};
    Clock::time_point lastRepeat_{};
    int repeats_ = 0;
};

}  // namespace LogLines
