#include "Foundation/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex logMutex;
std::function<void(std::string_view)> testSink;

void emit(const std::string& line)
{
    std::lock_guard lock(logMutex);
    if (testSink) {
        testSink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

std::string format(const char* text, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, text, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::string line(size_t(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), text, args);
    line.resize(size_t(length));
    // A message that ends in its own newline is still one line.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

} // namespace

void hylog(const char* text, ...)
{
    va_list args;
    va_start(args, text);
    const std::string line = format(text, args);
    va_end(args);
    emit(line);
}

void hytrace(const char* file, const char* function, int line, const char* text, ...)
{
    va_list args;
    va_start(args, text);
    const std::string message = format(text, args);
    va_end(args);
    emit(std::string(file) + "," + function + "()," + std::to_string(line) + ":" + message);
}

namespace Log {

void setSinkForTesting(std::function<void(std::string_view)> sink)
{
    std::lock_guard lock(logMutex);
    testSink = std::move(sink);
}

} // namespace Log
