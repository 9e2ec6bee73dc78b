#pragma once

#include <optional>
#include <string>

// A stored file that is there but cannot be read is moved out of the way before anything writes
// defaults over it, so what it held can still be looked at. It is renamed in its own folder to
// NAME.damaged-YYYYMMDD-HHMMSS (local time; "-2", "-3" ... appended when that name is taken, an
// existing copy is never replaced), and of the copies kept for one file only the newest
// kKeptCopies stay.
namespace DamagedFile {

inline constexpr size_t kKeptCopies = 3;

// The path the file was moved to; nullopt (logged) when it could not be moved or is no regular
// file.
std::optional<std::string> keepAside(const std::string& path);

}  // namespace DamagedFile
