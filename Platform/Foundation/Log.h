#pragma once

#include <functional>
#include <string_view>

// Lines to the log's output (LogOutput.h; standard error at start). Tests may catch them instead.
void hylog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Trace lines of the transport and the decoder: "<source>,<function>(),<line>:" then the message,
// the source named from the source root (a compiler's prefix map may have done so already). Only
// written while tracing is on.
void hytrace(const char* file, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
#define HY_TRACE(...) hytrace(__FILE__, __func__, __LINE__, __VA_ARGS__)

namespace Log {
// Tracing is off unless HONGYUE_TRACE is 1 in the environment or the program turns it on.
bool isTracing();
void setTracing(bool on);
// With a sink set, lines go to it (without the newline) instead of the output.
void setSinkForTesting(std::function<void(std::string_view)> sink);
}  // namespace Log
