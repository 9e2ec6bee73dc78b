#pragma once

#include <optional>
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

private:
    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    bool failed_ = false;
};

namespace FileIO {
std::optional<std::string> read(const std::string& path);
bool write(const std::string& path, std::string_view bytes, bool atomically);
bool exists(const std::string& path);
bool remove(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);
}  // namespace FileIO
