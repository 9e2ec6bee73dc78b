/*
 * Keeps requests in the order record() receives them and, when a file path is set, also appends
 * each one there as a line of JSON. record() stores the entry first, then has jsonLine() turn it
 * into text, with quoted() escaping the kind, keys and values. The file is opened and closed for
 * each entry, so no descriptor is held between calls.
 */
#include "Foundation/Outbox.h"

#include "Foundation/Log.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

}  // namespace

Outbox& Outbox::shared()
{
    static Outbox outbox;
    return outbox;
}

std::string Outbox::jsonLine(const Entry& entry)
{
    std::string line = "{\"kind\":" + quoted(entry.kind);
    for (const auto& [key, value] : entry.fields) {
// GCC 12 at -O3 sees a copy of more than half the address space in the inlined `"," + string`
// (false -Wstringop-overflow and -Wrestrict: the length is that of a real string); clang has no
// such warnings.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        line += "," + quoted(key) + ":" + quoted(value);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
    return line + "}\n";
}

void Outbox::record(const std::string& kind, std::map<std::string, std::string> fields)
{
    // Stored before the file is tried, so a failed append still leaves the entry in entries().
    entries_.push_back({kind, std::move(fields)});
    if (file_.empty()) {
        return;
    }
    const std::string line = jsonLine(entries_.back());
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // A short write counts as a failure too; either is logged and not reported to the caller.
    if (fd < 0 || ::write(fd, line.data(), line.size()) != ssize_t(line.size())) {
        hylog("outbox: cannot append to %s", file_.c_str());
    }
    if (fd >= 0) {
        ::close(fd);
    }
}
