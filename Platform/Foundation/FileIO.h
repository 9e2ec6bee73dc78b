#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Whole-file reads and writes. An atomic write goes to a temporary file beside the target,
// is flushed to disk and renamed over the target only when complete, so a crash or a failed
// write leaves the old file intact.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();  // discards the temporary file unless commit() succeeded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool write(std::string_view bytes);
    bool commit();  // fsync and rename over the target

    // Removes (logged) the temporary files that writes killed half-way left in the folder:
    // regular files named TARGET.XXXXXX, six letters or digits after a target whose name ends in
    // one of the kinds given (".plist"). Only while no other process writes into the folder.
    static void removeLeftOvers(const std::string& folder, std::span<const std::string_view> kinds);

private:
    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    bool failed_ = false;
};

namespace FileIO {
// The whole file; nullopt when it cannot be read, logged unless it is missing.
std::optional<std::string> read(const std::string& path);
// The same, logging nothing: errno then says why, for a caller that reports the reason itself.
// A file of more than `limit` bytes is refused (EFBIG) by its size, before anything is read; one
// that grows meanwhile is read no further than a byte past the limit.
std::optional<std::string> readUnlogged(
    const std::string& path, size_t limit = std::numeric_limits<size_t>::max());
bool write(const std::string& path, std::string_view bytes, bool atomically);
bool exists(const std::string& path);
bool remove(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards. Otherwise errno tells why:
// the error of the first folder that could not be made (a parent's refusal, not the missing
// parent its children then meet), ENOTDIR when the path names something else.
bool makeDirectories(const std::string& path);
}  // namespace FileIO
