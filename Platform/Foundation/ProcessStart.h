#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ProcessStart {
// Seconds since the kernel started this process (before the dynamic loader and main() ran), to
// the kernel's clock tick (10 ms; the figure is up to a tick long); when /proc cannot be read,
// the seconds since the program's own static initialization.
double secondsSince();
// The start time in clock ticks after boot: field 22 of a /proc/<pid>/stat line, read after the
// command name's closing parenthesis (the name may hold spaces and parentheses); nothing for a
// garbled line.
std::optional<uint64_t> startTicks(std::string_view statLine);
}  // namespace ProcessStart
