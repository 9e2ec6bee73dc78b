#pragma once

#include <string_view>

// Where the log's lines go while no test sink is set: a file descriptor (standard error at
// start), each line written as it is made, or held in a buffer so that a line costs no system
// call. Held lines are written every 0.1 s, when the buffer fills, when the output changes, at
// exit and when a signal ends the process (a crash included), so the last lines before a crash
// are kept.
namespace Log {
enum class Buffering { LineByLine, Held };
void setOutput(int fd, Buffering buffering);
}  // namespace Log

// The log's own side: one finished line, written as LogLines.h says (its time first, a repeat
// of the line before only counted), the newline added here.
namespace LogOutput {
void write(std::string_view line);
}  // namespace LogOutput
