#include "Foundation/Log.h"

#include "Foundation/LogOutput.h"
#include "Foundation/TextCoding.h"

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
    {
        std::lock_guard lock(logMutex);
        if (testSink) {
            testSink(line);
            return;
        }
    }
    LogOutput::write(line);
}

// A control character encoded in UTF-8 (U+0080 to U+009F).
bool isC1Control(std::string_view text, size_t at, size_t length)
{
    return length == 2 && static_cast<unsigned char>(text[at]) == 0xC2 &&
        static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

void appendEscape(std::string& out, unsigned char byte)
{
    switch (byte) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", byte);
        out += escape;
    }
    }
}

// Control characters and bytes of no UTF-8 character are written as escapes, whatever a message
// carries (a proxy's reply, a server's text): each line stays one line of text, which a terminal
// shows as written and grep reads as text. Chinese and other printable text stays as it is.
std::string printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = TextCoding::wellFormedSequenceAt(text, at);
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        const bool control =
            length == 1 ? byte < 0x20 || byte == 0x7F : isC1Control(text, at, length);
        if (length == 0 || control) {
            appendEscape(out, byte);
            ++at;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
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
    // A message that ends in its own line end is still one line.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return printable(line);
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
