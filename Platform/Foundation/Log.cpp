#include "Foundation/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex logMutex;
std::function<void(std::string_view)> testSink;

// The source root, as this file's own path shows it; sources below it are named from there, so
// no line shows the folders of the machine that built the program.
std::string_view sourceRoot()
{
    constexpr std::string_view self = __FILE__;
    constexpr std::string_view below = "Platform/Foundation/Log.cpp";
    return self.ends_with(below) ? self.substr(0, self.size() - below.size()) : std::string_view();
}

std::string_view fromSourceRoot(std::string_view file)
{
    const std::string_view root = sourceRoot();
    return !root.empty() && file.starts_with(root) ? file.substr(root.size()) : file;
}

std::atomic<bool>& tracing()
{
    static std::atomic<bool> on = [] {
        const char* value = std::getenv("HONGYUE_TRACE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return on;
}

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

}  // namespace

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
    if (!Log::isTracing())
        return;
    va_list args;
    va_start(args, text);
    const std::string message = format(text, args);
    va_end(args);
    emit(std::string(fromSourceRoot(file)) + "," + function + "()," + std::to_string(line) + ":" +
        message);
}

namespace Log {

bool isTracing()
{
    return tracing().load(std::memory_order_relaxed);
}

void setTracing(bool on)
{
    tracing().store(on, std::memory_order_relaxed);
}

void setSinkForTesting(std::function<void(std::string_view)> sink)
{
    std::lock_guard lock(logMutex);
    testSink = std::move(sink);
}

}  // namespace Log
